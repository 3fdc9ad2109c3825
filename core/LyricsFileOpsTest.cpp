/*
 * Exercises the file operations of TLyricsInfo on a real song.lrc in a temporary folder. The
 * fixture points the global LyricsInfo at its own object; each test writes the file, calls the
 * operations and looks at the object's fields or at the bytes on disk. Save tests also list the
 * folder where a leftover file would matter.
 */
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/LyricsInfo.h"
#include "tools/testsupport/TempFolder.h"

namespace {

// A state object of our own for each test, reached through LyricsInfo as
// everywhere else; the track is 200 s long (a media-player host's push).
class LyricsFileOps : public testing::Test {
 protected:
  LyricsFileOps() {
    // The old pointer is kept before it is replaced, so that the destructor can restore it.
    saved_ = LyricsInfo;
    LyricsInfo = &info_;
    info_.PlayerKind = 2;
    // Milliseconds: LoadLyrics gets 200 s from this, which puts the end marker at (200 + 1) * 1000
    // = 201000.
    info_.HostLength = 200000;
    info_.LyricsFile = folder_ / "song.lrc";
  }
  // The body runs before the members are destroyed, so the global never points to a dead info_.
  ~LyricsFileOps() override { LyricsInfo = saved_; }

  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const TLyricsList& l : info_.LyricsLines) texts.push_back(l.Text);
    return texts;
  }
  // Names in the folder, to see that no temporary file was left behind.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    WIN32_FIND_DATAA fd;
    HANDLE find = FindFirstFileA((folder_ / "*").c_str(), &fd);
    if (find == INVALID_HANDLE_VALUE) return names;
    // FindFirstFileA has already delivered an entry, so the loop handles it before asking for the
    // next.
    do {
      // Passes over "." and "..", and with them any other name that begins with a dot.
      if (fd.cFileName[0] != '.') names.push_back(fd.cFileName);
    } while (FindNextFileA(find, &fd));
    FindClose(find);
    return names;
  }

  TTempFolder folder_;
  TLyricsInfo info_;
  TLyricsInfo* saved_ = nullptr;
};

}  // namespace

TEST_F(LyricsFileOps, LoadLyricsAddsTheSortedLinesAndTheEndMarker) {
  ASSERT_TRUE(
      folder_.Write("song.lrc", "[ti:Song]\r\n[by:Maker]\r\n[00:20.00]second\r\n[00:10.00]first"));
  info_.LoadLyrics();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"first", "second", "  "}));
  EXPECT_EQ(info_.LyricsLines[2].Time, 201000);
  EXPECT_EQ(info_.LyricsMaker, "Maker");
  EXPECT_EQ(info_.MaxLineLength, 8);  // " second "

  info_.TagArtist = "Singer";
  info_.TagTitle = "Song";
  // Called after LoadLyrics, which supplies the maker for the title. The title has 21 characters,
  // 23 with its spaces, and exceeds the 8 found before.
  info_.AddTitleLines();
  EXPECT_EQ(Texts(),
            (std::vector<std::string>{"Singer - Song - Maker", "  ", "first", "second", "  "}));
  EXPECT_EQ(info_.MaxLineLength, 23);
}

TEST_F(LyricsFileOps, AUtf8FileWithAMarkLoadsAsGbkText) {
  // [ti:歌词] and [00:01.00]歌词 in UTF-8 after the mark
  ASSERT_TRUE(folder_.Write("song.lrc",
                            "\xEF\xBB\xBF[ti:\xE6\xAD\x8C\xE8\xAF\x8D]\r\n"
                            "[00:01.00]\xE6\xAD\x8C\xE8\xAF\x8D\r\n"));
  info_.LoadLyrics();
  // The file's bytes are escaped, but this literal matches only if the compiler stores narrow
  // strings as GBK.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"歌词", "  "}));
  info_.ReadLyricsTags();
  EXPECT_EQ(info_.LrcTitle, "歌词");
}

