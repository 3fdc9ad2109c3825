#pragma once
// The links of one song in the association file "Link.db": the file, the
// song's section in it and the song file the section is for. The state
// object's link operations act on the current song's links; the association
// dialog acts on the links of the song its rows were found for, which may no
// longer be the one playing. Nothing is done without a file or a section.
#include <cstdint>
#include <string>

struct TSongLinks {
  std::string LinkDb;
  std::string Section;
  std::string MusicFile;

  // The preferred link ("fl") becomes an ordinary one ("lk").
  void DemoteFirstLink() const;
  // The link Key, with FileName, under the prefix of Kind (1 "fl", 2 "lk", 3 "ul").
  void SetLinkKind(const std::string& Key, const std::string& FileName, int32_t Kind) const;
  // The link key written, "" when nothing could be written.
  std::string AddLink(const std::string& FileName, int32_t Kind) const;
  // Every link becomes an unlinked one ("ul").
  void UnlinkAll() const;
};
