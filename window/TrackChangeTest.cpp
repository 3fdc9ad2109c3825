#include "window/TrackChange.h"

#include <windows.h>

#include <algorithm>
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

// Replaces both message boxes, so no modal loop holds up a test, and counts how often each would
// have been shown.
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

  // A catalogue in memory with one record per (title, singer); ids count from
  // 1 unless given.
  void Catalogue(const std::vector<std::pair<std::string, std::string>>& hits,
                 const std::vector<int32_t>& ids = {}) {
    TCatalogBuilder builder;
    for (size_t i = 0; i < hits.size(); ++i)
      builder.Add(i < ids.size() ? ids[i] : static_cast<int32_t>(i) + 1, hits[i].first,
                  hits[i].second, "by");
    info->LyricsReader = new TLyricsReader(folder / "db\\");
    info->LyricsReader->Assign(builder.Index, builder.Titles, builder.Singers, builder.By);
  }

  // The file has to exist because the check ignores names that are not files. Its 64 zero bytes
  // hold no tags, so artist and title come from the file name.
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
  // The name equals MusicFile and LookupState is 0, so a check neither takes over a song nor looks
  // anything up.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(CheckTrackChange(host));
  EXPECT_EQ(info->LyricsLines.size(), lines);
}

TEST_F(TrackChange, IgnoresEntriesThatAreNotFiles) {
  const std::string song = Song("a.mp3");
  Play(song);
  // Uses up the pending lookup, so that from here on only a takeover could make a check return
  // true.
  CheckTrackChange(host);
  // The last name is a folder that exists, so FileExists has to refuse folders as well as missing
  // files.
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
  // An empty extension cuts nothing off: the base name is the first 5 - 0 characters of "noext".
  EXPECT_EQ(info->MusicBaseName, "noext");
}

TEST_F(TrackChange, AsksOnceAboutAShiftedOffsetAndNoLeavesTheFileAlone) {
  const std::string lrc = "[offset:0]\r\n[00:01.00]x\r\n";
  folder.Write("music\\A - B.lrc", lrc);
  Play(Song("A - B.mp3"));
  CheckTrackChange(host);
  // TakeOver asks only when TimeOffset is not 0 and the old lyrics file still exists; both hold
  // here.
  info->TimeOffset = 500;
  Play(Song("C - D.mp3"));
  host.Answer = false;
  CheckTrackChange(host);
  // By now C - D is the current song, so this check takes nothing over and must not ask again.
  CheckTrackChange(host);
  EXPECT_EQ(host.Questions, 1);
  // The shift is dropped after either answer, or it would carry over to the next song.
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
  // The search text leaves out the first letter, so the tag may be written as "offset" or
  // "Offset". The new value is the old 0 plus the shift of 500.
  EXPECT_NE(folder.Read("music\\A - B.lrc").find("ffset:500]"), std::string::npos)
      << folder.Read("music\\A - B.lrc");
  EXPECT_EQ(host.Reports, 0);
}

TEST_F(TrackChange, NoQuestionWhenTheOldLyricsFileIsGone) {
  // No lyrics file is written for this song, so LyricsFile is empty when the next song arrives.
  // TakeOver then skips the question but still sets TimeOffset to 0.
  Play(Song("A - B.mp3"));
  CheckTrackChange(host);
  info->TimeOffset = 500;
  Play(Song("C - D.mp3"));
  CheckTrackChange(host);
  EXPECT_EQ(host.Questions, 0);
  EXPECT_EQ(info->TimeOffset, 0);
}

TEST_F(TrackChange, AFailedProbeMakesNoRequest) {
  // The catalogue does hold a hit for the song, so only the failed probe can be what prevents the
  // download.
  Catalogue({{"Title", "Singer"}});
  info->Online = false;
  Play(Song("Singer - Title.mp3"));
  CheckTrackChange(host);
  EXPECT_EQ(info->Probes, 1);
  EXPECT_TRUE(info->Downloads.empty());
  EXPECT_EQ(info->LyricsFile, "");
}

