// The association dialog's rows over the real finder and "Link.db": what
// each action leaves in the file, read back.
#include "dialogs/SongLinkStore.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/IniFiles.h"
#include "core/IniSections.h"
#include "core/Text.h"
#include "dialogs/DialogTestSupport.h"
#include "dialogs/LyricsFileActions.h"

namespace {

using TStrings = std::vector<std::string>;

// The plug-in in "plugin\", the song "My Song.mp3" in "音乐\"; its section
// mysong7 links a first (fl1), b and c (lk2, lk3) and keeps e unlinked (ul4);
// d lies beside the song.
class SongLinkStore : public TDialogTest {
 protected:
  // The fixture sets only the song's path and base name and leaves LinkSection alone; the search
  // has to settle the section before any row can be stored.
  SongLinkStore() {
    info_.MusicFile = Music() + "My Song.mp3";
    info_.MusicBaseName = "My Song";
    info_.SearchFoldersLoaded = true;
  }

  std::string Root() const { return folder_.Path(); }
  // Ends in a backslash, as the other folder strings here do, so a file name can be appended
  // directly.
  std::string Music() const { return Root() + "\xD2\xF4\xC0\xD6\\"; }  // 音乐
  std::string LinkDb() const { return Root() + "plugin\\Link.db"; }

  // Uses EXPECT because gtest's ASSERT macros can't be used in a function that returns a value; a
  // failed write is recorded and the path still returned.
  std::string Lrc(const std::string& name) {
    EXPECT_TRUE(folder_.Write(name, "[00:01.00]x"));
    return folder_ / name;
  }

  // Puts the whole starting state on disk, so a test that runs several cases can call it again to
  // undo the previous one.
  void WriteLinks() {
    a_ = Lrc("l\\a.lrc");
    b_ = Lrc("l\\b.lrc");
    c_ = Lrc("l\\c.lrc");
    e_ = Lrc("l\\e.lrc");
    // Carries the song's base name and lies in the song's folder but has no key in "Link.db", so
    // the search finds it by place alone and its row starts unchecked.
    d_ = Lrc("\xD2\xF4\xC0\xD6\\My Song.lrc");
    ASSERT_TRUE(folder_.Write("plugin\\Link.db", "[mysong7]\r\nMusicFile=" + info_.MusicFile +
                                                     "\r\nfl1=" + a_ + "\r\nlk2=" + b_ +
                                                     "\r\nlk3=" + c_ + "\r\nul4=" + e_ + "\r\n"));
  }

  // The search of the dialog: the finder's list for the song, as rows.
  void Search() {
    // Kept as a statement of its own: the search settles info_.LinkSection, which the next line
    // reads. Within one call the order of evaluating the arguments would not be fixed.
    std::vector<TLinkList> list = info_.FindLyricsFiles("Song", "Singer");
    rows_.Fill(std::move(list), info_.LinkSection);
  }

  TStrings Shown() const {
    TStrings shown;
    for (const TLinkRow& row : rows_.Rows())
      shown.push_back(ExtractFileName(row.Record.FileName) + (row.Checked ? "+" : "-"));
    return shown;
  }

  // "key=file name" for every key of the section, in file order.
  TStrings Section(const std::string& section = "mysong7") const {
    TStrings lines;
    for (const std::string& key : IniSectionKeys(LinkDb(), section)) {
      // The song's path stays whole, to be compared with info_.MusicFile. Link values are cut to
      // the file name, as the temporary folder differs between runs.
      std::string value = IniReadString(LinkDb(), section, key, "");
      lines.push_back(key + "=" + (key == "MusicFile" ? value : ExtractFileName(value)));
    }
    return lines;
  }

  // The index holds only until the rows are reordered, removed or filled again, so tests look it
  // up next to its use. An unknown name fails the test but yields 0, and the test goes on with the
  // first row.
  size_t RowOf(const std::string& name) const {
    for (size_t i = 0; i < rows_.Size(); ++i)
      if (ExtractFileName(rows_.Rows()[i].Record.FileName) == name) return i;
    ADD_FAILURE() << name;
    return 0;
  }

