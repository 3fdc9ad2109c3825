/*
 * Builds ASF headers in memory with the fixtures, runs ReadInfo over them and checks the resulting
 * fields. Song puts a plausible stereo stream in front of the objects under test, so the texts are
 * not held back by the stream check; tests of that check assemble their own header with Asf. Many
 * cases place a good object or descriptor behind an odd one, which shows whether reading went on
 * from the right byte. The returned flag and Valid are checked separately, since an undamaged
 * source may still yield no texts.
 */
#include "core/tags/WmaInfo.h"

#include <gtest/gtest.h>

#include "core/tags/MemoryByteSource.h"
#include "core/tags/TagFixtures.h"

namespace {

// Pass result where the test must tell damage from a header that is merely not accepted.
TWMAfile Read(const std::string& file, bool* result = nullptr) {
  TMemoryByteSource source(file);
  TWMAfile wma;
  bool r = wma.ReadInfo(source);
  if (result) *result = r;
  return wma;
}

// A stereo song's header with the given objects after its properties.
std::string Song(std::vector<TAsfObject> objects) {
  std::vector<TAsfObject> all = AsfStereoSong();
  // The order given is the order walked, which matters where two objects set the same text.
  all.insert(all.end(), objects.begin(), objects.end());
  return Asf(all);
}

// Least significant byte first, as the reader expects: 7 becomes 07 00 00 00.
std::string Number32(uint32_t v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
          static_cast<char>(v >> 24)};
}

// The data object and some packets after the header, as in a real file.
const std::string Packets(256, '\x82');

}  // namespace

TEST(WmaInfo, ReadsTitleAndAuthorFromTheContentDescription) {
  bool result = false;
  // The rights notice sits between author and description, so a correct Comment also shows that it
  // was passed over.
  TWMAfile wma = Read(Song({AsfContentDescription(u"Title", u"Artist", u"Rights", u"About")}) +
                          Packets,
                      &result);
  EXPECT_TRUE(result);
  EXPECT_TRUE(wma.Valid);
  EXPECT_EQ(wma.Title, u"Title");
  EXPECT_EQ(wma.Artist, u"Artist");
  EXPECT_EQ(wma.Comment, u"About");
  EXPECT_EQ(wma.Album, u"");
  EXPECT_EQ(wma.Year, u"");
}

// The padded " WM/Year " also covers blanks around a name.
TEST(WmaInfo, MatchesDescriptorNamesWithoutRegardToCase) {
  TWMAfile wma = Read(Song({AsfExtendedContent({AsfString(u"wm/AlbumTitle", u"Album"),
                                                AsfString(u" WM/Year ", u"2004"),
                                                AsfString(u"WM/Genre", u"Pop"),
                                                AsfString(u"WM/TRACK", u"7")})}));
  EXPECT_EQ(wma.Album, u"Album");
  EXPECT_EQ(wma.Year, u"2004");
  EXPECT_EQ(wma.Genre, u"Pop");
  EXPECT_EQ(wma.Track, 7);
}

// A type 3 value is not taken, so Track stays 0. The two strings behind it are found only when
// exactly its four bytes are skipped.
TEST(WmaInfo, PassesOverANumericDescriptorByItsLength) {
  TWMAfile wma = Read(Song({AsfExtendedContent({{u"WM/TRACK", 3, Number32(7)},
                                                AsfString(u"WM/AlbumTitle", u"Album"),
                                                AsfString(u"WM/Title", u"Title")})}));
  EXPECT_EQ(wma.Track, 0);
  EXPECT_EQ(wma.Album, u"Album");
  EXPECT_EQ(wma.Title, u"Title");
}

// Replacement works per text: the second object names no author, so the first one's artist
// survives.
TEST(WmaInfo, TheLaterObjectWins) {
  TWMAfile wma = Read(Song({AsfContentDescription(u"Old title", u"Old artist"),
                            AsfExtendedContent({AsfString(u"WM/Title", u"New title")})}));
  EXPECT_EQ(wma.Title, u"New title");
  EXPECT_EQ(wma.Artist, u"Old artist");
}

TEST(WmaInfo, KeepsThe250FirstUnitsOfAString) {
  // With its NUL unit the title takes 602 bytes, of which 500 are read and 102 skipped.
  TWMAfile wma = Read(Song({AsfContentDescription(std::u16string(300, u'x'), u"Artist")}));
  EXPECT_EQ(wma.Title, std::u16string(TWMAfile::TextLimit, u'x'));
  EXPECT_EQ(wma.Artist, u"Artist");  // read after the passed-over rest of the title
}

TEST(WmaInfo, TrimsBlanksAndEndsAtTheFirstNul) {
  // The explicit length 13 keeps the NUL and "junk" in the literal. The cut at the NUL comes
  // first, then the blanks go from both ends.
  TWMAfile wma = Read(Song({AsfContentDescription(std::u16string(u"  Title \0junk", 13), u"")}));
  EXPECT_EQ(wma.Title, u"Title");
}