TEST_F(TrackChange, MatchPassesPickTheHitsToTryInTurn) {
  struct Case {
    const char* artist;
    const char* title;
    std::vector<std::pair<std::string, std::string>> hits;  // title, singer; ids 1, 2, ...
    const char* tried;  // the ids in the order they are downloaded; "" for none
  } cases[] = {
      // another singer first: pass 1 picks the song's artist, pass 3 the other
      {"Me", "Song", {{"Song", "Other"}, {"Song", "Me"}}, "2 1"},
      // letter case does not count
      {"ME", "song", {{"SONG", "other"}, {"Song", "me"}}, "2 1"},
      // no exact singer: pass 2 takes containment either way
      {"Me", "Song", {{"Song", "X"}, {"Song", "Me and You"}}, "2 1"},
      {"Me and You", "Song", {{"Song", "X"}, {"Song", "You"}}, "2 1"},
      // pass 3: the title alone, in list order
      {"Me", "Song", {{"Song", "A"}, {"Song", "B"}}, "1 2"},
      {"Me", "Song", {{"Song", "Me"}, {"Other", "Me"}}, "1"},
      // every pass in turn, each hit once
      {"Me", "Song", {{"Song", "B"}, {"Song", "Me too"}, {"Song", "Me"}, {"Song", "A"}},
       "3 2 1 4"},
      // empty artist: title and singer must both occur in the song's name
      {"", "Me - Song (live)", {{"Song", "Nobody"}, {"Song", "Me"}}, "2"},
      {"", "Me - Song", {{"Song", "Me"}, {"Song", "Nobody"}, {"So", "Me"}}, "1 3"},
      // GBK: a trail byte equal to an ASCII letter is no match for it
      {"", "\xB0\x61", {{"a", "\xB0\x61"}}, ""},
      // an empty singer is contained in nothing: not in pass 2, nor in the song's name
      {"Me", "Song", {{"Song", ""}, {"Song", "Me and You"}}, "2 1"},
      {"", "Me - Song", {{"Song", ""}, {"Song", "Me"}}, "2"},
      // no title matches
      {"Me", "Song", {{"Other", "Me"}, {"Another", "Me"}}, ""},
      // full-width, Greek and Cyrillic capitals are lowered as the system lowers them
      {"\xA3\xCD\xA3\xC5", "\xA6\xA1\xA7\xA1",  // ＭＥ / ΑА
       {{"\xA6\xC1\xA7\xD1", "x"}, {"\xA6\xC1\xA7\xD1", "\xA3\xED\xA3\xE5"}},
       "2 1"},
  };
  for (const Case& c : cases) {
    std::vector<TSearchInfo> hits;
    for (const auto& [title, singer] : c.hits)
      hits.push_back(TSearchInfo{std::to_string(hits.size() + 1), title, singer, "by"});
    std::string tried;
    for (const TSearchInfo& hit : MatchingHits(hits, c.title, c.artist))
      tried += (tried.empty() ? "" : " ") + hit.Id;
    EXPECT_EQ(tried, c.tried) << c.artist << " / " << c.title;
  }
  // An id the catalogue lists twice is one download.
  const std::vector<TSearchInfo> twice{{"7", "Song", "Other", "by"}, {"7", "Song", "Me", "by"},
                                       {"8", "Song", "Me", "by"}};
  std::string tried;
  for (const TSearchInfo& hit : MatchingHits(twice, "Song", "Me")) tried += hit.Id;
  EXPECT_EQ(tried, "78");
}

