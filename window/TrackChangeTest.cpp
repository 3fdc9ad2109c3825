#include "window/TrackChange.h"

#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/LyricsInfo.h"
#include "core/catalog/CatalogBuilder.h"
#include "core/catalog/LyricsReader.h"
#include "tools/testplayer/FakePlayer.h"
#include "tools/testsupport/TempFolder.h"

namespace {

// A state object whose network is a script: each fetch returns a lyrics text
// for the ids listed in Serving, nothing for the others.
class TScriptedInfo : public TLyricsInfo {
 public:
  bool TestConnection() override {
    ++Probes;
    return Online;
  }
  std::string FetchLyricsText(const std::string& LrcId) override {
    Downloads.push_back(LrcId);
    for (const std::string& id : Serving)
      if (id == LrcId) return "[00:01.00]x\r\n";
    return {};
  }
  bool Online = true;
  int Probes = 0;
  std::vector<std::string> Serving;
  std::vector<std::string> Downloads;
};

class TScriptedHost : public TTrackCheckHost {
 public:
  bool AskSaveOffset() override {
    ++Questions;
    return Answer;
  }
  void ReportOffsetNotSaved() override { ++Reports; }
  bool Answer = false;
  int Questions = 0;
  int Reports = 0;
};

class TrackChange : public testing::Test {
 protected:
  void SetUp() override {
    info = new TScriptedInfo();  // never freed, like the library's own
    LyricsInfo = info;
    info->ModuleFile = folder / "plugin\\OrumaLyrics.dll";
    info->ChiefLrcSavePath = folder / "download\\";
    CreateDirectoryA((folder / "plugin").c_str(), nullptr);
    CreateDirectoryA((folder / "download").c_str(), nullptr);
    info->PlayerKind = 2;
    info->MainIniFile = folder / "plugin\\OrumaLyrics.ini";
  }

  // A catalogue in memory with one record per (title, singer); ids count from 1.
  void Catalogue(const std::vector<std::pair<std::string, std::string>>& hits) {
    TCatalogBuilder builder;
    int id = 0;
    for (const auto& [title, singer] : hits) builder.Add(++id, title, singer, "by");
    info->LyricsReader = new TLyricsReader(folder / "db\\");
    info->LyricsReader->Assign(builder.Index, builder.Titles, builder.Singers, builder.By);
  }

  std::string Song(const std::string& name) {
    folder.Write("music\\" + name, std::string(64, '\0'));
    return folder / ("music\\" + name);
  }

  void Play(const std::string& file) { info->HostFileName.Set(file); }

  TTempFolder folder;
  TScriptedInfo* info = nullptr;
  TScriptedHost host;
};

}  // namespace

TEST_F(TrackChange, TakesOverANewSongAndLoadsTheLyricsBesideIt) {
  const std::string song = Song("Singer - Title.mp3");
  folder.Write("music\\Singer - Title.lrc", "[00:01.00]first\r\n[00:02.00]second\r\n");
  Play(song);
  EXPECT_TRUE(CheckTrackChange(host));
  EXPECT_EQ(info->MusicFile, song);
  EXPECT_EQ(info->MusicBaseName, "Singer - Title");
  EXPECT_EQ(info->MusicExt, ".mp3");
  EXPECT_EQ(info->TagArtist, "Singer");
  EXPECT_EQ(info->TagTitle, "Title");
  EXPECT_EQ(info->LyricsFile, folder / "music\\Singer - Title.lrc");
  EXPECT_EQ(info->LookupState, 0);
  EXPECT_GE(info->LyricsLines.size(), 4u);  // title line, blank line, two lines, end marker
  EXPECT_EQ(info->Probes, 0) << "lyrics on disk need no network";

  // The same file tick after tick changes nothing.
  const size_t lines = info->LyricsLines.size();
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(CheckTrackChange(host));
  EXPECT_EQ(info->LyricsLines.size(), lines);
}

TEST_F(TrackChange, IgnoresEntriesThatAreNotFiles) {
  const std::string song = Song("a.mp3");
  Play(song);
  CheckTrackChange(host);
  for (const std::string& name : {std::string("http://radio.example/stream"), folder / "gone.mp3",
                                  std::string(""), folder.Path()}) {
    Play(name);
    EXPECT_FALSE(CheckTrackChange(host)) << name;
    EXPECT_EQ(info->MusicFile, song);
  }
}

TEST_F(TrackChange, ASongWithoutExtensionKeepsItsWholeName) {
  Play(Song("noext"));
  CheckTrackChange(host);
  EXPECT_EQ(info->MusicExt, "");
  EXPECT_EQ(info->MusicBaseName, "noext");
}