TEST_F(LyricsFileOps, AMissingFileChangesNothingButTheTags) {
  info_.LyricsMaker = "kept";
  info_.LrcTitle = "old";
  info_.TimeOffset = 100;
  info_.LoadLyrics();
  // The tags are cleared before the file is read, so the old title goes even though the read
  // fails. LoadLyrics returns first and keeps the maker.
  info_.ReadLyricsTags();
  EXPECT_TRUE(info_.LyricsLines.empty());
  EXPECT_EQ(info_.LyricsMaker, "kept");
  EXPECT_EQ(info_.LrcTitle, "");
  EXPECT_FALSE(info_.SaveLyricsOffset());
  // A failed save must not create the file.
  EXPECT_EQ(GetFileAttributesA(info_.LyricsFile.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(LyricsFileOps, ReadLyricsTagsFillsTheFiveTags) {
  ASSERT_TRUE(folder_.Write("song.lrc", "[ti:T]\n[ar:A]\n[al:B]\n[year:2004]\n[by:M]\n"));
  info_.ReadLyricsTags();
  EXPECT_EQ(info_.LrcTitle, "T");
  EXPECT_EQ(info_.LrcArtist, "A");
  EXPECT_EQ(info_.LrcAlbum, "B");
  EXPECT_EQ(info_.LrcYear, "2004");
  EXPECT_EQ(info_.LrcBy, "M");
}

TEST_F(LyricsFileOps, SaveLyricsOffsetRewritesTheFileInPlace) {
  // In the UTF-16 row "\0007" is a NUL followed by the digit 7: an octal escape takes at most
  // three digits, and "\07" would be a single control character. The length 34 is the mark and
  // sixteen two-byte units.
  struct {
    const char* name;
    std::string before;
    int32_t shift;
    std::string after;
  } cases[] = {
      {"offset line", "[ti:a]\r\n[offset:200]\r\n[00:01.00]x", -500,
       "[ti:a]\r\n[Offset:-300]\r\n[00:01.00]x\r\n"},
      {"empty file", "", 300, "[Offset:300]\r\n"},
      {"one line", "[00:01.00]x", 300, "[00:01.00]x\r\n[Offset:300]\r\n"},
      {"utf-16 file", std::string("\xFF\xFE[\0]\0", 6), 7,
       std::string("\xFF\xFE[\0]\0\r\0\n\0[\0O\0f\0f\0s\0e\0t\0:\0007\0]\0\r\0\n\0", 34)},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(folder_.Write("song.lrc", c.before));
    // No lyrics are loaded first: the save takes the old offset from the file, not from the
    // object.
    info_.TimeOffset = c.shift;
    EXPECT_TRUE(info_.SaveLyricsOffset()) << c.name;
    EXPECT_EQ(folder_.Read("song.lrc"), c.after) << c.name;
    EXPECT_EQ(Names(), std::vector<std::string>{"song.lrc"}) << c.name;
  }
}

TEST_F(LyricsFileOps, TheSavedShiftSurvivesAReload) {
  ASSERT_TRUE(folder_.Write("song.lrc", "[offset:100]\r\n[00:02.00]x\r\n[offset:300]\r\n"));
  info_.LoadLyrics();
  EXPECT_EQ(info_.LyricsLines[0].Time, 1700);
  info_.TimeOffset = 200;
  ASSERT_TRUE(info_.SaveLyricsOffset());
  // LoadLyrics appends, so the lines of the first load would otherwise stay among the new ones.
  info_.LyricsLines.clear();
  info_.LoadLyrics();
  // 300 + 200 = 500 is now in the file, and 2000 - 500 = 1500.
  EXPECT_EQ(info_.LyricsLines[0].Time, 1500);
}

TEST_F(LyricsFileOps, AFileThatIsNotTextIsLeftAsItWasAndTheSaveFails) {
  // UTF-16 without its mark, as "[ti:Old]" and a line end.
  const std::string before("[\0t\0i\0:\0O\0l\0d\0]\0\r\0\n\0", 20);
  ASSERT_TRUE(folder_.Write("song.lrc", before));
  info_.TimeOffset = 200;
  EXPECT_FALSE(info_.SaveLyricsOffset());
  EXPECT_EQ(folder_.Read("song.lrc"), before);
  EXPECT_EQ(Names(), std::vector<std::string>{"song.lrc"});
}

TEST_F(LyricsFileOps, AReadOnlyFileIsLeftAsItWasAndTheSaveFails) {
  const std::string before = "[offset:100]\r\n[00:02.00]x";
  ASSERT_TRUE(folder_.Write("song.lrc", before));
  // The file can still be read, so the save fails only when it comes to replacing the content.
  SetFileAttributesA(info_.LyricsFile.c_str(), FILE_ATTRIBUTE_READONLY);
  info_.TimeOffset = 200;
  EXPECT_FALSE(info_.SaveLyricsOffset());
  EXPECT_EQ(folder_.Read("song.lrc"), before);
  EXPECT_EQ(Names(), std::vector<std::string>{"song.lrc"});
  // Windows does not delete a read-only file, so the attribute comes off to let the file be
  // removed.
  SetFileAttributesA(info_.LyricsFile.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(LyricsFileOps, AHiddenFileStaysHiddenAfterTheSave) {
  ASSERT_TRUE(folder_.Write("song.lrc", "[00:02.00]x"));
  SetFileAttributesA(info_.LyricsFile.c_str(), FILE_ATTRIBUTE_HIDDEN);
  info_.TimeOffset = 200;
  ASSERT_TRUE(info_.SaveLyricsOffset());
  // Tests the one bit, since the file may carry other attributes as well.
  EXPECT_TRUE(GetFileAttributesA(info_.LyricsFile.c_str()) & FILE_ATTRIBUTE_HIDDEN);
  EXPECT_EQ(folder_.Read("song.lrc"), "[00:02.00]x\r\n[Offset:200]\r\n");
}
