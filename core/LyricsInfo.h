#pragma once
// The one concrete state object. Each group of operations is defined in the
// file of its service (listed beside it).

#include "core/SetInfo.h"
#include "core/SongLinks.h"

class TLyricsInfo : public TSetInfo {
 public:
  // core/OnlineService.cpp
  bool TestConnection() override;
  std::string UrlEncode(const std::string& Text) override;
  std::vector<TSearchInfo> SearchLyrics(const std::string& MusicName,
                                        const std::string& Singer) override;
  std::string FetchLyricsText(const std::string& LrcId) override;
  bool DownloadLyrics(const std::string& Title, const std::string& Singer,
                      const std::string& LrcId) override;
  // A fetched text saved for the song `song` (its file and its links in
  // "Link.db"), which need not be the song playing: beside that song or in the
  // download folder and, with AutoLinkToMusic 0, made its first link. Only a
  // download for the song playing becomes the current lyrics file (LyricsFile,
  // LookupState 2). The result tells an empty text (a failed request) apart
  // from a file that could not be saved. DownloadLyrics is the fetch and this
  // for the song playing.
  enum class TDownloadResult { Saved, NotFetched, NotSaved };
  TDownloadResult SaveDownloadedLyrics(const TSongLinks& song, const std::string& Title,
                                       const std::string& Singer, const std::string& text);
  // core/LyricsFileOps.cpp
  void ReadLyricsTags() override;
  // core/SongIdentity.cpp
  void ReadMusicTags() override;
  // core/HostInterface.cpp
  int32_t GetPlayTime(int32_t Mode) override;
  // core/LyricsFileOps.cpp
  void LoadLyrics() override;
  void AddTitleLines() override;
  // core/LyricsFinder.cpp
  std::vector<TLinkList> FindLyricsFiles(const std::string& Title,
                                         const std::string& Artist) override;
  void DemoteFirstLink() override;
  void SetLinkKind(const std::string& Key, const std::string& FileName, int32_t Kind) override;
  std::string AddLink(const std::string& FileName, int32_t Kind) override;
  void UnlinkAll() override;
  // core/SearchFolders.cpp
  void EditSearchFolder(const std::string& Folder, int32_t Mode) override;
  void LoadSearchFolders() override;
  // core/LyricsFileOps.cpp
  bool SaveLyricsOffset() override;
  // core/BannerPage.cpp
  std::string GetAdPage() override;

  // The plug-in folder: the folder of ModuleFile, with its trailing "\".
  std::string PluginFolder() const;
  // Its association file "Link.db"; "" while the plug-in folder is not known.
  std::string LinkDbFile() const;
  // The links of the song playing (core/LyricsFinder.cpp).
  TSongLinks CurrentSongLinks() const;
};

// The state object, created by GetMainControl; never freed.
extern TLyricsInfo* LyricsInfo;