  TLinkRows rows_;
  std::string a_, b_, c_, d_, e_;
};

}  // namespace

TEST_F(SongLinkStore, RowsShowTheFirstLinkTheLinksTheFolderFileAndTheUnlinkedOne) {
  WriteLinks();
  Search();
  // After the first link, the links come in reverse file order: lk3 (c) before lk2 (b). Unchecked
  // rows follow, the folder's file ahead of the unlinked one.
  EXPECT_EQ(Shown(), (TStrings{"a.lrc+", "c.lrc+", "b.lrc+", "My Song.lrc-", "e.lrc-"}));
}

TEST_F(SongLinkStore, CheckMarksAreStoredAndReadBack) {
  WriteLinks();
  Search();
  TSongLinkStore store(info_, info_.MusicFile);
  // ChangeCheck returns the mark the row ends up with, not success: clearing b gives false, while
  // clearing the first link gives true because it stays checked.
  EXPECT_FALSE(rows_.ChangeCheck(RowOf("b.lrc"), false, store));  // lk2 -> ul2
  EXPECT_TRUE(rows_.ChangeCheck(RowOf("e.lrc"), true, store));    // ul4 -> lk4
  EXPECT_TRUE(rows_.ChangeCheck(RowOf("a.lrc"), false, store));   // fl1 stays, and its mark
  EXPECT_TRUE(rows_.ChangeCheck(RowOf("My Song.lrc"), true, store));  // a new link
  // The number of a new key can't be foreseen, so the key is taken from the row and only its
  // prefix is checked.
  const std::string newKey = rows_.Rows()[RowOf("My Song.lrc")].Record.Key;
  ASSERT_EQ(newKey.substr(0, 2), "lk");

  // A changed key keeps its number but moves to the end: lk2 goes and ul2 is appended, then ul4
  // goes and lk4 is appended, then the new link follows.
  EXPECT_EQ(Section(), (TStrings{"MusicFile=" + info_.MusicFile, "fl1=a.lrc", "lk3=c.lrc",
                                 "ul2=b.lrc", "lk4=e.lrc", newKey + "=My Song.lrc"}));
  Search();  // the marks as the next search shows them
  EXPECT_EQ(Shown(), (TStrings{"a.lrc+", "My Song.lrc+", "e.lrc+", "c.lrc+", "b.lrc-"}));
}

TEST_F(SongLinkStore, LinksGoToTheRowsSongWhileAnotherSongPlays) {
  Lrc("\xD2\xF4\xC0\xD6\\My Song.lrc");
  Search();  // no section yet: the rows carry the one drawn for the song
  const std::string section = rows_.Section();
  const std::string song = info_.MusicFile;
  // The store holds its own copy of the path, so the change of info_.MusicFile below doesn't
  // redirect it.
  TSongLinkStore store(info_, song);
  info_.MusicFile = Root() + "other\\Next.mp3";  // the track changed meanwhile
  info_.LinkSection = "next5";

  EXPECT_TRUE(rows_.ChangeCheck(0, true, store));
  const std::string key = rows_.Rows()[0].Record.Key;
  EXPECT_EQ(key.substr(0, 2), "fl");  // the first link of a new section
  // The first link also creates the section with its MusicFile line, which ties the section to the
  // song.
  EXPECT_EQ(Section(section), (TStrings{"MusicFile=" + song, key + "=My Song.lrc"}));
  EXPECT_EQ(IniSectionKeys(LinkDb(), "next5"), TStrings{});
  EXPECT_EQ(info_.LinkSection, "next5");
  EXPECT_EQ(info_.MusicFile, Root() + "other\\Next.mp3");
}

TEST_F(SongLinkStore, MakingARowFirstRewritesTheFirstLink) {
  WriteLinks();
  Search();
  TSongLinkStore store(info_, info_.MusicFile);
  rows_.MakeFirst(RowOf("e.lrc"), store);
  // Read without a new search: MakeFirst reorders the rows in memory as well as the file.
  EXPECT_EQ(Shown(), (TStrings{"e.lrc+", "a.lrc+", "c.lrc+", "b.lrc+", "My Song.lrc-"}));
  // fl1 is demoted to lk1 and ul4 promoted to fl4, each appended in that order with its number
  // kept, so the section has a single "fl" key.
  EXPECT_EQ(Section(), (TStrings{"MusicFile=" + info_.MusicFile, "lk2=b.lrc", "lk3=c.lrc",
                                 "lk1=a.lrc", "fl4=e.lrc"}));
}

