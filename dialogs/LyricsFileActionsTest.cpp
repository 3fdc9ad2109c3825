/*
 * Runs the delete and rename functions on real files in a temporary folder and checks both the
 * returned result and what is on the disk afterwards. Most paths go through a subfolder with a GBK
 * name, so multi-byte names are exercised along the way. Refusals are checked together with the
 * file still being there.
 */
#include "dialogs/LyricsFileActions.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "tools/testsupport/TempFolder.h"

namespace {

bool Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

class LyricsFileActions : public testing::Test {
 protected:
  // A lyrics file under a folder with a GBK name (歌词).
  std::string Lrc(const std::string& name, const std::string& text = "[00:01.00]x") {
    EXPECT_TRUE(folder_.Write("\xB8\xE8\xB4\xCA\\" + name, text));
    return folder_ / ("\xB8\xE8\xB4\xCA\\" + name);
  }
  TTempFolder folder_;
};

}  // namespace

TEST_F(LyricsFileActions, DeletesAnExistingLyricsFile) {
  // The upper-case extension shows that letter case does not matter.
  const std::string a = Lrc("a.LRC");
  EXPECT_EQ(DeleteLyricsFile(a), TDeleteResult::Deleted);
  EXPECT_FALSE(Exists(a));
}

TEST_F(LyricsFileActions, DeletesNothingButARegularLyricsFile) {
  const std::string text = Lrc("song.mp3");
  // A folder whose name ends in .lrc passes the extension check, so only its attributes can rule
  // it out.
  const std::string folder = folder_ / "x.lrc";
  CreateDirectoryA(folder.c_str(), nullptr);
  EXPECT_EQ(DeleteLyricsFile(text), TDeleteResult::NotLyricsFile);
  EXPECT_EQ(DeleteLyricsFile(folder), TDeleteResult::NotLyricsFile);
  EXPECT_EQ(DeleteLyricsFile(folder_ / "missing.lrc"), TDeleteResult::NotLyricsFile);
  EXPECT_TRUE(Exists(text));
  EXPECT_TRUE(Exists(folder));
}

TEST_F(LyricsFileActions, AFailedDeleteLeavesTheFile) {
  const std::string a = Lrc("a.lrc");
  // A read-only file still counts as a lyrics file, but Windows refuses to delete it, which gives
  // Failed and not NotLyricsFile.
  ASSERT_TRUE(SetFileAttributesA(a.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(DeleteLyricsFile(a), TDeleteResult::Failed);
  EXPECT_TRUE(Exists(a));
  // Makes the file deletable again for the clean-up of the folder.
  SetFileAttributesA(a.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(LyricsFileActions, RenamesInItsFolderKeepingTheExtension) {
  const std::string a = Lrc("Singer - Song.Lrc", "bytes");
  TRenameOutcome outcome = RenameLyricsFile(a, "\xB8\xE8 b");
  EXPECT_EQ(outcome.Result, TRenameResult::Renamed);
  // The new name was given without an extension; .Lrc is carried over in its own letter case.
  EXPECT_EQ(outcome.NewPath, folder_ / "\xB8\xE8\xB4\xCA\\\xB8\xE8 b.Lrc");
  EXPECT_FALSE(Exists(a));
  EXPECT_EQ(folder_.Read("\xB8\xE8\xB4\xCA\\\xB8\xE8 b.Lrc"), "bytes");
}

TEST_F(LyricsFileActions, ALetterCaseChangeIsARename) {
  const std::string a = Lrc("song.lrc");
  // The target already exists as the file itself, which must not be reported as Exists.
  TRenameOutcome outcome = RenameLyricsFile(a, "Song");
  EXPECT_EQ(outcome.Result, TRenameResult::Renamed);
  EXPECT_TRUE(Exists(outcome.NewPath));
}

TEST_F(LyricsFileActions, NeverRenamesOntoAnExistingName) {
  const std::string a = Lrc("a.lrc", "first");
  const std::string b = Lrc("b.lrc", "second");
  // Windows ignores letter case in file names, so B.lrc meets b.lrc. The contents read below prove
  // that neither file was replaced.
  TRenameOutcome outcome = RenameLyricsFile(a, "B");
  EXPECT_EQ(outcome.Result, TRenameResult::Exists);
  EXPECT_EQ(outcome.NewPath, "");
  EXPECT_EQ(folder_.Read("\xB8\xE8\xB4\xCA\\a.lrc"), "first");
  EXPECT_EQ(folder_.Read("\xB8\xE8\xB4\xCA\\b.lrc"), "second");
}

TEST_F(LyricsFileActions, RefusedNamesLeaveTheFileAsItWas) {
  const std::string a = Lrc("a.lrc");
  // One name for each reason to refuse. The name with a backslash would otherwise lead out of the
  // folder.
  const struct {
    std::string name;
    TNameCheck check;
  } refused[] = {
      {"", TNameCheck::Empty},
      {"..", TNameCheck::DotName},
      {"..\\up", TNameCheck::ReservedChar},
      {"con", TNameCheck::DeviceName},
      {std::string(300, 'n'), TNameCheck::TooLong},
  };
  for (const auto& r : refused) {
    TRenameOutcome outcome = RenameLyricsFile(a, r.name);
    EXPECT_EQ(outcome.Result, TRenameResult::Refused) << r.name;
    EXPECT_EQ(outcome.Check, r.check) << r.name;
    EXPECT_TRUE(Exists(a)) << r.name;
  }
}

TEST_F(LyricsFileActions, RenamesNothingButARegularLyricsFile) {
  const std::string text = Lrc("a.txt");
  EXPECT_EQ(RenameLyricsFile(text, "b").Result, TRenameResult::NotLyricsFile);
  // A missing file gives the same result as a wrong extension, since both fail in IsLyricsFile.
  EXPECT_EQ(RenameLyricsFile(folder_ / "gone.lrc", "b").Result, TRenameResult::NotLyricsFile);
  EXPECT_TRUE(Exists(text));
}