TEST_F(TrackChange, TriesTheMatchingHitsInTurnAndAsksForTheDialogOnlyWhenAllYieldNothing) {
  struct Case {
    const char* name;
    std::vector<int32_t> ids;       // of the hits Title/Singer, Title/Other, Title/Singer Band
    std::vector<std::string> serving;
    int32_t multiShow;              // MultiShowDownloadDlg: 1 = never open the dialog
    std::vector<std::string> downloads;
    const char* saved;              // the file loaded, under download\; "" for none
    bool dialog;
  } cases[] = {
      {"the first hit gives lyrics", {1, 2, 3}, {"1"}, 0, {"1"}, "Singer - Title.lrc", false},
      {"the first fetch is empty, the next is loaded", {1, 2, 3}, {"3"}, 0, {"1", "3"},
       "Singer Band - Title.lrc", false},
      {"only the last pass's hit gives lyrics", {1, 2, 3}, {"2"}, 0, {"1", "3", "2"},
       "Other - Title.lrc", false},
      {"an id listed twice is fetched once", {1, 3, 1}, {}, 0, {"1", "3"}, "", true},
      {"every hit empty: the dialog", {1, 2, 3}, {}, 0, {"1", "3", "2"}, "", true},
      {"every hit empty, the dialog not wanted", {1, 2, 3}, {}, 1, {"1", "3", "2"}, "", false},
  };
  for (const Case& c : cases) {
    SetUp();
    Catalogue({{"Title", "Singer"}, {"Title", "Other"}, {"Title", "Singer Band"}}, c.ids);
    info->Serving = c.serving;
    info->MultiShowDownloadDlg = c.multiShow;
    HWND sink = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                                nullptr);
    info->LyricsWnd = sink;
    Play(Song("Singer - Title.mp3"));
    CheckTrackChange(host);
    MSG msg;
    EXPECT_EQ(PeekMessageA(&msg, sink, WM_LRC_DOWNLOAD, WM_LRC_DOWNLOAD, PM_REMOVE) != 0, c.dialog)
        << c.name;
    EXPECT_EQ(info->Downloads, c.downloads) << c.name;
    EXPECT_EQ(info->LyricsFile, *c.saved ? folder / ("download\\" + std::string(c.saved)) : "")
        << c.name;
    const bool loaded = std::any_of(info->LyricsLines.begin(), info->LyricsLines.end(),
                                    [](const TLyricsList& line) { return line.Text == "x"; });
    EXPECT_EQ(loaded, *c.saved != 0) << c.name;
    EXPECT_EQ(info->LookupState, 0) << c.name;
    DestroyWindow(sink);
    for (const char* name : {"Singer - Title.lrc", "Other - Title.lrc", "Singer Band - Title.lrc"})
      DeleteFileA((folder / ("download\\" + std::string(name))).c_str());  // the next case downloads again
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
  // Kind 1 makes CurrentPlayerFile ask PlayerWnd for the list position and then for the file at
  // that position. HostFileName is never set here, so the name can only come from the player.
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
      // The link case needs both entries: MusicFile names the song and fl1 the lyrics file, which
      // lies in a folder that nothing else points to.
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
    // SetUp renews the state object but not the folder, so lyrics left here could be found by a
    // later case in place of its own.
    DeleteFileA((folder / c.file).c_str());
  }
}

TEST_F(TrackChange, AFailedSaveIsReportedOnceAndTheShiftDropped) {
  const std::string lrc = "[offset:0]\r\n[00:01.00]x\r\n";
  folder.Write("music\\A - B.lrc", lrc);
  Play(Song("A - B.mp3"));
  CheckTrackChange(host);
  // Windows refuses to open a read-only file for writing, which makes the save fail after the Yes.
  SetFileAttributesA((folder / "music\\A - B.lrc").c_str(), FILE_ATTRIBUTE_READONLY);
  info->TimeOffset = 500;
  host.Answer = true;
  Play(Song("C - D.mp3"));
  // The first check asks, fails to save and reports it. The other two find the song unchanged, so
  // both counts stay at 1.
  for (int tick = 0; tick < 3; ++tick) CheckTrackChange(host);
  EXPECT_EQ(host.Questions, 1);
  EXPECT_EQ(host.Reports, 1);
  EXPECT_EQ(info->TimeOffset, 0);
  EXPECT_EQ(folder.Read("music\\A - B.lrc"), lrc);
  // Windows does not delete read-only files, so the attribute has to go before the temporary
  // folder can be removed.
  SetFileAttributesA((folder / "music\\A - B.lrc").c_str(), FILE_ATTRIBUTE_NORMAL);
}