TEST_F(SongLinkStore, UnlinkAllKeepsTheSongAndChecksNoRow) {
  WriteLinks();
  Search();
  TSongLinkStore store(info_, info_.MusicFile);
  // Called on the store directly, so rows_ learns nothing of it and must be filled again before
  // Shown() is checked.
  store.UnlinkAll(rows_.Section());
  Search();
  EXPECT_EQ(Shown(), (TStrings{"My Song.lrc-", "a.lrc-", "b.lrc-", "c.lrc-", "e.lrc-"}));
  // Unlike a single change, this leaves the keys in number order; only the prefixes differ from
  // the start.
  EXPECT_EQ(Section(), (TStrings{"MusicFile=" + info_.MusicFile, "ul1=a.lrc", "ul2=b.lrc",
                                 "ul3=c.lrc", "ul4=e.lrc"}));
}

TEST_F(SongLinkStore, ADeletedFileLosesItsKey) {
  WriteLinks();
  Search();
  TSongLinkStore store(info_, info_.MusicFile);
  // Taken while the row still exists; deleting the file below leaves the row and its key for
  // RemoveDeleted to take out.
  const size_t c = RowOf("c.lrc");
  ASSERT_EQ(DeleteLyricsFile(c_), TDeleteResult::Deleted);
  rows_.RemoveDeleted(c, store);
  EXPECT_EQ(Section(), (TStrings{"MusicFile=" + info_.MusicFile, "fl1=a.lrc", "lk2=b.lrc",
                                 "ul4=e.lrc"}));
  EXPECT_EQ(Shown(), (TStrings{"a.lrc+", "b.lrc+", "My Song.lrc-", "e.lrc-"}));
}

