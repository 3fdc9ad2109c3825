#include "core/tags/SongTags.h"

#include <gtest/gtest.h>

#include "core/tags/MemoryByteSource.h"
#include "core/tags/TagFixtures.h"

namespace {

// GBK: 歌手甲, 情歌.
constexpr std::string_view Singer = "\xB8\xE8\xCA\xD6\xBC\xD7";
constexpr std::string_view Love = "\xC7\xE9\xB8\xE8";

// The extension has no tag reader and there is no source, so the name alone decides.
TSongTags FromName(std::string_view baseName) { return IdentifySong(".ogg", baseName, nullptr); }

// The default name splits into Name Artist and Name Title, which no tag built here holds, so a
// result shows where it came from.
TSongTags FromFile(std::string_view ext, const std::string& file,
                   std::string_view baseName = "Name Artist - Name Title") {
  TMemoryByteSource source(file);
  return IdentifySong(ext, baseName, &source);
}

// Encoding byte 0 marks the text as ISO-8859-1 in ID3v2.
TId3Frame Latin(std::string id, std::string_view text) {
  return {std::move(id), TextData(0, text)};
}

// Longer than the 128-byte ID3v1 trailer and free of both tag marks, so alone it counts as an
// untagged song.
const std::string Audio(300, '\x55');

}  // namespace

TEST(SongTags, SplitsAFileNameAtItsFirstSeparator) {
  struct {
    std::string_view Name, Artist, Title;
  } cases[] = {
      // a: something follows " - "
      {"Artist - Title", "Artist", "Title"},
      {"A - B - C", "A", "B - C"},
      {" - Title", "", "Title"},
      {"  Artist  -   Title  ", "Artist", "Title"},
      // b1: the name ends with " - " and has no hyphen before it
      {"Title - ", "", "Title"},
      // b2: ... and a bare hyphen before it
      {"A-B - ", "A", "B -"},
      // c: no hyphen at all: the name as it stands
      {" Title ", "", " Title "},
      // d: the only hyphen ends the name
      {"Title-", "", "Title"},
      // e: a bare hyphen with something after it
      {"Artist-Title", "Artist", "Title"},
      {"-Title", "", "Title"},
      {"A-B-C", "A", "B-C"},
      {"Band-1", "Band", "1"},  // one character after the hyphen is not its end
      // f: a bare hyphen with only blanks after it
      {"Title-  ", "", "Title"},
  };
  for (const auto& c : cases) {
    TSongTags tags = FromName(c.Name);
    EXPECT_EQ(tags.Artist, c.Artist) << "[" << c.Name << "]";
    EXPECT_EQ(tags.Title, c.Title) << "[" << c.Name << "]";
  }
}

TEST(SongTags, SplitsAChineseFileName) {
  TSongTags tags = FromName(std::string(Singer) + " - " + std::string(Love));
  EXPECT_EQ(tags.Artist, Singer);
  EXPECT_EQ(tags.Title, Love);
}

TEST(SongTags, ANameThatSplitsIntoNothingIsItsOwnTitle) {
  // The names take three branches: "-" ends in its hyphen, " - " ends in its separator, and "  -
  // " has one blank after it. All leave the title empty, so the untrimmed name is put back.
  for (std::string_view name : {"-", " - ", "  -  "}) {
    TSongTags tags = FromName(name);
    EXPECT_EQ(tags.Artist, "") << "[" << name << "]";
    EXPECT_EQ(tags.Title, name) << "[" << name << "]";
  }
}

TEST(SongTags, TakesAFullId3v2TagAndLeavesTheTrailerUnread) {
  std::string file = Id3v2(3, 0,
                           {Latin("TPE1", "V2 artist"), Latin("TIT2", "V2 title"),
                            Latin("TALB", "V2 album")}) +
                     Audio + Id3v1("V1 title", "V1 artist", "V1 album", "1999");
  TSongTags tags = FromFile(".mp3", file);
  EXPECT_EQ(tags.Artist, "V2 artist");
  EXPECT_EQ(tags.Title, "V2 title");
  EXPECT_EQ(tags.Album, "V2 album");
  EXPECT_EQ(tags.Year, "");  // the trailer's year is not looked at
}

// The missing artist alone makes ReadMp3 go on to the trailer, which then fills album and year as
// well.
TEST(SongTags, FillsWhatId3v2LacksFromTheTrailer) {
  std::string file = Id3v2(3, 0, {Latin("TIT2", "V2 title")}) + Audio +
                     Id3v1("V1 title", "V1 artist", "V1 album", "1999");
  TSongTags tags = FromFile(".mp3", file);
  EXPECT_EQ(tags.Artist, "V1 artist");
  EXPECT_EQ(tags.Title, "V2 title");
  EXPECT_EQ(tags.Album, "V1 album");
  EXPECT_EQ(tags.Year, "1999");
}

TEST(SongTags, ATitleWithoutAnyArtistKeepsTheArtistEmpty) {
  std::string file = Id3v2(3, 0, {Latin("TIT2", "V2 title")}) + Audio + Id3v1("", "");
  TSongTags tags = FromFile(".mp3", file);
  // One tag value is enough to keep the file name out, so Name Artist is not used.
  EXPECT_EQ(tags.Artist, "");
  EXPECT_EQ(tags.Title, "V2 title");
}

TEST(SongTags, AnArtistWithoutTitleTakesTheWholeNameAsTitle) {
  std::string file = Id3v2(3, 0, {Latin("TPE1", "V2 artist")}) + Audio;
  TSongTags tags = FromFile(".mp3", file, " Name Artist - Name Title");
  EXPECT_EQ(tags.Artist, "V2 artist");
  // The leading blank survives because this path copies the name without trimming or splitting it.
  EXPECT_EQ(tags.Title, " Name Artist - Name Title");
}

