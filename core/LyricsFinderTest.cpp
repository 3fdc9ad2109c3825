/*
 * Exercises lyrics lookup and link changes against real files in a temporary folder, comparing
 * both the returned rows and the stored keys of "Link.db". A lookup leaves the song's section name
 * in info_.LinkSection, and adding, demoting, re-prefixing and unlinking then act on that section,
 * so a test runs Find before them or sets the section itself. A new section and a new link both
 * take their numbers from the shared random source, which the tests replace with scripted draws
 * wherever an exact name is expected. Tests that begin with a stored section write the association
 * file before looking up.
 */
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/IniFiles.h"
#include "core/IniSections.h"
#include "core/LyricsInfo.h"
#include "core/RandomSource.h"
#include "tools/testsupport/TempFolder.h"

namespace {

// Puts a random source in place for one test.
class TScopedRandom {
 public:
  // The draws are handed out in order, whatever bound the caller asks for, and the last one
  // repeats once they run out: {7} gives 7 for good. The list must hold at least one number, since
  // the index falls back to size() - 1.
  explicit TScopedRandom(std::vector<uint32_t> draws)
      : old_(SetRandomSource([this, draws = std::move(draws)](uint32_t) {
          uint32_t n = draws[next_ < draws.size() ? next_ : draws.size() - 1];
          ++next_;
          return n;
        })) {}
  // The installed function points into this object, so the earlier source has to be back before
  // the object goes.
  ~TScopedRandom() { SetRandomSource(std::move(old_)); }