// Each rejected row differs from the first row in one value. 8000 and 96000 Hz are accepted at the
// limit, while 320000 bit/s and 40000 bytes per second are already too much.
TEST(WmaInfo, TakesTextsOnlyFromAPlausibleAudioHeader) {
  struct {
    const char* Name;
    uint32_t BitRate;
    uint16_t Channels;
    uint32_t Samples, Bytes;
    bool Valid;
  } cases[] = {
      {"stereo, 44100 Hz, 128 kbit/s", 128000, 2, 44100, 16000, true},
      {"mono, 8000 Hz", 32000, 1, 8000, 4000, true},
      {"96000 Hz", 128000, 2, 96000, 16000, true},
      {"six channels", 128000, 6, 44100, 16000, false},
      {"320 kbit/s", 320000, 2, 44100, 16000, false},
      {"no bit rate", 0, 2, 44100, 16000, false},
      {"7999 Hz", 128000, 2, 7999, 16000, false},
      {"96001 Hz", 128000, 2, 96001, 16000, false},
      {"40000 bytes per second", 128000, 2, 44100, 40000, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // The title is present in all the files, so an empty one means it was withheld, not absent.
    TWMAfile wma = Read(Asf({AsfFileProperties(c.BitRate),
                             AsfStreamProperties(c.Channels, c.Samples, c.Bytes),
                             AsfContentDescription(u"Title", u"Artist")}));
    EXPECT_EQ(wma.Valid, c.Valid);
    EXPECT_EQ(wma.Title, c.Valid ? u"Title" : u"");
  }
}

TEST(WmaInfo, TakesTheStreamValuesFromTheFirstAudioStreamOnly) {
  // Six channels would fail the check, so the header is valid only if neither the video stream
  // before the stereo one nor the surround stream after it supplies the values.
  TAsfObject video = AsfStreamProperties(6, 1, 1, false);
  TAsfObject surround = AsfStreamProperties(6, 48000, 60000);
  TWMAfile wma = Read(Asf({AsfFileProperties(128000), video, AsfStreamProperties(2, 44100, 16000),
                           surround, AsfContentDescription(u"Title", u"")}));
  EXPECT_TRUE(wma.Valid);
  EXPECT_EQ(wma.Title, u"Title");
}

TEST(WmaInfo, ACountPastTheFileEndGivesFalseAndNoTexts) {
  std::vector<TAsfObject> objects = AsfStereoSong();
  objects.push_back(AsfContentDescription(u"Title", u"Artist"));
  bool result = true;
  // Nothing follows the last object, so a count of 9 sends the walk past the end. The title had
  // been collected by then but must not come out.
  TWMAfile wma = Read(Asf(objects, 9), &result);
  EXPECT_FALSE(result);
  EXPECT_FALSE(wma.Valid);
  EXPECT_EQ(wma.Title, u"");
}

TEST(WmaInfo, AnObjectTooSmallOrTooLargeEndsTheWalk) {
  // 23 is one byte below the smallest object, 0 would keep the walk in place, and 2^40 reaches far
  // beyond the source.
  for (uint64_t size : {uint64_t{0}, uint64_t{23}, uint64_t{1} << 40}) {
    SCOPED_TRACE(size);
    TAsfObject broken = AsfContentDescription(u"Title", u"Artist");
    broken.Size = size;
    bool result = true;
    TWMAfile wma = Read(Song({broken, AsfContentDescription(u"Later", u"")}) + Packets, &result);
    EXPECT_FALSE(result);
    EXPECT_EQ(wma.Title, u"");
  }
}

TEST(WmaInfo, LengthsStayInsideTheirObject) {
  // A descriptor whose value length reaches past its object: that object's reading ends there,
  // and the next object is still read from its own start.
  TAsfObject broken = AsfExtendedContent({AsfString(u"WM/AlbumTitle", u"Album")});
  broken.Body[broken.Body.size() - 14] = '\x7F';  // high byte of the value length
  TAsfObject overlong = AsfContentDescription(u"Title", u"");
  overlong.Body[1] = '\x40';  // title length 0x400C, far past the object
  TWMAfile wma = Read(Song({broken, overlong, AsfContentDescription(u"", u"Artist")}) + Packets);
  // The stated object sizes are intact, so the walk itself meets no damage and the header stays
  // valid.
  EXPECT_TRUE(wma.Valid);
  EXPECT_EQ(wma.Album, u"");
  EXPECT_EQ(wma.Title, u"");
  EXPECT_EQ(wma.Artist, u"Artist");
}

TEST(WmaInfo, AFileThatIsNotAsfIsReadButNotValid) {
  bool result = false;
  // Sixteen bytes are enough to see that the GUID differs, which is no damage. The nine-byte
  // source below cannot fill the GUID, so it gives false.
  TWMAfile wma = Read(std::string(64, 'x'), &result);
  EXPECT_TRUE(result);
  EXPECT_FALSE(wma.Valid);
  EXPECT_FALSE(Read("123456789", &result).Valid);
  EXPECT_FALSE(result);
}

// 65535 is the largest descriptor count its 16-bit field can hold; the reader's counter, also 16
// bits wide, must reach it without wrapping.
TEST(WmaInfo, AHeaderOf65535EmptyObjectsOrDescriptorsIsReadWithNoTexts) {
  std::vector<TAsfObject> objects(65535, AsfEmptyObject());
  TAsfObject descriptors = AsfExtendedContent(std::vector<TAsfDescriptor>(65535));
  std::string files[] = {Song(objects) + Packets, Song({descriptors}) + Packets};
  for (const std::string& file : files) {
    bool result = false;
    TWMAfile wma = Read(file, &result);
    EXPECT_TRUE(result);
    EXPECT_TRUE(wma.Valid);
    for (const std::u16string* s : {&wma.Title, &wma.Artist, &wma.Album, &wma.Year, &wma.Genre,
                                    &wma.Comment})
      EXPECT_EQ(*s, u"");
  }
}