TEST(SongTags, AnUntaggedFileIsNamedByItsFileName) {
  TSongTags tags = FromFile(".mp3", Audio);
  EXPECT_EQ(tags.Artist, "Name Artist");
  EXPECT_EQ(tags.Title, "Name Title");
  EXPECT_EQ(FromFile(".mp3", Audio, std::string(Singer) + " - " + std::string(Love)).Title, Love);
}

TEST(SongTags, TakesTheTrailerAloneWhenThereIsNoId3v2Tag) {
  TSongTags tags = FromFile(".mp3", Audio + Id3v1(Love, Singer, "", "2004"));
  EXPECT_EQ(tags.Artist, Singer);
  EXPECT_EQ(tags.Title, Love);
  EXPECT_EQ(tags.Year, "2004");
}

TEST(SongTags, CleansTagValuesAtTheirFirstNulThenTrims) {
  // The length is given because a plain literal would stop at the NUL: 2 + 8 + 1 + 1 + 4 = 16. The
  // cut comes before the trim, or the blank in front of the NUL would stay.
  std::string title("  V1 title \0junk", 16);
  TSongTags tags = FromFile(".mp3", Audio + Id3v1(title, "  \t  "));
  EXPECT_EQ(tags.Title, "V1 title");
  EXPECT_EQ(tags.Artist, "");  // blanks only
}

// "\xB0" is a lead byte without its trail byte; no trail byte is a NUL.
TEST(SongTags, NoTagTextHoldsANulOrACutCharacter) {
  using namespace std::string_literals;
  struct {
    const char* Name;
    std::string File, Artist, Title;
  } cases[] = {
      {"a trailer title cut inside a character", Audio + Id3v1("ab\xB0", "artist"), "artist",
       "ab"},
      {"a trailer title with a NUL after a lead byte", Audio + Id3v1("ab\xB0\0cd"s, "artist"),
       "artist", "ab"},
      {"blanks before the cut character", Audio + Id3v1("ab \xB0\0cd"s, "artist"), "artist",
       "ab"},
      {"a trailer title ending in a whole character",
       Audio + Id3v1("ab"s + std::string(Love), "artist"), "artist", "ab" + std::string(Love)},
      {"an ID3v2 title with a NUL after a lead byte",
       Id3v2(3, 0, {Latin("TPE1", "artist"), Latin("TIT2", "ab\xB0\0cd"s)}) + Audio, "artist",
       "ab"},
  };
  for (const auto& c : cases) {
    TSongTags tags = FromFile(".mp3", c.File);
    EXPECT_EQ(tags.Artist, c.Artist) << c.Name;
    EXPECT_EQ(tags.Title, c.Title) << c.Name;
  }
}

TEST(SongTags, ReadsTheTextsOfAWmaFileAsGbk) {
  std::vector<TAsfObject> objects = AsfStereoSong();
  // The same characters as Love and Singer, here in UTF-16; the blanks round the author must go.
  objects.push_back(AsfContentDescription(u"\u60C5\u6B4C", u" \u6B4C\u624B\u7532 "));
  objects.push_back(AsfExtendedContent(
      {AsfString(u"WM/AlbumTitle", u"Album"), AsfString(u"WM/Year", u"2004")}));
  TSongTags tags = FromFile(".wma", Asf(objects));
  EXPECT_EQ(tags.Title, Love);
  EXPECT_EQ(tags.Artist, Singer);
  EXPECT_EQ(tags.Album, "Album");
  EXPECT_EQ(tags.Year, "2004");
}

TEST(SongTags, OnlyMp3AndWmaFilesHaveTheirTagsRead) {
  std::string mp3 = Id3v2(3, 0, {Latin("TPE1", "Tag artist"), Latin("TIT2", "Tag title")});
  EXPECT_EQ(FromFile(".ogg", mp3).Title, "Name Title");
  EXPECT_EQ(FromFile(".MP3", mp3).Title, "Name Title");  // the caller lower-cases
  // The extension picks the reader, not the content: an ID3 tag under .wma yields nothing, nor
  // does an ASF header under .mp3.
  EXPECT_EQ(FromFile(".wma", mp3).Title, "Name Title");
  EXPECT_EQ(FromFile(".mp3", Asf(AsfStereoSong())).Title, "Name Title");
}

TEST(SongTags, AFileThatCouldNotBeOpenedIsNamedByItsFileName) {
  TSongTags tags = IdentifySong(".mp3", "Artist - Title", nullptr);
  EXPECT_EQ(tags.Artist, "Artist");
  EXPECT_EQ(tags.Title, "Title");
}

TEST(SongTags, CraftedHeadersThatNameNothingLeaveTheSongToItsFileName) {
  std::vector<TAsfObject> wma = AsfStereoSong();
  // With the two real objects the header then states 65537, a count that no longer fits in 16
  // bits.
  wma.insert(wma.end(), 65535, AsfEmptyObject());
  struct {
    std::string_view Ext;
    std::string File;
  } cases[] = {{".mp3", Id3v2EmptyFrames(3, 16 << 20) + Audio},
               {".mp3", Id3v2EmptyFrames(4, 16 << 20) + Audio},
               {".wma", Asf(wma) + Audio}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Ext);
    TSongTags tags = FromFile(c.Ext, c.File);
    EXPECT_EQ(tags.Artist, "Name Artist");
    EXPECT_EQ(tags.Title, "Name Title");
    EXPECT_EQ(tags.Album, "");
    EXPECT_EQ(tags.Year, "");
  }
}
