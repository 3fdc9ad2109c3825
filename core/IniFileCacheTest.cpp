// The parsed copies of INI files: read once and again when the file's date or
// size changed, our own changes written to the file at once and read back as
// the profile functions read them, every other line left as it was, and the
// files the model does not read handled by the profile functions.
#include "core/IniFileCache.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/IniFiles.h"
#include "core/IniSections.h"
#include "tools/testsupport/TempFolder.h"

namespace {

using TStrings = std::vector<std::string>;

FILETIME WriteTime(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
  return data.ftLastWriteTime;
}

void SetWriteTime(const std::string& path, FILETIME time) {
  HANDLE h = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                         nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  SetFileTime(h, nullptr, nullptr, &time);
  CloseHandle(h);
}

class IniFileCache : public testing::Test {
 protected:
  std::string File(const std::string& text) {
    EXPECT_TRUE(folder_.Write(name_, text));
    return folder_ / name_;
  }
  std::string Bytes() const { return folder_.Read(name_); }
  // What the profile functions read from the file now, section by section.
  TStrings ProfileReads(const std::string& file) const {
    TStrings lines;
    for (const std::string& s : IniSectionNames(file))
      for (const std::string& k : IniSectionKeys(file, s))
        lines.push_back(s + "/" + k + "=" + IniReadString(file, s, k, "?"));
    return lines;
  }
  TStrings CacheReads(const std::string& file) const {
    TStrings lines;
    const TIniReader reader(file);
    for (const std::string& s : reader.SectionNames())
      for (const auto& [k, v] : reader.SectionValues(s)) lines.push_back(s + "/" + k + "=" + v);
    return lines;
  }

  TTempFolder folder_;
  std::string name_ = "Link.db";
};

}  // namespace

TEST_F(IniFileCache, ReadsTheFileAgainOnlyWhenItsDateOrSizeChanged) {
  const std::string file = File("[a]\r\nk=1\r\n");
  EXPECT_EQ(TIniReader(file).ReadString("a", "k", ""), "1");
  // Other bytes of the same size with the old date: the copy answers.
  const FILETIME time = WriteTime(file);
  File("[a]\r\nk=2\r\n");
  SetWriteTime(file, time);
  EXPECT_EQ(TIniReader(file).ReadString("a", "k", ""), "1");
  // A new date, or a new size: read again.
  FILETIME later = time;
  later.dwLowDateTime += 10000000;  // a second on
  if (later.dwLowDateTime < time.dwLowDateTime) ++later.dwHighDateTime;
  SetWriteTime(file, later);
  EXPECT_EQ(TIniReader(file).ReadString("a", "k", ""), "2");
  File("[a]\r\nk=three\r\n");
  SetWriteTime(file, later);
  EXPECT_EQ(TIniReader(file).ReadString("a", "k", ""), "three");
}

TEST_F(IniFileCache, ChangesGoToTheFileAtOnceAndLeaveEveryOtherLineAsItWas) {
  const std::string file =
      File("; kept\r\n[Song1]\r\n  MusicFile = C:\\a.mp3 \r\nfl1=C:\\a.lrc\r\n\r\n[Other]\tx\r\nk=v\r\n");
  ASSERT_EQ(CacheReads(file).size(), 3u);  // read once before the changes
  EXPECT_TRUE(CachedIniWriteString(file, "song1", "lk2", "C:\\b.lrc"));
  EXPECT_EQ(Bytes(),
            "; kept\r\n[Song1]\r\n  MusicFile = C:\\a.mp3 \r\nfl1=C:\\a.lrc\r\nlk2=C:\\b.lrc\r\n\r\n"
            "[Other]\tx\r\nk=v\r\n");
  EXPECT_TRUE(CachedIniMoveKey(file, "Song1", "fl1", "lk1", "C:\\a.lrc"));
  CachedIniDeleteKey(file, "SONG1", "lk2");
  EXPECT_TRUE(CachedIniWriteString(file, "New", "MusicFile", "C:\\n.mp3"));
  EXPECT_EQ(Bytes(),
            "; kept\r\n[Song1]\r\n  MusicFile = C:\\a.mp3 \r\nlk1=C:\\a.lrc\r\n\r\n"
            "[Other]\tx\r\nk=v\r\n[New]\r\nMusicFile=C:\\n.mp3\r\n");
  EXPECT_EQ(CacheReads(file), ProfileReads(file));
  EXPECT_EQ(CacheReads(file), (TStrings{"Song1/MusicFile=C:\\a.mp3", "Song1/lk1=C:\\a.lrc",
                                        "Other/k=v", "New/MusicFile=C:\\n.mp3"}));
}

TEST_F(IniFileCache, AReaderKeepsTheFileAsItWasWhenItWasMade) {
  const std::string file = File("[a]\r\nk=1\r\n");
  const TIniReader before(file);
  ASSERT_EQ(before.ReadString("a", "k", ""), "1");
  EXPECT_TRUE(CachedIniWriteString(file, "a", "k", "2"));
  EXPECT_EQ(before.ReadString("a", "k", ""), "1");
  EXPECT_EQ(TIniReader(file).ReadString("a", "k", ""), "2");
}

TEST_F(IniFileCache, FilesTheModelDoesNotReadGoThroughTheProfileFunctions) {
  const std::string texts[] = {
      std::string("\xFF\xFE[\0a\0]\0\r\0\n\0k\0=\0v\0\r\0\n\0", 24),  // UTF-16LE with its mark
      std::string("[a]\r\nk=v\r\nj=x\0y\r\n", 17),                    // a NUL byte
  };
  for (const std::string& text : texts) {
    const std::string file = File(text);
    EXPECT_EQ(TIniReader(file).SectionKeys("a"), IniSectionKeys(file, "a"));
    EXPECT_EQ(TIniReader(file).ReadString("a", "k", "?"), "v");
    EXPECT_TRUE(CachedIniWriteString(file, "a", "n", "w"));
    EXPECT_EQ(TIniReader(file).ReadString("a", "n", "?"), "w");
    EXPECT_EQ(IniReadString(file, "a", "n", "?"), "w");
    EXPECT_EQ(CacheReads(file), ProfileReads(file));
    name_ += "x";
  }
}

// (What the profile functions then do with it is theirs: Wine writes it for
// an administrator.)
TEST_F(IniFileCache, OurOwnEditLeavesAReadOnlyFileByteForByte) {
  const std::string text = "[a]\r\nk=1\r\n";
  const std::string file = File(text);
  ASSERT_EQ(TIniReader(file).ReadString("a", "k", ""), "1");
  SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY);
  EXPECT_FALSE(CachedIniMoveKey(file, "a", "k", "j", "1"));
  EXPECT_EQ(Bytes(), text);
  EXPECT_EQ(TIniReader(file).ReadString("a", "k", ""), "1");
  SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(IniFileCache, AMissingFileReadsEmptyAndTheFirstWriteMakesIt) {
  const std::string file = folder_ / name_;
  EXPECT_EQ(TIniReader(file).SectionNames(), TStrings{});
  EXPECT_EQ(TIniReader(file).ReadString("a", "k", "d"), "d");
  EXPECT_TRUE(CachedIniWriteString(file, "a", "k", "v"));
  EXPECT_EQ(TIniReader(file).ReadString("a", "k", ""), "v");
  EXPECT_EQ(TIniReader("").SectionNames(), TStrings{});
}