TEST_F(TrackChange, AsksOnceAboutAShiftedOffsetAndNoLeavesTheFileAlone) {
  const std::string lrc = "[offset:0]\r\n[00:01.00]x\r\n";
  folder.Write("music\\A - B.lrc", lrc);
  Play(Song("A - B.mp3"));
  CheckTrackChange(host);
  info->TimeOffset = 500;
  Play(Song("C - D.mp3"));
  host.Answer = false;
  CheckTrackChange(host);
  CheckTrackChange(host);
  EXPECT_EQ(host.Questions, 1);
  EXPECT_EQ(info->TimeOffset, 0);
  EXPECT_FALSE(info->AskingOffsetSave);
  EXPECT_EQ(folder.Read("music\\A - B.lrc"), lrc);
}

TEST_F(TrackChange, YesWritesTheShiftIntoTheOldFile) {
  folder.Write("music\\A - B.lrc", "[offset:0]\r\n[00:01.00]x\r\n");
  Play(Song("A - B.mp3"));
  CheckTrackChange(host);
  info->TimeOffset = 500;
  host.Answer = true;
  Play(Song("C - D.mp3"));
  CheckTrackChange(host);
  EXPECT_EQ(host.Questions, 1);
  EXPECT_NE(folder.Read("music\\A - B.lrc").find("ffset:500]"), std::string::npos)
      << folder.Read("music\\A - B.lrc");
  EXPECT_EQ(host.Reports, 0);
}

TEST_F(TrackChange, NoQuestionWhenTheOldLyricsFileIsGone) {
  Play(Song("A - B.mp3"));
  CheckTrackChange(host);
  info->TimeOffset = 500;
  Play(Song("C - D.mp3"));
  CheckTrackChange(host);
  EXPECT_EQ(host.Questions, 0);
  EXPECT_EQ(info->TimeOffset, 0);
}

TEST_F(TrackChange, AFailedProbeMakesNoRequest) {
  Catalogue({{"Title", "Singer"}});
  info->Online = false;
  Play(Song("Singer - Title.mp3"));
  CheckTrackChange(host);
  EXPECT_EQ(info->Probes, 1);
  EXPECT_TRUE(info->Downloads.empty());
  EXPECT_EQ(info->LyricsFile, "");
}

TEST_F(TrackChange, MatchPassesPickTheBestHit) {
  struct Case {
    const char* artist;
    const char* title;
    std::vector<std::pair<std::string, std::string>> hits;  // title, singer; ids 1, 2, ...
    const char* chosen;                                     // "" for none
  } cases[] = {
      // another singer first: pass 1 picks the song's artist
      {"Me", "Song", {{"Song", "Other"}, {"Song", "Me"}}, "2"},
      // letter case does not count
      {"ME", "song", {{"SONG", "other"}, {"Song", "me"}}, "2"},
      // no exact singer: pass 2 takes containment either way
      {"Me", "Song", {{"Song", "X"}, {"Song", "Me and You"}}, "2"},
      {"Me and You", "Song", {{"Song", "X"}, {"Song", "You"}}, "2"},
      // pass 3: the title alone, the first such hit
      {"Me", "Song", {{"Song", "A"}, {"Song", "B"}}, "1"},
      {"Me", "Song", {{"Song", "Me"}, {"Other", "Me"}}, "1"},
      // empty artist: title and singer must both occur in the song's name
      {"", "Me - Song (live)", {{"Song", "Nobody"}, {"Song", "Me"}}, "2"},
      // GBK: a trail byte equal to an ASCII letter is no match for it
      {"", "\xB0\x61", {{"a", "\xB0\x61"}}, ""},
      // an empty singer is contained in nothing: not in pass 2, nor in the song's name
      {"Me", "Song", {{"Song", ""}, {"Song", "Me and You"}}, "2"},
      {"", "Me - Song", {{"Song", ""}, {"Song", "Me"}}, "2"},
      // no title matches
      {"Me", "Song", {{"Other", "Me"}, {"Another", "Me"}}, ""},
      // full-width, Greek and Cyrillic capitals are lowered as the system lowers them
      {"\xA3\xCD\xA3\xC5", "\xA6\xA1\xA7\xA1",  // ＭＥ / ΑА
       {{"\xA6\xC1\xA7\xD1", "x"}, {"\xA6\xC1\xA7\xD1", "\xA3\xED\xA3\xE5"}},
       "2"},
  };
  for (const Case& c : cases) {
    std::vector<TSearchInfo> hits;
    for (const auto& [title, singer] : c.hits)
      hits.push_back(TSearchInfo{std::to_string(hits.size() + 1), title, singer, "by"});
    const TSearchInfo* hit = ChooseHit(hits, c.title, c.artist);
    EXPECT_EQ(hit ? hit->Id : "", c.chosen) << c.artist << " / " << c.title;
  }
}

