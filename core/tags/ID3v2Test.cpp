/*
 * Checks TID3v2::ReadTag against tags built in memory, from the header through the frame walk to
 * the decoded texts. The fixtures write a tag of a given version, flags, frames and padding; most
 * tests put a few audio bytes behind it and compare the fields that come out. Expected texts are
 * GBK bytes, whatever encoding the frame used. Two tests use a counting source instead, to bound
 * how many bytes the reader asks for.
 */
#include "core/tags/ID3v2.h"

#include <gtest/gtest.h>

#include "core/tags/CountingByteSource.h"
#include "core/tags/MemoryByteSource.h"
#include "core/tags/TagFixtures.h"

using namespace std::string_literals;

namespace {

// GBK and UTF-16 of the title 情歌 and the artist 周杰伦.
constexpr std::string_view GbkTitle = "\xC7\xE9\xB8\xE8";
constexpr std::u16string_view WideTitle = u"\u60C5\u6B4C";
constexpr std::string_view GbkArtist = "\xD6\xDC\xBD\xDC\xC2\xD7";

TID3v2 Read(const std::string& file, bool* result = nullptr) {
  TMemoryByteSource source(file);
  TID3v2 tag;
  bool r = tag.ReadTag(source);
  if (result) *result = r;
  return tag;
}

// Encoding 0 means the bytes are taken as they stand, so the expected field is the text itself,
// less trimming.
TId3Frame Latin(std::string id, std::string_view text) {
  return {std::move(id), TextData(0, text)};
}

// A few bytes of audio after the tag, as in a real file.
const std::string Audio = std::string("\xFF\xFB\x90\x00", 4) + std::string(64, '\x55');

}  // namespace