namespace {

// A host whose network answers when the test says so.
class TDeferredHost : public TScriptedHost {
 public:
  void Probe(std::function<void(bool)> done) override { Probes.push_back(std::move(done)); }
  void Fetch(const std::string& lrcId, std::function<void(const TFetched&)> done) override {
    FetchIds.push_back(lrcId);
    Fetches.push_back(std::move(done));
  }
  std::vector<std::function<void(bool)>> Probes;
  std::vector<std::string> FetchIds;
  std::vector<std::function<void(const TFetched&)>> Fetches;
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

TEST_F(TrackChange, TheNextHitIsAskedForOnlyOnceTheEmptyAnswerCameAndAFailedRequestEndsTheTries) {
  Catalogue({{"Title", "Singer"}, {"Title", "Other"}, {"Title", "Third"}});
  HWND sink = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                              nullptr);
  info->LyricsWnd = sink;
  TDeferredHost deferred;
  Play(Song("Singer - Title.mp3"));
  CheckTrackChange(deferred);
  deferred.Probes[0](true);
  ASSERT_EQ(deferred.FetchIds, std::vector<std::string>{"1"}) << "one request at a time";
  deferred.Fetches[0]("");
  ASSERT_EQ(deferred.FetchIds, (std::vector<std::string>{"1", "2"}));
  EXPECT_TRUE(LookupWaiting());
  deferred.Fetches[1](std::nullopt);  // the server failed: no third request
  EXPECT_EQ(deferred.FetchIds, (std::vector<std::string>{"1", "2"}));
  EXPECT_FALSE(LookupWaiting());
  EXPECT_EQ(info->LyricsFile, "");
  MSG msg;
  EXPECT_TRUE(PeekMessageA(&msg, sink, WM_LRC_DOWNLOAD, WM_LRC_DOWNLOAD, PM_REMOVE));
  DestroyWindow(sink);
}

TEST_F(TrackChange, ANewSongDropsTheHitsStillToTry) {
  Catalogue({{"Title", "Singer"}, {"Title", "Other"}});
  TDeferredHost deferred;
  Play(Song("Singer - Title.mp3"));
  CheckTrackChange(deferred);
  deferred.Probes[0](true);
  ASSERT_EQ(deferred.Fetches.size(), 1u);
  Play(Song("Another - Song.mp3"));
  CheckTrackChange(deferred);
  deferred.Fetches[0]("");
  EXPECT_EQ(deferred.FetchIds, std::vector<std::string>{"1"});
}

namespace {

// A file whose last write lies an hour back.
void WrittenAnHourAgo(const TTempFolder& folder, const std::string& name, const std::string& bytes) {
  ASSERT_TRUE(folder.Write(name, bytes));
  HANDLE file = CreateFileA((folder / name).c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  ULARGE_INTEGER t{{now.dwLowDateTime, now.dwHighDateTime}};
  t.QuadPart -= 3600ull * 10000000ull;
  const FILETIME back{t.LowPart, t.HighPart};
  EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &back));
  CloseHandle(file);
}

}  // namespace

TEST_F(TrackChange, ALateAnswerKeepsAFileWrittenAfterItWasAskedFor) {
  struct Case {
    const char* name;
    int32_t existsToDo;  // LrcExistsToDo
    bool writtenAfter;   // the file there was written after the request went out
    const char* kept;    // what the file holds afterwards
  } cases[] = {
      {"overwrite, a newer file", 2, true, "newer"},
      {"overwrite, an older file", 2, false, "[00:01.00]late line\r\n"},
      {"numbered, a newer file", 1, true, "newer"},
  };
  for (const Case& c : cases) {
    SetUp();
    Catalogue({{"Title", "Singer"}});
    info->LrcExistsToDo = c.existsToDo;
    TDeferredHost deferred;
    Play(Song("Singer - Title.mp3"));
    CheckTrackChange(deferred);
    if (!c.writtenAfter) WrittenAnHourAgo(folder, "download\\Singer - Title.lrc", "older");
    ASSERT_EQ(deferred.Probes.size(), 1u) << c.name;
    deferred.Probes[0](true);
    ASSERT_EQ(deferred.Fetches.size(), 1u);
    // The song changes; the file is written again meanwhile (the lookup of a
    // later play of the song, an editor).
    Play(Song("Other - Song.mp3"));
    CheckTrackChange(deferred);
    if (c.writtenAfter) folder.Write("download\\Singer - Title.lrc", "newer");
    deferred.Fetches[0]("[00:01.00]late line\r\n");
    EXPECT_EQ(folder.Read("download\\Singer - Title.lrc"), c.kept) << c.name;
    EXPECT_EQ(GetFileAttributesA((folder / "download\\Singer - Title(1).lrc").c_str()),
              INVALID_FILE_ATTRIBUTES)
        << c.name;
    DeleteFileA((folder / "download\\Singer - Title.lrc").c_str());  // the next case asks again
  }
}

TEST_F(TrackChange, AnAnswerAfterTheUserChoseTheSongsLyricsSavesNothing) {
  Catalogue({{"Title", "Singer"}});
  TDeferredHost deferred;
  const std::string song = Song("Singer - Title.mp3");
  Play(song);
  CheckTrackChange(deferred);
  deferred.Probes[0](true);
  ASSERT_EQ(deferred.Fetches.size(), 1u);
  info->LyricsChoices.Chosen(song);  // a link set in the association dialog
  deferred.Fetches[0]("[00:01.00]late line\r\n");
  EXPECT_FALSE(LookupWaiting());
  EXPECT_EQ(info->LyricsFile, "");
  EXPECT_EQ(GetFileAttributesA((folder / "download\\Singer - Title.lrc").c_str()),
            INVALID_FILE_ATTRIBUTES);
  EXPECT_FALSE(HasLine(*info, "late line"));
}