TEST_F(SongLinkStore, DeletingAFileMakesAReadOnlyLinkDbWritableForTheChangesAfter) {
  WriteLinks();
  // Set after WriteLinks, which could not write over a read-only file.
  ASSERT_TRUE(SetFileAttributesA(LinkDb().c_str(), FILE_ATTRIBUTE_READONLY));
  Search();
  TSongLinkStore store(info_, info_.MusicFile);
  const size_t c = RowOf("c.lrc");
  ASSERT_EQ(DeleteLyricsFile(c_), TDeleteResult::Deleted);
  rows_.RemoveDeleted(c, store);
  EXPECT_EQ(GetFileAttributesA(LinkDb().c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
  EXPECT_TRUE(rows_.ChangeCheck(RowOf("e.lrc"), true, store));  // ul4 -> lk4
  EXPECT_EQ(Section(), (TStrings{"MusicFile=" + info_.MusicFile, "fl1=a.lrc", "lk2=b.lrc",
                                 "lk4=e.lrc"}));
  // Runs even if the check of the attribute above failed, since EXPECT doesn't end the test; a
  // file left read-only could not be deleted with the temporary folder.
  SetFileAttributesA(LinkDb().c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(SongLinkStore, ARenamedFileStaysLinkedUnderItsNewName) {
  WriteLinks();
  Search();
  TSongLinkStore store(info_, info_.MusicFile);
  const size_t b = RowOf("b.lrc");
  // The new name is given without its extension; the outcome's path has it, "b2.lrc".
  TRenameOutcome outcome = RenameLyricsFile(b_, "b2");
  ASSERT_EQ(outcome.Result, TRenameResult::Renamed);
  rows_.FollowRename(b, outcome.NewPath, store);
  // Only the value changes: lk2 keeps its number and its place, so the order of the links survives
  // a rename.
  EXPECT_EQ(Section(), (TStrings{"MusicFile=" + info_.MusicFile, "fl1=a.lrc", "lk2=b2.lrc",
                                 "lk3=c.lrc", "ul4=e.lrc"}));
  Search();
  EXPECT_EQ(Shown(), (TStrings{"a.lrc+", "c.lrc+", "b2.lrc+", "My Song.lrc-", "e.lrc-"}));
}

namespace {

struct TStoredCheck {
  const char* name;
  const char* file;  // the row whose box the user changes
  bool checked;
  // Without the MusicFile line, which the test checks separately.
  TStrings section;  // the song's section afterwards, read back; "*" any new key's number
  bool shown;        // the row's mark afterwards
  bool searched;     // its mark in the next search
};

// Each kind of row is set and cleared once. Setting the mark a row already has must leave the
// section as it was, order included.
const TStoredCheck kStoredChecks[] = {
    {"unlinked, set", "e.lrc", true, {"fl1=a.lrc", "lk2=b.lrc", "lk3=c.lrc", "lk4=e.lrc"}, true,
     true},
    {"unlinked, cleared", "e.lrc", false, {"fl1=a.lrc", "lk2=b.lrc", "lk3=c.lrc", "ul4=e.lrc"},
     false, false},
    {"linked, set", "b.lrc", true, {"fl1=a.lrc", "lk2=b.lrc", "lk3=c.lrc", "ul4=e.lrc"}, true,
     true},
    {"linked, cleared", "b.lrc", false, {"fl1=a.lrc", "lk3=c.lrc", "ul4=e.lrc", "ul2=b.lrc"},
     false, false},
    {"first link, cleared: stays stored and checked", "a.lrc", false,
     {"fl1=a.lrc", "lk2=b.lrc", "lk3=c.lrc", "ul4=e.lrc"}, true, true},
    {"first link, set", "a.lrc", true, {"fl1=a.lrc", "lk2=b.lrc", "lk3=c.lrc", "ul4=e.lrc"}, true,
     true},
    {"folder file, set", "My Song.lrc", true,
     {"fl1=a.lrc", "lk2=b.lrc", "lk3=c.lrc", "ul4=e.lrc", "lk*=My Song.lrc"}, true, true},
    {"folder file, cleared", "My Song.lrc", false,
     {"fl1=a.lrc", "lk2=b.lrc", "lk3=c.lrc", "ul4=e.lrc"}, false, false},
};

// "lk123456=x" as "lk*=x".
std::string WithoutNumber(const std::string& line) {
  const size_t eq = line.find('=');
  // Lines with another prefix, with no number or already masked pass unchanged, so a new link
  // stored as "fl" would still show up as a mismatch.
  if (eq <= 2 || line.compare(0, 2, "lk") != 0 || line.compare(2, 1, "*") == 0) return line;
  // For "lk123456=My Song.lrc", eq is 8, and "lk", "*" and "=My Song.lrc" are joined.
  return line.substr(0, 2) + "*" + line.substr(eq);
}

}  // namespace

TEST_F(SongLinkStore, CheckTransitionsReadBackFromLinkDb) {
  for (const TStoredCheck& c : kStoredChecks) {
    WriteLinks();
    Search();
    TSongLinkStore store(info_, info_.MusicFile);
    EXPECT_EQ(rows_.ChangeCheck(RowOf(c.file), c.checked, store), c.shown) << c.name;
    TStrings section = Section();
    // Must stop the test here, as front() on an empty vector is undefined.
    ASSERT_FALSE(section.empty()) << c.name;
    EXPECT_EQ(section.front(), "MusicFile=" + info_.MusicFile) << c.name;
    TStrings links;
    // Starts at 1 to skip the MusicFile line. Only the folder file's key is masked; the numbers of
    // the others are compared exactly.
    for (size_t i = 1; i < section.size(); ++i)
      links.push_back(section[i].find("=My Song.lrc") != std::string::npos
                          ? WithoutNumber(section[i])
                          : section[i]);
    EXPECT_EQ(links, c.section) << c.name;
    Search();
    // The row is looked up again because a search after a change can move it.
    EXPECT_EQ(rows_.Rows()[RowOf(c.file)].Checked, c.searched) << c.name;
  }
}
