#pragma once
// The association file as the association dialog changes it: the link
// operations (core/SongLinks.h), each run for the section and the song the
// dialog's rows were found for, even when another song plays by now. Each
// change counts as the user's choice of the song's lyrics
// (TSetInfo::LyricsChoices).
#include <string>

#include "core/LyricsInfo.h"
#include "dialogs/LinkRows.h"

class TSongLinkStore : public TLinkStore {
 public:
  // info: not owned. musicFile: the song the rows belong to.
  TSongLinkStore(TLyricsInfo& info, std::string musicFile);

  void DemoteFirstLink(const std::string& section) override;
  void SetLinkKind(const std::string& section, const std::string& key, const std::string& fileName,
                   int32_t kind) override;
  std::string AddLink(const std::string& section, const std::string& fileName,
                      int32_t kind) override;
  void UnlinkAll(const std::string& section) override;
  void DeleteLink(const std::string& section, const std::string& key) override;
  void SetLinkFile(const std::string& section, const std::string& key,
                   const std::string& fileName) override;

 private:
  std::string LinkDb() const;
  TSongLinks Links(const std::string& section);

  TLyricsInfo& info_;
  std::string musicFile_;
};
