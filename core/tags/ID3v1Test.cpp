#include "core/tags/ID3v1.h"

#include <gtest/gtest.h>

#include "core/tags/MemoryByteSource.h"
#include "core/tags/TagFixtures.h"

namespace {

// A trailer with "TAG" and the given bytes written at their offsets.
std::string Trailer(std::initializer_list<std::pair<size_t, std::string_view>> fields) {
  std::string t(128, '\0');
  // The view's size is both the length replaced and the length written, so the trailer stays 128
  // bytes long while a field ends inside it.
  t.replace(0, 3, "TAG");
  for (auto [at, bytes] : fields) t.replace(at, bytes.size(), bytes);
  return t;
}

TID3v1 Read(const std::string& file, bool* result = nullptr) {
  TMemoryByteSource source(file);
  TID3v1 tag;
  bool r = tag.ReadTag(source);
  if (result) *result = r;
  return tag;
}

}  // namespace

TEST(ID3v1, AFileShorterThanATrailerGivesFalse) {
  bool result = true;
  TID3v1 tag = Read(std::string(127, 'x'), &result);
  EXPECT_FALSE(result);
  EXPECT_FALSE(tag.Present);
}

TEST(ID3v1, ATrailerWithoutTagIsReadButNotPresent) {
  bool result = false;
  // The 128 bytes can be read, so the result is true, and the fields keep their reset values, 255
  // for the genre.
  TID3v1 tag = Read(std::string(128, 'x'), &result);
  EXPECT_TRUE(result);
  EXPECT_FALSE(tag.Present);
  EXPECT_EQ(tag.Title, "");
  EXPECT_EQ(tag.GenreIndex, 255);
}

TEST(ID3v1, ReadsTheLast128BytesOfTheFile) {
  std::string file = std::string(5000, '\xAA') + Id3v1("Song", "Singer", "Album", "2004", 9);
  TID3v1 tag = Read(file);
  EXPECT_TRUE(tag.Present);
  EXPECT_EQ(tag.Title, "Song");
  EXPECT_EQ(tag.Artist, "Singer");
  EXPECT_EQ(tag.Album, "Album");
  EXPECT_EQ(tag.Year, "2004");
  EXPECT_EQ(tag.Track, 9);
}

TEST(ID3v1, TellsVersion11ByTheBytesBeforeTheGenre) {
  struct {
    std::string_view Bytes125And126;
    uint8_t Version, Track;
  } cases[] = {
      {std::string_view("\0\x07", 2), 2, 7},
      {std::string_view("\0\0", 2), 1, 0},
      {" A", 2, 65},
      {"  ", 1, 0},
  };
  // A zero or blank at 125 marks version 1.1 when 126 differs from it: " A" gives track 65, the
  // code of 'A'.
  for (const auto& c : cases) {
    // A comment of 28 letters; bytes 125 and 126 follow it.
    TID3v1 tag =
        Read(Trailer({{97, std::string(28, 'c')}, {125, c.Bytes125And126}, {127, "\x11"}}));
    SCOPED_TRACE(testing::PrintToString(std::string(c.Bytes125And126)));
    EXPECT_EQ(tag.Version, c.Version);
    EXPECT_EQ(tag.Track, c.Track);
    // Version 1.0 takes all 30 bytes, but the two after the letters are blanks.
    EXPECT_EQ(tag.Comment, std::string(28, 'c'));
    EXPECT_EQ(tag.GenreIndex, 0x11);
  }
}

TEST(ID3v1, ACommentOfVersion10KeepsAll30Bytes) {
  // The text fills bytes 97 to 126, so byte 125 is 'c', neither zero nor blank.
  TID3v1 tag = Read(Trailer({{97, std::string(29, 'c') + "d"}}));
  EXPECT_EQ(tag.Version, 1);
  EXPECT_EQ(tag.Comment, std::string(29, 'c') + "d");
}

TEST(ID3v1, FieldsLoseOnlyTheirTrailingBlanksAndNuls) {
  TID3v1 tag = Read(Trailer({{3, "Hello"},                             // then 25 NULs
                             {33, "  Two    \t "},                     // leading blanks stay
                             {63, std::string_view("ab\0cd", 5)}}));  // inner NUL stays
  EXPECT_EQ(tag.Title, "Hello");
  EXPECT_EQ(tag.Artist, "  Two");
  EXPECT_EQ(tag.Album, std::string("ab\0cd", 5));
}

TEST(ID3v1, AFieldCutInsideADoubleByteCharacterLosesTheHalf) {
  // GBK: "\xB8\xE8" is 歌; "\xB0" alone is the lead byte of a character cut
  // off by the field's end or by the padding after it. No trail byte is 0x20
  // or below, so padding never completes a character.
  std::string songs;  // 14 times 歌
  for (int i = 0; i < 14; ++i) songs += "\xB8\xE8";
  using namespace std::string_literals;
  struct {
    const char* Name;
    std::string Field, Title;
  } cases[] = {
      {"the field's end cuts", songs + "a\xB8", songs + "a"},
      {"NUL padding after the lead byte", "ab\xB0", "ab"},
      {"space padding after the lead byte", "ab\xB0" + std::string(27, ' '), "ab"},
      {"the last byte of the field is a NUL after the lead byte", songs + "\xB0\0"s, songs},
      {"blanks before the cut half go too", "ab \t\xB0", "ab"},
      {"a whole character before the cut half stays", "ab\xB8\xE8\xB0", "ab\xB8\xE8"},
      {"a whole character at the end stays", "ab\xB8\xE8", "ab\xB8\xE8"},
      {"a whole character before space padding stays", "ab\xB8\xE8   ", "ab\xB8\xE8"},
  };
  for (const auto& c : cases) {
    TID3v1 tag = Read(Trailer({{3, c.Field}, {33, "\xE8" "Artist"}}));
    EXPECT_EQ(tag.Title, c.Title) << c.Name;
    EXPECT_EQ(tag.Artist, "\xE8" "Artist") << c.Name;
  }
}