// Version 2.2 has three-letter frame IDs and 6-byte frame headers; the later two have four-letter
// IDs and 10-byte headers.
TEST(ID3v2, ReadsTitleAndArtistInEveryVersion) {
  struct {
    int Version;
    std::string_view TitleId, ArtistId;
  } cases[] = {{2, "TT2", "TP1"}, {3, "TIT2", "TPE1"}, {4, "TIT2", "TPE1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Version);
    std::vector<TId3Frame> frames = {Latin(std::string(c.TitleId), "Title"),
                                     Latin(std::string(c.ArtistId), "Artist")};
    std::string file = Id3v2(c.Version, 0, frames, 20) + Audio;
    TID3v2 tag = Read(file);
    EXPECT_TRUE(tag.Present);
    EXPECT_EQ(tag.Version, c.Version);
    EXPECT_EQ(tag.Title, "Title");
    EXPECT_EQ(tag.Artist, "Artist");
  }
}

TEST(ID3v2, DecodesEveryTextEncodingToGbk) {
  // A BOM outranks the encoding byte: encoding 2 behind FF FE is read as little-endian. Without a
  // BOM, 1 means little-endian and 2 big-endian.
  struct {
    const char* Name;
    uint8_t Encoding;
    std::string Bytes;
  } cases[] = {
      {"ANSI bytes", 0, std::string(GbkTitle)},
      {"UTF-16LE with BOM", 1, Utf16Le(WideTitle, true)},
      {"UTF-16BE with BOM", 1, Utf16Be(WideTitle, true)},
      {"UTF-16LE without BOM", 1, Utf16Le(WideTitle, false)},
      {"UTF-16BE", 2, Utf16Be(WideTitle, false)},
      {"UTF-16BE behind a little-endian BOM", 2, Utf16Le(WideTitle, true)},
      {"UTF-8", 3, "\xE6\x83\x85\xE6\xAD\x8C"},
      {"UTF-8 with BOM", 3, "\xEF\xBB\xBF\xE6\x83\x85\xE6\xAD\x8C"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    for (int version : {3, 4}) {
      TID3v2 tag = Read(Id3v2(version, 0, {{"TIT2", TextData(c.Encoding, c.Bytes)}}) + Audio);
      EXPECT_EQ(tag.Title, GbkTitle);
    }
  }
}

TEST(ID3v2, KeepsACharacterWhoseLowByteIsFF) {
  // U+4EFF (仿, GBK B7C2) ends in 0xFF in little-endian order.
  TID3v2 tag = Read(Id3v2(3, 0, {{"TIT2", TextData(1, Utf16Le(u"\u4EFFA", true))}}) + Audio);
  // The text bytes are FF FE FF 4E 41 00. Just the first pair is taken as a BOM, so the second FF
  // stays part of its character.
  EXPECT_EQ(tag.Title, "\xB7\xC2" "A");
}

TEST(ID3v2, TextEndsAtItsTerminatorAndIsTrimmed) {
  // The explicit length of 13 keeps the NUL and "junk" in the title frame; a plain literal would
  // end at the NUL.
  TID3v2 tag = Read(Id3v2(3, 0,
                          {{"TIT2", TextData(0, std::string("  Title \0junk", 13))},
                           {"TPE1", TextData(1, Utf16Le(u" Artist\0junk", true))}}) +
                    Audio);
  EXPECT_EQ(tag.Title, "Title");
  EXPECT_EQ(tag.Artist, "Artist");
}

TEST(ID3v2, Version24TakesSyncsafeFrameSizes) {
  // A 300-byte first frame: syncsafe 00 00 02 2C, which as a plain number is 556.
  std::string file = Id3v2(4, 0,
                           {{"TXXX", TextData(0, std::string(299, 'x'))},
                            Latin("TIT2", "Title"), Latin("TPE1", "Artist")},
                           100) +
                     Audio;
  // A frame ID stands 300 bytes past the start of the data, so the syncsafe size is accepted
  // before the plain one is tried.
  TID3v2 tag = Read(file);
  EXPECT_EQ(tag.Title, "Title");
  EXPECT_EQ(tag.Artist, "Artist");
}

TEST(ID3v2, Version24TakesPlainSizesWhereTheTaggerWroteThem) {
  // 299 bytes, written 00 00 01 2B; read as syncsafe (171) it would land on a zero byte.
  TId3Frame big{"TXXX", TextData(2, Utf16Be(std::u16string(149, u'x'), false))};
  big.PlainSize = true;
  // With its encoding byte this frame has 401 bytes, written 00 00 01 91. The top bit of 91 cannot
  // occur in a syncsafe size, so the size is taken as plain without a look ahead.
  TId3Frame title = Latin("TIT2", std::string(400, 't'));
  title.PlainSize = true;
  // Seven bytes read the same either way, so this size needs no decision.
  TId3Frame artist = Latin("TPE1", "Artist");
  artist.PlainSize = true;
  for (size_t padding : {0, 64}) {
    SCOPED_TRACE(padding);
    TID3v2 tag = Read(Id3v2(4, 0, {big, title, artist}, padding) + Audio);
    EXPECT_EQ(tag.Title, std::string(400, 't'));
    EXPECT_EQ(tag.Artist, "Artist");
  }
}

TEST(ID3v2, SkipsAnExtendedHeader) {
  // The size at the start of the extended header leaves out its own four bytes in version 2.3, but
  // is syncsafe and counts the whole extended header in 2.4.
  for (int version : {3, 4}) {
    SCOPED_TRACE(version);
    TID3v2 tag = Read(Id3v2(version, 0x40, {Latin("TIT2", "Title")}) + Audio);
    EXPECT_EQ(tag.Title, "Title");
  }
}

TEST(ID3v2, UndoesUnsynchronisation) {
  // UTF-16 with the BOM FF FE: unsynchronisation puts a zero byte after FF.
  std::vector<TId3Frame> frames = {{"TIT2", TextData(1, Utf16Le(WideTitle, true))},
                                   {"TPE1", TextData(1, Utf16Le(u"\u4EFF\u4EFF", true))}};
  // In version 2.3 the body is decoded as one stream and frame sizes count decoded bytes. In 2.4
  // each kept frame is decoded by itself after it is read, on the tag's flag or on its own format
  // bit 0x02.
  struct {
    const char* Name;
    int Version;
    uint8_t TagFlags;
    uint16_t FrameFlags;
  } cases[] = {{"whole tag, 2.3", 3, 0x80, 0},
               {"every frame, 2.4", 4, 0x80, 0},
               {"one frame, 2.4", 4, 0, 0x02}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<TId3Frame> marked = frames;
    for (TId3Frame& f : marked) f.Flags = c.FrameFlags;
    std::string file = Id3v2(c.Version, c.TagFlags, marked, 10) + Audio;
    // Makes sure the fixture did put a zero into the BOM; otherwise the test could pass with
    // nothing to undo.
    ASSERT_NE(file.find(std::string("\xFF\x00\xFE", 3)), std::string::npos);
    TID3v2 tag = Read(file);
    EXPECT_EQ(tag.Title, GbkTitle);
    EXPECT_EQ(tag.Artist, "\xB7\xC2\xB7\xC2");
  }
}

TEST(ID3v2, UnsynchronisedVersion22TagIsDecodedAsAWhole) {
  std::string file =
      Id3v2(2, 0x80,
            {{"PIC", std::string(3000, '\xFF')}, {"TT2", TextData(1, Utf16Le(WideTitle, true))}}) +
      Audio;
  // The picture has no slot, yet the walk has to decode through it. Its size counts decoded bytes,
  // so a jump of that size in the raw file would fall short of TT2 by the number of zeros put in.
  EXPECT_EQ(Read(file).Title, GbkTitle);
}

TEST(ID3v2, PassesOverALargePictureWithoutReadingIt) {
  std::string file = Id3v2(3, 0,
                           {{"APIC", std::string(200 * 1024, '\xA5')}, Latin("TIT2", "Title"),
                            Latin("TPE1", "Artist")},
                           512) +
                     Audio;
  TCountingSource source(file);
  TID3v2 tag;
  ASSERT_TRUE(tag.ReadTag(source));
  EXPECT_EQ(tag.Title, "Title");
  EXPECT_EQ(tag.Artist, "Artist");
  // The count is of bytes asked for, window reads included. The picture holds 204800 bytes, over a
  // thousand times this bound.
  EXPECT_LT(source.BytesRead, 200u);
}

TEST(ID3v2, SkipsCompressedAndEncryptedFramesAndReadsOn) {
  struct {
    int Version;
    uint16_t Flags;
  } cases[] = {{3, 0x0080}, {3, 0x0040}, {4, 0x0008}, {4, 0x0004}};
  // The low byte of Flags is the format byte of the frame header: 0x80 and 0x40 mean compressed
  // and encrypted in version 2.3, 0x08 and 0x04 in 2.4. The walk still moves on by the frame's
  // size, which is how it reaches the artist.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Flags);
    TId3Frame packed = Latin("TIT2", "xxxxxxxx");
    packed.Flags = c.Flags;
    TID3v2 tag = Read(Id3v2(c.Version, 0, {packed, Latin("TPE1", "Artist")}) + Audio);
    EXPECT_EQ(tag.Title, "");
    EXPECT_EQ(tag.Artist, "Artist");
  }
}

TEST(ID3v2, StepsOverGroupIdAndDataLengthIndicator) {
  // Version 2.4: group id (format bit 0x40), then the data length (0x01).
  TId3Frame v24{"TIT2", std::string("\x07" "\x00\x00\x00\x06", 5) + TextData(0, "Title"), 0x41};
  // Version 2.3: group id (format bit 0x20).
  TId3Frame v23{"TIT2", "\x07" + TextData(0, "Title"), 0x20};
  // Five bytes stand before the encoding byte here, one in the 2.3 frame. Were they not stepped
  // over, the 07 would be taken as an unknown encoding and the frame dropped.
  EXPECT_EQ(Read(Id3v2(4, 0, {v24}) + Audio).Title, "Title");
  EXPECT_EQ(Read(Id3v2(3, 0, {v23}) + Audio).Title, "Title");
}

TEST(ID3v2, KeepsTheFirst500BytesOfAFrame) {
  TID3v2 tag = Read(Id3v2(3, 0, {Latin("TIT2", std::string(600, 't'))}) + Audio);
  EXPECT_EQ(tag.Title, std::string(TID3v2::FrameLimit - 1, 't'));  // less the encoding byte
}

TEST(ID3v2, ATextCutAtTheLimitNeverEndsInHalfACharacter) {
  std::string gbk, wide;
  for (int i = 0; i < 300; ++i) gbk += "\xB8\xE8";
  // 歌 over and over: the encoding byte and 499 bytes leave half a character at the end.
  TID3v2 ansi = Read(Id3v2(3, 0, {{"TIT2", TextData(0, gbk)}}) + Audio);
  // 499 bytes are 249 characters and a lone lead byte, which is dropped.
  EXPECT_EQ(ansi.Title, gbk.substr(0, 498));
  // The limit falls inside a surrogate pair: encoding byte, BOM and 247 units take 497
  // bytes, the high half 2 more, and the 500th byte is half of the low half.
  std::u16string text = std::u16string(247, u'A') + u"\U0001F600" + u"B";
  TID3v2 utf16 = Read(Id3v2(3, 0, {{"TIT2", TextData(1, Utf16Le(text, true))}}) + Audio);
  // The unpaired high half must vanish too, with no substitute character left in its place.
  EXPECT_EQ(utf16.Title, std::string(247, 'A'));
}

TEST(ID3v2, NeverReadsPastTheTagEnd) {
  // The last frame claims more bytes than the tag holds; the audio after the tag is not text.
  std::string tag = Id3v2(3, 0, {Latin("TIT2", "Title")});
  tag[10 + 4 + 3] = '\x7F';  // low byte of the frame size: 127 instead of 6
  TID3v2 read = Read(tag + std::string(200, 'Z'));
  // The read is cut at the end of the body, and the position after the claimed 127 bytes lies past
  // it, so the walk ends there.
  EXPECT_EQ(read.Title, "Title");
}

TEST(ID3v2, ATagLargerThanTheFileHasNoBody) {
  std::string file = Id3v2(3, 0, {Latin("TIT2", "Title")}, 100);
  // This cuts into the padding and leaves the frame whole. The empty title therefore comes from
  // the size check, not from missing text.
  file.resize(file.size() - 50);
  TID3v2 tag = Read(file);
  EXPECT_TRUE(tag.Present);
  EXPECT_EQ(tag.Size, 0);
  EXPECT_EQ(tag.Title, "");
}

TEST(ID3v2, TagSizeCountsHeaderAndFooter) {
  // Size bytes 00 00 02 01: 2 * 128 + 1, plus the 10-byte header.
  std::string file = std::string("ID3\x03\x00\x00\x00\x00\x02\x01", 10) + std::string(400, '\0');
  EXPECT_EQ(Read(file).Size, 267);
  // The footer adds 10 bytes. The file has 410, so neither size exceeds it and turns into 0.
  file[5] = '\x10';  // footer present
  EXPECT_EQ(Read(file).Size, 277);
}

TEST(ID3v2, AFileShorterThanTheHeaderGivesFalse) {
  // Starts as the opposite of what is expected, so a result that was not written would show.
  bool result = true;
  TID3v2 tag = Read("ID3\x03\x00\x00\x00\x00\x00", &result);  // 9 bytes
  EXPECT_FALSE(result);
  EXPECT_FALSE(tag.Present);
}

TEST(ID3v2, AFileWithoutTagIsReadButNotPresent) {
  bool result = false;
  TID3v2 tag = Read(Audio, &result);
  EXPECT_TRUE(result);
  EXPECT_FALSE(tag.Present);
  EXPECT_EQ(tag.Version, 0);
}

TEST(ID3v2, UnknownVersionsAndCompressedVersion22TagsGiveNoTexts) {
  // Version 5 returns after the header is taken. In version 2.2 the flag 0x40 means compression,
  // so no first frame is given and no walk starts.
  EXPECT_EQ(Read(Id3v2(5, 0, {Latin("TIT2", "Title")}) + Audio).Title, "");
  EXPECT_EQ(Read(Id3v2(2, 0x40, {Latin("TT2", "Title")}) + Audio).Title, "");
}

TEST(ID3v2, PaddingEndsTheWalk) {
  std::string tag = Id3v2(3, 0, {Latin("TIT2", "Title")}, 30);
  // A frame hidden after the padding is not looked at.
  std::string hidden = Id3v2(3, 0, {Latin("TPE1", "Artist")}).substr(10);
  // The hidden frame covers just the end of the padding. A zero byte still follows the title
  // frame, and the walk stops at it.
  tag.replace(tag.size() - hidden.size(), hidden.size(), hidden);
  TID3v2 read = Read(tag + Audio);
  EXPECT_EQ(read.Title, "Title");
  EXPECT_EQ(read.Artist, "");
}

TEST(ID3v2, FallsBackToTheSecondFrameOfAField) {
  TID3v2 tag = Read(Id3v2(4, 0,
                          {Latin("TIT1", "Group"), Latin("TOPE", "Original artist"),
                           Latin("TOAL", "Original album"), Latin("TDRC", "2004-05-01")}) +
                    Audio);
  EXPECT_EQ(tag.Title, "Group");
  EXPECT_EQ(tag.Artist, "Original artist");
  EXPECT_EQ(tag.Album, "Original album");
  EXPECT_EQ(tag.Year, "2004");
  // Versions 2.3 and 2.4 share one list of frame IDs, so TDRC is kept here as well; it is used
  // just when TYER gives no text.
  TID3v2 both = Read(Id3v2(3, 0, {Latin("TYER", "1999"), Latin("TDRC", "2004")}) + Audio);
  EXPECT_EQ(both.Year, "1999");
}

TEST(ID3v2, ParsesTheTrackNumberBeforeTheSlash) {
  struct {
    std::string_view Text;
    uint16_t Track;
  } cases[] = {{"3/12", 3}, {"7", 7}, {" 05", 5}, {"$0A", 10}, {"A/B", 0}, {"3 /12", 0}};
  // The whole text is trimmed before it is split, so " 05" parses. "3 /12" leaves "3 " before the
  // slash, and the blank behind the digit makes the parse fail. A leading "$" marks hexadecimal,
  // so "$0A" is 10.
  for (const auto& c : cases) {
    TID3v2 tag = Read(Id3v2(3, 0, {Latin("TRCK", c.Text)}) + Audio);
    EXPECT_EQ(tag.Track, c.Track) << c.Text;
  }
  EXPECT_EQ(Read(Id3v2(3, 0, {Latin("TRCK", "3/12")}) + Audio).TrackText, "3/12");
}

TEST(ID3v2, DropsAGenreReference) {
  struct {
    std::string_view Text, Genre;
  } cases[] = {{"(17)Rock", "Rock"}, {"(17)", ""}, {"Rock", "Rock"}, {"(1)(17)Pop", "Pop"}};
  // Everything up to the last ")" goes, so both references of "(1)(17)Pop" are dropped. A bare
  // "(17)" gives an empty genre, since the number is not looked up.
  for (const auto& c : cases)
    EXPECT_EQ(Read(Id3v2(3, 0, {Latin("TCON", c.Text)}) + Audio).Genre, c.Genre) << c.Text;
}

TEST(ID3v2, ReadsCommentAndLinkBehindTheirDescription) {
  // After the language come FF FE 64 00 00 00, then the text with its own BOM. The terminator is
  // sought two bytes at a time and found at 4; a search by single bytes would match at 3 and put
  // the text out of step.
  std::string comment = "\x01" "chi" + Utf16Le(u"d", true) + std::string(2, '\0') +
                        Utf16Le(WideTitle, true);
  // The s suffix keeps the NULs in the string. The first is the encoding byte, the second ends the
  // description.
  std::string link = "\x00" "desc\0http://a.b/"s;
  TID3v2 tag = Read(Id3v2(3, 0, {{"COMM", comment}, {"WXXX", link}}) + Audio);
  EXPECT_EQ(tag.Comment, GbkTitle);
  EXPECT_EQ(tag.Link, "http://a.b/");
}

TEST(ID3v2, ReadsTheOtherTextFrames) {
  // The texts differ from one another, so a row of FrameNames out of step with TSlot shows as a
  // text in the wrong field.
  TID3v2 tag = Read(Id3v2(3, 0,
                          {Latin("TALB", "Album"), Latin("TCOM", "Composer"),
                           Latin("TENC", "Encoder"), Latin("TCOP", "Rights"),
                           Latin("TLAN", "chi"), {"TPE1", TextData(0, GbkArtist)}}) +
                    Audio);
  EXPECT_EQ(tag.Album, "Album");
  EXPECT_EQ(tag.Composer, "Composer");
  EXPECT_EQ(tag.Encoder, "Encoder");
  EXPECT_EQ(tag.Rights, "Rights");
  EXPECT_EQ(tag.Language, "chi");
  EXPECT_EQ(tag.Artist, GbkArtist);
}

TEST(ID3v2, AFrameMetTwiceKeepsTheLaterOne) {
  // Both frames share one slot, and each readable frame replaces what the slot held.
  EXPECT_EQ(Read(Id3v2(3, 0, {Latin("TIT2", "First"), Latin("TIT2", "Second")}) + Audio).Title,
            "Second");
}

TEST(ID3v2, IgnoresAFrameWithAnUnknownEncoding) {
  // Encoding 7 is refused before the slot is written, so the earlier title survives, unlike a
  // repeat that can be read.
  TID3v2 tag = Read(
      Id3v2(3, 0, {Latin("TIT2", "Good"), {"TIT2", TextData(7, "Bad")}, Latin("TPE1", "A")}) +
      Audio);
  EXPECT_EQ(tag.Title, "Good");
  EXPECT_EQ(tag.Artist, "A");
}

TEST(ID3v2, ATagOf16MegabytesOfEmptyFramesNamesNothingAndIsReadInAFewWindows) {
  for (int version : {3, 4}) {
    SCOPED_TRACE(version);
    const std::string file = Id3v2EmptyFrames(version, 16 << 20) + Audio;
    TCountingSource source(file);
    TID3v2 tag;
    ASSERT_TRUE(tag.ReadTag(source));
    EXPECT_TRUE(tag.Present);
    EXPECT_EQ(tag.Version, version);
    EXPECT_EQ(tag.Size, (16 << 20) + 10);
    for (const std::string* s : {&tag.Title, &tag.Artist, &tag.Album, &tag.Year, &tag.Comment,
                                 &tag.Genre, &tag.Link, &tag.TrackText, &tag.Composer})
      EXPECT_EQ(*s, "");
    // The frame limit ends the walk long before the 16 megabytes do. In version 2.4 a size that
    // reads the same as plain and as syncsafe needs no look ahead, so such frames add no extra
    // reads.
    EXPECT_LT(source.BytesRead, 256u * 1024);
  }
}

TEST(ID3v2, TheWalkEndsAfter4096Frames) {
  struct {
    size_t EmptyFrames;
    std::string_view Title;
  } cases[] = {{4095, "Title"}, {4096, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.EmptyFrames);
    std::vector<TId3Frame> frames(c.EmptyFrames, TId3Frame{"PRIV", "x"});
    frames.push_back(Latin("TIT2", "Title"));
    EXPECT_EQ(Read(Id3v2(3, 0, frames) + Audio).Title, c.Title);
  }
}