TEST_F(TrackChange, AsksForTheDownloadDialogOnlyWhenHitsYieldNothing) {
  struct Case {
    std::vector<std::string> serving;
    int32_t multiShow;  // MultiShowDownloadDlg: 1 = never open the dialog
    bool dialog;
  } cases[] = {{{"1"}, 0, false}, {{}, 0, true}, {{}, 1, false}};
  for (const Case& c : cases) {
    SetUp();
    Catalogue({{"Title", "Singer"}, {"Title", "Other"}});
    info->Serving = c.serving;
    info->MultiShowDownloadDlg = c.multiShow;
    HWND sink = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                                nullptr);
    info->LyricsWnd = sink;
    Play(Song("Singer - Title.mp3"));
    CheckTrackChange(host);
    MSG msg;
    EXPECT_EQ(PeekMessageA(&msg, sink, WM_LRC_DOWNLOAD, WM_LRC_DOWNLOAD, PM_REMOVE) != 0, c.dialog);
    EXPECT_EQ(info->LyricsFile.empty(), c.serving.empty());
    // A failed download ends the passes: the other hit with the title is not tried.
    EXPECT_EQ(info->Downloads, std::vector<std::string>{"1"});
    EXPECT_EQ(info->LookupState, 0);
    DestroyWindow(sink);
    DeleteFileA((folder / "download\\Singer - Title.lrc").c_str());  // the next case downloads again
  }
}

TEST_F(TrackChange, OneHitIsDownloadedWhateverItsTitleAndSinger) {
  Catalogue({{"Title (Live)", "Someone Else"}});
  info->Serving = {"1"};
  Play(Song("Singer - Title.mp3"));
  CheckTrackChange(host);
  EXPECT_EQ(info->Downloads, std::vector<std::string>{"1"});
  EXPECT_EQ(info->LyricsFile, folder / "download\\Someone Else - Title (Live).lrc");
}

TEST_F(TrackChange, AsksTheWinampPlayerForItsPlaylistEntry) {
  TFakePlayer player(TFakePlayerOptions{});
  info->PlayerKind = 1;
  info->PlayerWnd = player.MainWnd();
  const std::string song = Song("Singer - Title.mp3");
  player.Play(song);
  EXPECT_EQ(CurrentPlayerFile(), song);
  EXPECT_TRUE(CheckTrackChange(host));
  EXPECT_EQ(info->MusicFile, song);
}

TEST_F(TrackChange, FindsTheLyricsWhereverTheyLie) {
  struct Case {
    const char* where;
    const char* file;  // under the test folder
  } cases[] = {
      {"song folder", "music\\Singer - Title.lrc"},
      {"download folder", "download\\Singer - Title.lrc"},
      {"link", "elsewhere\\linked.lrc"},
      {"search folder", "search\\Singer - Title.lrc"},
  };
  for (const Case& c : cases) {
    SetUp();
    folder.Write(c.file, "[00:01.00]line\r\n");
    const std::string song = Song("Singer - Title.mp3");
    if (std::string(c.where) == "link") {
      const std::string linkDb = folder / "plugin\\Link.db";
      // Sections are named after the song: its name lower-cased without spaces.
      WritePrivateProfileStringA("singer-title7", "MusicFile", song.c_str(), linkDb.c_str());
      WritePrivateProfileStringA("singer-title7", "fl1", (folder / c.file).c_str(),
                                 linkDb.c_str());
    }
    if (std::string(c.where) == "search folder") {
      folder.Write("plugin\\SetInfo\\keep", "");
      info->EditSearchFolder(folder / "search", 3);
    }
    info->MusicFile.clear();
    Play(song);
    CheckTrackChange(host);
    EXPECT_EQ(info->LyricsFile, folder / c.file) << c.where;
    DeleteFileA((folder / c.file).c_str());
  }
}

TEST_F(TrackChange, AFailedSaveIsReportedOnceAndTheShiftDropped) {
  const std::string lrc = "[offset:0]\r\n[00:01.00]x\r\n";
  folder.Write("music\\A - B.lrc", lrc);
  Play(Song("A - B.mp3"));
  CheckTrackChange(host);
  SetFileAttributesA((folder / "music\\A - B.lrc").c_str(), FILE_ATTRIBUTE_READONLY);
  info->TimeOffset = 500;
  host.Answer = true;
  Play(Song("C - D.mp3"));
  for (int tick = 0; tick < 3; ++tick) CheckTrackChange(host);
  EXPECT_EQ(host.Questions, 1);
  EXPECT_EQ(host.Reports, 1);
  EXPECT_EQ(info->TimeOffset, 0);
  EXPECT_EQ(folder.Read("music\\A - B.lrc"), lrc);
  SetFileAttributesA((folder / "music\\A - B.lrc").c_str(), FILE_ATTRIBUTE_NORMAL);
}