 private:
  size_t next_ = 0;
  TRandomSource old_;
};

// A result row without its section, which Find checks separately; the defaulted comparison lets
// whole lists be compared, order included.
struct TEntry {
  int32_t Kind;
  std::string Key;
  std::string FileName;
  bool operator==(const TEntry&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of TEntry;
// a failed list comparison then shows readable rows.
void PrintTo(const TEntry& e, std::ostream* os) {
  *os << "{" << e.Kind << ", " << e.Key << ", " << e.FileName << "}";
}

// The plug-in in "plugin\", the song in a folder with a GBK name, downloads in
// "download\"; the song is "My Song.mp3" by Singer, called Song in its tags.
class LyricsFinder : public testing::Test {
 protected:
  // Puts info_ behind the global state pointer for the length of a test. SearchFoldersLoaded is
  // set so that a lookup uses the SearchFolders a test assigns instead of loading saved ones. The
  // plug-in folder is made here because writing "Link.db" creates the file but not its folder.
  LyricsFinder() {
    saved_ = LyricsInfo;
    LyricsInfo = &info_;
    info_.ModuleFile = Root() + "plugin\\OrumaLyrics.dll";
    info_.ChiefLrcSavePath = Root() + "download\\";
    info_.MusicFile = Music() + "My Song.mp3";
    info_.MusicBaseName = "My Song";
    info_.SearchFoldersLoaded = true;
    CreateDirectoryA((Root() + "plugin").c_str(), nullptr);
  }
  // Runs before info_ is destroyed, so the global pointer is not left on a dead object.
  ~LyricsFinder() override { LyricsInfo = saved_; }

  std::string Root() const { return folder_.Path(); }
  std::string Music() const { return Root() + "音乐\\"; }
  std::string LinkDb() const { return Root() + "plugin\\Link.db"; }

  // Creates a lyrics file under the temporary folder and gives its full path.
  std::string Lrc(const std::string& name) {
    // EXPECT rather than ASSERT, because GoogleTest's fatal assertions return without a value and
    // so do not compile in a function that returns one.
    EXPECT_TRUE(folder_.Write(name, "[00:01.00]x"));
    return folder_ / name;
  }

  // The default tags give the candidate names "Singer - Song" and "Singer-Song" beside the base
  // name "My Song". Each call also sets info_.LinkSection anew.
  std::vector<TEntry> Find(const std::string& title = "Song",
                           const std::string& artist = "Singer") {
    std::vector<TEntry> entries;
    for (const TLinkList& l : info_.FindLyricsFiles(title, artist)) {
      EXPECT_EQ(l.Section, info_.LinkSection) << l.FileName;  // every row names the song's section
      entries.push_back(TEntry{l.Kind, l.Key, l.FileName});
    }
    return entries;
  }

  // The stored keys in file order, "MusicFile" included; the section is the one the latest lookup
  // or the test itself put in LinkSection.
  std::vector<std::string> Keys() const { return IniSectionKeys(LinkDb(), info_.LinkSection); }

  TTempFolder folder_;
  TLyricsInfo info_;
  TLyricsInfo* saved_ = nullptr;
};

}  // namespace

TEST_F(LyricsFinder, ListsEveryKindOfCandidateInTheOrderOfPreference) {
  const std::string a = Lrc("links\\a.lrc"), b = Lrc("links\\b.lrc"), c = Lrc("links\\c.lrc");
  const std::string e = Lrc("links\\e.lrc"), f = Lrc("links\\f.lrc"), g = Lrc("links\\g.lrc");
  const std::string h = Lrc("links\\h.lrc");
  const std::string songBase = Lrc("音乐\\My Song.lrc");
  const std::string songSpaced = Lrc("音乐\\Singer - Song.lrc");
  const std::string songJoined = Lrc("音乐\\Singer-Song.lrc");
  const std::string dlBase = Lrc("download\\My Song.lrc");
  const std::string dlSpaced = Lrc("download\\Singer - Song.lrc");
  const std::string dlJoined = Lrc("download\\Singer-Song.lrc");
  const std::string s1Base = Lrc("s1\\My Song.lrc");
  const std::string s1Spaced = Lrc("s1\\Singer - Song.lrc");
  const std::string s1Joined = Lrc("s1\\Singer-Song.lrc");
  const std::string s2Joined = Lrc("s2\\Singer-Song.lrc");
  Lrc("s2\\unrelated.lrc");
  // The first folder is named twice on purpose: its files are already listed on the second pass
  // and must not appear again.
  info_.SearchFolders = {Root() + "s1\\", Root() + "s2\\", Root() + "s1\\"};

  // The song's own section names the song in another letter case; keys
  // without a link prefix, links in upper case and missing files are ignored,
  // and so is the section of another song with the same file name.
  ASSERT_TRUE(folder_.Write("plugin\\Link.db",
                            "[other5]\r\nMusicFile=" + Root() + "x.mp3\r\nfl1=" + h +
                                "\r\n"
                                "[mysong123]\r\nMusicFile=" +
                                Root() +
                                "音乐\\MY SONG.MP3\r\n"
                                "ul1=" +
                                a + "\r\nlk2=" + b + "\r\nfl3=" + c + "\r\nlk4=" + songBase +
                                "\r\nfl5=" + e + "\r\nul6=" + Root() +
                                "links\\missing.lrc\r\nxx7=" + f + "\r\nFL8=" + g +
                                "\r\n"
                                "[mysong999]\r\nMusicFile=" +
                                Root() + "other\\My Song.mp3\r\nfl1=" + h + "\r\n"));

  // The section first yields ul1, lk2, fl3, lk4, fl5. Each folder file is then inserted at the
  // head, download folder before song folder, so the song's folder and the joined names end up in
  // front; songBase is skipped because lk4 already lists it. Last, the lk rows move to the head in
  // reverse, lk4 before lk2, and fl3 goes before them. Only the first "fl" row is moved, so fl5
  // keeps its place after ul1.
  const std::vector<TEntry> expected = {
      {1, "fl3", c},
      {1, "lk4", songBase},
      {1, "lk2", b},
      {2, "dp30011", songJoined},
      {2, "dp20011", songSpaced},
      {2, "dp30011", dlJoined},
      {2, "dp20011", dlSpaced},
      {2, "dp10011", dlBase},
      {1, "ul1", a},
      {1, "fl5", e},
      {3, "sp10011", s1Base},
      {3, "sp20011", s1Spaced},
      {3, "sp30011", s1Joined},
      {3, "sp30011", s2Joined},
  };
  EXPECT_EQ(Find(), expected);
  EXPECT_EQ(info_.LinkSection, "mysong123");
}

TEST_F(LyricsFinder, WithoutTheAssociationFileOnlyFolderCandidatesAreListed) {
  info_.MusicBaseName = "My = Song";
  TScopedRandom random({42});
  const std::string base = Lrc("音乐\\My = Song.lrc");
  // With both tags empty there is no spaced or joined name, so the base name is the only one
  // tried.
  EXPECT_EQ(Find("", ""), (std::vector<TEntry>{{2, "dp10011", base}}));
  EXPECT_EQ(info_.LinkSection, "mysong42");  // spaces and "=" dropped from the song key
  // A lookup only reserves the section name in memory; the file comes into being with the first
  // link.
  EXPECT_EQ(GetFileAttributesA(LinkDb().c_str()), INVALID_FILE_ATTRIBUTES);
}

// A byte of 0x80 (the euro sign) or 0xFF takes the byte after it along, as
// the first byte of a double-byte character would: a space or "=" there stays
// in the song key.
TEST_F(LyricsFinder, SongKeysKeepASpaceOrEqualsSignAfterAByteOf0x80Or0xFF) {
  // In the last case the first two 0x80 bytes pair up and the third takes the space along, so that
  // space stays, while the space before them and the "=" are dropped.
  const struct {
    std::string BaseName, SongKey;
  } cases[] = {
      {"Euro\x80 Song", "euro\x80 song"},
      {"Euro\x80=Song", "euro\x80=song"},
      {"My\xFF Song", "my\xff song"},
      {"My\xFF=Song = Mix", "my\xff=songmix"},
      {"A \x80\x80\x80 =B", "a\x80\x80\x80 b"},
  };
  const std::string lrc = Lrc("links\\a.lrc");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.SongKey);
    info_.MusicBaseName = c.BaseName;
    info_.MusicFile = Music() + c.BaseName + ".mp3";
    // Without the file the first lookup has to draw a new section name, which shows the song key
    // by itself.
    DeleteFileA(LinkDb().c_str());
    {
      TScopedRandom random({42});
      EXPECT_EQ(Find(), std::vector<TEntry>{});
      EXPECT_EQ(info_.LinkSection, c.SongKey + "42");
    }
    // A section stored under that key is the song's.
    ASSERT_TRUE(folder_.Write("plugin\\Link.db", "[" + c.SongKey + "5]\r\nMusicFile=" +
                                                      info_.MusicFile + "\r\nfl1=" + lrc + "\r\n"));
    EXPECT_EQ(Find(), (std::vector<TEntry>{{1, "fl1", lrc}}));
    EXPECT_EQ(info_.LinkSection, c.SongKey + "5");
  }
}

