#pragma once
// The rows of the association dialog: one candidate lyrics file each, its
// check mark telling whether "Link.db" links it to the song, and what each
// user action changes in the rows and in the file. Platform-free: the file is
// reached through TLinkStore.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Records.h"

// The association file's changes, each in the section it names (a row keeps
// the section of the song it was found for, whatever song plays now).
class TLinkStore {
 public:
  virtual ~TLinkStore() = default;
  // Every "fl" key of the section becomes "lk".
  virtual void DemoteFirstLink(const std::string& section) = 0;
  // The key gets the prefix of kind (1 "fl", 2 "lk", 3 "ul") and the value fileName.
  virtual void SetLinkKind(const std::string& section, const std::string& key,
                           const std::string& fileName, int32_t kind) = 0;
  // A new link (kind 1 "fl", 2 "lk"; "fl" in any case for a new section); the
  // key written, "" when nothing could be written.
  virtual std::string AddLink(const std::string& section, const std::string& fileName,
                              int32_t kind) = 0;
  // Every link of the section becomes "ul".
  virtual void UnlinkAll(const std::string& section) = 0;
  // The key goes from the section.
  virtual void DeleteLink(const std::string& section, const std::string& key) = 0;
  // An existing key gets the value fileName where it stands.
  virtual void SetLinkFile(const std::string& section, const std::string& key,
                           const std::string& fileName) = 0;
};

struct TLinkRow {
  TLinkList Record;
  bool Checked = false;
};

class TLinkRows {
 public:
  // The rows for the finder's list (preferred first) of the song whose section
  // is section: a first link ("fl") as the top row, checked; a link ("lk")
  // checked and an unlinked entry ("ul") or a file found in a folder
  // unchecked, in list order. An entry of the file with a key of two
  // characters or fewer gets no row.
  void Fill(std::vector<TLinkList> list, std::string section);

  const std::vector<TLinkRow>& Rows() const { return rows_; }
  const std::string& Section() const { return section_; }
  size_t Size() const { return rows_.size(); }

  // The user set or cleared the box of row i; returns the mark the row shows
  // afterwards: whether "Link.db" now links the file (a first link stays
  // linked, a write that failed leaves the box as it was).
  bool ChangeCheck(size_t i, bool checked, TLinkStore& store);

  // Row i becomes the first link and the top row; the old first link becomes
  // a link. Nothing for the top row.
  void MakeFirst(size_t i, TLinkStore& store);

  // A file chosen on disk becomes the first link: each row that has it, top
  // to bottom, moves to the top in turn (the last one stays there), or a new
  // top row is made for it. False when nothing changed (the top row has it).
  bool LinkChosenFile(const std::string& path, TLinkStore& store);

  // Row i's file was deleted: its link goes from the file and the row goes.
  void RemoveDeleted(size_t i, TLinkStore& store);

  // Row i's file now has the name newPath: its link and the row follow.
  void FollowRename(size_t i, const std::string& newPath, TLinkStore& store);

 private:
  void DemoteTop(TLinkStore& store);
  void Promote(size_t i, TLinkStore& store);

  std::vector<TLinkRow> rows_;
  std::string section_;
};