namespace {

// A host whose network answers when the test says so.
class TDeferredHost : public TScriptedHost {
 public:
  void Probe(std::function<void(bool)> done) override { Probes.push_back(std::move(done)); }
  void Fetch(const std::string& lrcId, std::function<void(const std::string&)> done) override {
    FetchIds.push_back(lrcId);
    Fetches.push_back(std::move(done));
  }
  std::vector<std::function<void(bool)>> Probes;
  std::vector<std::string> FetchIds;
  std::vector<std::function<void(const std::string&)>> Fetches;
};

bool HasLine(const TLyricsInfo& info, const std::string& text) {
  for (const TLyricsList& line : info.LyricsLines)
    if (line.Text == text) return true;
  return false;
}

}  // namespace

TEST_F(TrackChange, TheLookupGoesOnWhenTheAnswersComeAndShowsTheTitleMeanwhile) {
  Catalogue({{"Title", "Singer"}});
  TDeferredHost deferred;
  Play(Song("Singer - Title.mp3"));
  EXPECT_TRUE(CheckTrackChange(deferred));
  EXPECT_TRUE(LookupWaiting());
  EXPECT_EQ(info->LookupState, 0) << "the next tick starts no second lookup";
  EXPECT_FALSE(info->LyricsLines.empty()) << "the title lines";
  EXPECT_FALSE(CheckTrackChange(deferred));
  ASSERT_EQ(deferred.Probes.size(), 1u);
  deferred.Probes[0](true);
  ASSERT_EQ(deferred.FetchIds, std::vector<std::string>{"1"});
  deferred.Fetches[0]("[00:01.00]late line\r\n");
  EXPECT_FALSE(LookupWaiting());
  EXPECT_EQ(info->LyricsFile, folder / "download\\Singer - Title.lrc");
  EXPECT_TRUE(HasLine(*info, "late line"));
  EXPECT_EQ(info->LookupState, 0);
}

TEST_F(TrackChange, AnAnswerForASongNoLongerPlayingIsSavedButTouchesNothingOfTheNewSong) {
  Catalogue({{"Title", "Singer"}});
  TDeferredHost deferred;
  Play(Song("Singer - Title.mp3"));
  CheckTrackChange(deferred);
  deferred.Probes[0](true);
  ASSERT_EQ(deferred.Fetches.size(), 1u);

  folder.Write("music\\Other - Song.lrc", "[00:01.00]its own line\r\n");
  Play(Song("Other - Song.mp3"));
  CheckTrackChange(deferred);
  ASSERT_EQ(info->LyricsFile, folder / "music\\Other - Song.lrc");
  deferred.Fetches[0]("[00:01.00]late line\r\n");
  EXPECT_EQ(folder.Read("download\\Singer - Title.lrc"), "[00:01.00]late line\r\n")
      << "saved under its own name";
  EXPECT_EQ(info->LyricsFile, folder / "music\\Other - Song.lrc");
  EXPECT_TRUE(HasLine(*info, "its own line"));
  EXPECT_FALSE(HasLine(*info, "late line"));
  EXPECT_EQ(folder.Read("plugin\\Link.db").find("Singer - Title.lrc"), std::string::npos);

  // A probe answered after the song changed starts nothing.
  Play(Song("Singer - Title.mp3"));
  CheckTrackChange(deferred);  // its file is on disk now: no network
  Play(Song("Third - Title.mp3"));
  CheckTrackChange(deferred);
  Play(Song("Other - Song.mp3"));
  CheckTrackChange(deferred);
  ASSERT_EQ(deferred.Probes.size(), 2u);
  deferred.Probes[1](true);
  EXPECT_EQ(deferred.Fetches.size(), 1u);
  EXPECT_TRUE(HasLine(*info, "its own line"));
}

TEST_F(TrackChange, ADownloadFromTheDialogMeanwhileIsWhatTheSongKeeps) {
  Catalogue({{"Title", "Singer"}});
  TDeferredHost deferred;
  Play(Song("Singer - Title.mp3"));
  CheckTrackChange(deferred);
  deferred.Probes[0](true);
  ASSERT_EQ(deferred.Fetches.size(), 1u);
  // The dialog's download of another hit: the next tick loads it.
  folder.Write("download\\chosen.lrc", "[00:01.00]chosen line\r\n");
  info->LyricsFile = folder / "download\\chosen.lrc";
  info->LookupState = 2;
  deferred.Fetches[0]("[00:01.00]late line\r\n");
  CheckTrackChange(deferred);
  EXPECT_EQ(info->LyricsFile, folder / "download\\chosen.lrc");
  EXPECT_TRUE(HasLine(*info, "chosen line"));
  EXPECT_FALSE(HasLine(*info, "late line"));
}