// Four dots in a file name are the three of the title and the one of ".lrc": trailing dots of a
// title must survive the making of the name. With an empty artist the title alone is the spaced
// name and there is no joined one, hence sp20011.
TEST_F(LyricsFinder, FindsLyricsNamedAfterATitleEndingInDots) {
  const std::string spaced = Lrc("音乐\\Singer - Wait....lrc");
  const std::string joined = Lrc("download\\Singer-Wait....lrc");
  const std::string title = Lrc("s1\\Wait....lrc");
  info_.SearchFolders = {Root() + "s1\\"};
  EXPECT_EQ(Find("Wait...", "Singer"),
            (std::vector<TEntry>{{2, "dp20011", spaced}, {2, "dp30011", joined}}));
  EXPECT_EQ(Find("Wait...", ""), (std::vector<TEntry>{{3, "sp20011", title}}));
}

TEST_F(LyricsFinder, NamesEqualToTheBaseNameAreTriedOnce) {
  // The spaced name now equals the base name and is cleared, so that file is reported once, as
  // dp10011. The joined name differs and is inserted in front of it later.
  info_.MusicBaseName = "Singer - Song";
  const std::string base = Lrc("音乐\\Singer - Song.lrc");
  const std::string joined = Lrc("音乐\\Singer-Song.lrc");
  EXPECT_EQ(Find(), (std::vector<TEntry>{{2, "dp30011", joined}, {2, "dp10011", base}}));
}

// The backslash of the title becomes "_", so the lookup finds ".._evil.lrc" inside the download
// folder and not "evil.lrc" one level up. CON is a reserved device name in Windows, and no row may
// come of it.
TEST_F(LyricsFinder, TagTextCannotLeadOutOfTheFolder) {
  Lrc("evil.lrc");
  Lrc("download\\.._evil.lrc");
  EXPECT_EQ(Find("..\\evil", ""),
            (std::vector<TEntry>{{2, "dp20011", Root() + "download\\.._evil.lrc"}}));
  EXPECT_EQ(Find("CON", ""), std::vector<TEntry>{});
}

TEST_F(LyricsFinder, ANewSectionNameIsDrawnAgainWhileItExists) {
  ASSERT_TRUE(folder_.Write("plugin\\Link.db",
                            "[mysong7]\r\nMusicFile=a.mp3\r\n[MYSONG8]\r\nMusicFile=b.mp3\r\n"));
  {
    // 7 is taken by mysong7 and 8 by MYSONG8, as section names are compared without regard to
    // case; 3 is free. Neither section belongs to this song, because their MusicFile values
    // differ.
    TScopedRandom random({7, 8, 3});
    Find();
    EXPECT_EQ(info_.LinkSection, "mysong3");
  }
  {
    TScopedRandom random({7});  // every draw collides: the next free number is used
    Find();
    EXPECT_EQ(info_.LinkSection, "mysong9");
  }
}

TEST_F(LyricsFinder, TheFirstLinkOfANewSectionWritesMusicFileAndIsTheFirstLink) {
  // 42 names the section and the first 17 the first link; the repeated 17s then collide, and the
  // next free number is 18.
  TScopedRandom random({42, 17, 17, 17});
  Find();
  const std::string lrc = Lrc("links\\a.lrc");
  // Kind 2 asks for "lk", but a section without MusicFile gets "fl" for its first link.
  EXPECT_EQ(info_.AddLink(lrc, 2), "fl17");
  EXPECT_EQ(Keys(), (std::vector<std::string>{"MusicFile", "fl17"}));
  EXPECT_EQ(IniReadString(LinkDb(), "mysong42", "MusicFile", ""), info_.MusicFile);
  // The number 17 is taken, under any prefix.
  EXPECT_EQ(info_.AddLink(lrc, 2), "lk18");
  // Stored links are not checked against each other, so two links to one file give two rows.
  EXPECT_EQ(Find(), (std::vector<TEntry>{{1, "fl17", lrc}, {1, "lk18", lrc}}));
}

TEST_F(LyricsFinder, AddLinkFailsWhenTheAssociationFileCannotBeWritten) {
  // The one draw serves twice, for section mysong42 and for link fl42, since section and link
  // numbers are checked separately.
  TScopedRandom random({42});
  Find();
  const std::string lrc = Lrc("links\\a.lrc");
  ASSERT_EQ(info_.AddLink(lrc, 1), "fl42");
  const std::string before = folder_.Read("plugin\\Link.db");
  SetFileAttributesA(LinkDb().c_str(), FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(info_.AddLink(lrc, 2), "");
  // Either call would rename fl42 if the file were writable, so the unchanged bytes below cover
  // both.
  info_.DemoteFirstLink();
  info_.UnlinkAll();
  // The attribute has to go before the next step, or AddLink would stop at its read-only check and
  // never reach the write.
  SetFileAttributesA(LinkDb().c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(folder_.Read("plugin\\Link.db"), before);

  // Held open without sharing by someone else: the write itself fails.
  HANDLE held = CreateFileA(LinkDb().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_EQ(info_.AddLink(lrc, 2), "");
  CloseHandle(held);
  EXPECT_EQ(folder_.Read("plugin\\Link.db"), before);
}

TEST_F(LyricsFinder, AddLinkNeverWritesIntoTheSectionOfAnotherSong) {
  ASSERT_TRUE(folder_.Write("plugin\\Link.db", "[mysong5]\r\nMusicFile=other.mp3\r\n"));
  // Set by hand, because a lookup would pass over this section: its MusicFile names another file.
  // AddLink makes that comparison again before it writes anything.
  info_.LinkSection = "mysong5";
  EXPECT_EQ(info_.AddLink(Lrc("a.lrc"), 1), "");
  EXPECT_EQ(IniSectionKeys(LinkDb(), "mysong5"), std::vector<std::string>{"MusicFile"});
}

TEST_F(LyricsFinder, DemoteFirstLinkTurnsEveryFirstLinkIntoALink) {
  const std::string a = Lrc("a.lrc"), b = Lrc("b.lrc"), c = Lrc("c.lrc");
  ASSERT_TRUE(folder_.Write("plugin\\Link.db", "[mysong1]\r\nMusicFile=" + info_.MusicFile +
                                                   "\r\nFL1=" + a + "\r\nlk2=" + b +
                                                   "\r\nfl3=" + c + "\r\n"));
  Find();
  info_.DemoteFirstLink();
  // Each demoted link is written at the end under its own number, so lk1 and lk3 follow lk2. FL1
  // is demoted too, although a lookup ignores upper-case prefixes.
  EXPECT_EQ(Keys(), (std::vector<std::string>{"MusicFile", "lk2", "lk1", "lk3"}));
  EXPECT_EQ(IniReadString(LinkDb(), "mysong1", "lk1", ""), a);
}

TEST_F(LyricsFinder, SetLinkKindChangesThePrefixAndMovesTheKeyToTheEnd) {
  const std::string a = Lrc("a.lrc"), b = Lrc("b.lrc");
  ASSERT_TRUE(folder_.Write("plugin\\Link.db", "[mysong1]\r\nMusicFile=" + info_.MusicFile +
                                                   "\r\nfl1=" + a + "\r\nlk2=" + b + "\r\n"));
  Find();
  // The steps build on one another: each starts from the keys the one before left. Kinds 1, 2 and
  // 3 stand for "fl", "lk" and "ul"; kind 9 leaves fl2 its name but still moves it to the end.
  struct {
    std::string key;
    int32_t kind;
    std::vector<std::string> keys;
  } steps[] = {
      {"fl1", 3, {"MusicFile", "lk2", "ul1"}},
      {"lk2", 1, {"MusicFile", "ul1", "fl2"}},
      {"ul1", 2, {"MusicFile", "fl2", "lk1"}},
      {"fl2", 9, {"MusicFile", "lk1", "fl2"}},  // another kind keeps the key
  };
  for (const auto& s : steps) {
    info_.SetLinkKind(s.key, IniReadString(LinkDb(), "mysong1", s.key, ""), s.kind);
    EXPECT_EQ(Keys(), s.keys) << s.key;
  }
  EXPECT_EQ(IniReadString(LinkDb(), "mysong1", "lk1", ""), a);
  EXPECT_EQ(IniReadString(LinkDb(), "mysong1", "fl2", ""), b);
}

TEST_F(LyricsFinder, AChangedPrefixNeverOverwritesAnotherLink) {
  // No draw goes to the section, which exists. ul5 would become lk5, which is taken, so a number
  // is drawn: 5 is refused and 6 gives lk6.
  TScopedRandom random({5, 5, 6});
  const std::string a = Lrc("a.lrc"), b = Lrc("b.lrc");
  ASSERT_TRUE(folder_.Write("plugin\\Link.db", "[mysong1]\r\nMusicFile=" + info_.MusicFile +
                                                   "\r\nul5=" + a + "\r\nlk5=" + b + "\r\n"));
  Find();
  info_.SetLinkKind("ul5", a, 2);
  EXPECT_EQ(Keys(), (std::vector<std::string>{"MusicFile", "lk5", "lk6"}));
  EXPECT_EQ(IniReadString(LinkDb(), "mysong1", "lk5", ""), b);
  EXPECT_EQ(IniReadString(LinkDb(), "mysong1", "lk6", ""), a);
}

TEST_F(LyricsFinder, AfterUnlinkAllEveryEntryIsListedAsUnlinked) {
  const std::string a = Lrc("a.lrc"), b = Lrc("b.lrc");
  const std::string base = Lrc("音乐\\My Song.lrc");
  ASSERT_TRUE(folder_.Write("plugin\\Link.db", "[mysong1]\r\nMusicFile=" + info_.MusicFile +
                                                   "\r\nfl1=" + a + "\r\nlk2=" + b + "\r\n"));
  Find();
  info_.UnlinkAll();
  EXPECT_EQ(Keys(), (std::vector<std::string>{"MusicFile", "ul1", "ul2"}));
  // Unlinked rows are not moved forward, so the file beside the song comes first. The section is
  // found again because UnlinkAll leaves MusicFile alone.
  EXPECT_EQ(Find(), (std::vector<TEntry>{{2, "dp10011", base}, {1, "ul1", a}, {1, "ul2", b}}));
  EXPECT_EQ(info_.LinkSection, "mysong1");
}

TEST_F(LyricsFinder, ALinkWhoseFileIsGoneIsSkippedButKept) {
  const std::string a = Lrc("a.lrc");
  ASSERT_TRUE(folder_.Write("plugin\\Link.db",
                            "[mysong1]\r\nMusicFile=" + info_.MusicFile + "\r\nfl1=" + a + "\r\n"));
  DeleteFileA(a.c_str());
  EXPECT_EQ(Find(), std::vector<TEntry>{});
  // The lookup leaves the row out without touching the stored key, so the link works again once
  // its file is back.
  EXPECT_EQ(IniReadString(LinkDb(), "mysong1", "fl1", ""), a);
}

TEST_F(LyricsFinder, TwoSongsWithTheSameFileNameKeepTheirOwnSections) {
  // In order: section mysong1, link fl2, section mysong3, link fl4. Both songs have the song key
  // "mysong"; only the full path in MusicFile tells their sections apart.
  TScopedRandom random({1, 2, 3, 4});
  const std::string first = Lrc("first.lrc"), second = Lrc("second.lrc");
  Find();
  ASSERT_EQ(info_.AddLink(first, 1), "fl2");
  info_.MusicFile = Root() + "other\\My Song.mp3";
  Find();
  EXPECT_EQ(info_.LinkSection, "mysong3");
  ASSERT_EQ(info_.AddLink(second, 1), "fl4");
  EXPECT_EQ(Find(), (std::vector<TEntry>{{1, "fl4", second}}));
  info_.MusicFile = Music() + "My Song.mp3";
  EXPECT_EQ(Find(), (std::vector<TEntry>{{1, "fl2", first}}));
  EXPECT_EQ(info_.LinkSection, "mysong1");
}

// "\x81\x5C", "\x81\x5B" and "\x81\x5D" are GBK characters whose trail bytes
// are "\", "[" and "]".
TEST_F(LyricsFinder, GbkNamesAndBracketsRoundTripThroughTheAssociationFile) {
  const std::string names[] = {"歌词 \x81\x5C\x81\x5B\x81\x5D", "Song [Live]", "[x]]["};
  for (const std::string& name : names) {
    info_.MusicBaseName = name;
    info_.MusicFile = Music() + name + ".mp3";
    Find();
    // The numbers are really random here, so section and key are remembered and compared instead
    // of being written out.
    const std::string section = info_.LinkSection;
    // This folder is neither the song's, the download folder nor a search folder, so the row can
    // only come from the stored link.
    const std::string lrc = Lrc("歌词\\" + name + ".lrc");
    const std::string key = info_.AddLink(lrc, 1);
    ASSERT_FALSE(key.empty()) << name;
    info_.LinkSection.clear();
    EXPECT_EQ(Find(), (std::vector<TEntry>{{1, key, lrc}})) << name;
    EXPECT_EQ(info_.LinkSection, section) << name;
  }
}
