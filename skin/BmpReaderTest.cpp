/*
 * Checks the reader against bitmaps put together byte by byte in memory. BuildDib lays out a
 * TBmpFields as a resource and BuildFile puts a file header before it, so one description serves
 * both entry points. Readable forms run as a parameter table, each as file and as resource.
 * Refused forms are chiefly variations of one valid picture, and resources cut short have a test
 * of their own. One round trip goes through WriteBmp24.
 */
#include "skin/BmpReader.h"

#include <gtest/gtest.h>

#include <vector>

#include "skin/BmpWriter.h"

namespace {

// Writes the low byte first on any machine and drops everything above 16 bits.
void Put16(std::string& out, uint32_t v) {
  out += char(v & 0xFF);
  out += char((v >> 8) & 0xFF);
}
void Put32(std::string& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// The fields of a bitmap to build; Rows are the stored rows, padding included.
struct TBmpFields {
  // The defaults describe a 1 x 1 picture of 24 bits, so a case names only what differs. No field
  // is checked against another or derived from it, which is what lets a case describe a
  // contradictory header; Rows has to be supplied to match.
  uint32_t HeaderSize = 40;
  int32_t Width = 1;
  int32_t Height = 1;
  uint16_t Planes = 1;
  uint16_t Bits = 24;
  uint32_t Compression = 0;
  uint32_t ColorsUsed = 0;
  std::vector<uint32_t> Masks;  // after a 40-byte header, inside a larger one
  std::string Palette;          // B, G, R(, 0) per entry
  std::string Rows;
};

// Info header, masks, palette, rows: the form of a bitmap resource.
std::string BuildDib(const TBmpFields& s) {
  std::string out;
  Put32(out, s.HeaderSize);
  // The core header ends after these fields: sides of 16 bits, and no compression or colour count,
  // so those members have no effect here.
  if (s.HeaderSize == 12) {
    Put16(out, uint32_t(s.Width));
    Put16(out, uint32_t(s.Height));
    Put16(out, s.Planes);
    Put16(out, s.Bits);
  } else {
    Put32(out, uint32_t(s.Width));
    Put32(out, uint32_t(s.Height));
    Put16(out, s.Planes);
    Put16(out, s.Bits);
    Put32(out, s.Compression);
    // Image size and, after it, two resolution fields; the reader looks at none of the three.
    Put32(out, uint32_t(s.Rows.size()));
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, s.ColorsUsed);
    Put32(out, 0);
    if (s.HeaderSize > 40) {
      // The masks start at byte 40, with a fourth one for alpha, which makes 56 bytes. The resize
      // then fills up with zeros, 68 of them for a header of 124, or cuts the fourth mask off for
      // one of 52.
      for (size_t i = 0; i < 4; ++i) Put32(out, i < s.Masks.size() ? s.Masks[i] : 0);
      out.resize(s.HeaderSize, '\0');
    } else {
      for (uint32_t m : s.Masks) Put32(out, m);
    }
  }
  return out + s.Palette + s.Rows;
}

// The same with a file header in front.
std::string BuildFile(const TBmpFields& s) {
  const std::string dib = BuildDib(s);
  std::string out = "BM";
  // File size, a reserved field, then the offset of the rows, which is everything before them: 14
  // + 40 = 54 without masks and palette.
  Put32(out, uint32_t(14 + dib.size()));
  Put32(out, 0);
  Put32(out, uint32_t(14 + dib.size() - s.Rows.size()));
  return out + dib;
}

// Takes ints because values such as 0xFF in a list of signed chars would be a narrowing error.
std::string Bytes(std::initializer_list<int> list) {
  std::string out;
  for (int b : list) out += char(b);
  return out;
}

constexpr uint32_t Red = 0xFF0000, Green = 0x00FF00, Blue = 0x0000FF, White = 0xFFFFFF;

}  // namespace

TEST(BmpReader, ReadsBackWhatTheWriterWrote) {
  TBitmap32 picture(5, 3);  // odd width: rows are padded
  // Red grows with x and green with y, so a picture that comes back mirrored or upside down cannot
  // compare equal.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) picture.SetPixel(x, y, Rgb32(uint8_t(x * 40), uint8_t(y * 80), 7));
  TBmpResult result = ReadBmpFile(WriteBmp24(picture));
  ASSERT_TRUE(result.Ok()) << BmpErrorText(result.Error);
  EXPECT_EQ(result.Bitmap, picture);
}

struct TFormatCase {
  const char* Name;
  TBmpFields Fields;
  std::vector<uint32_t> Expected;  // the pixels, top row first
  int Width;
};

class BmpFormats : public testing::TestWithParam<TFormatCase> {};

TEST_P(BmpFormats, ReadAsFileAndAsResourceGiveTheSamePixels) {
  const TFormatCase& c = GetParam();
  for (const std::string& bytes : {BuildFile(c.Fields), BuildDib(c.Fields)}) {
    // A resource opens with the low byte of its header size, which is 12, 40 or 124 in the table
    // and never 'B' (66), so the first byte tells the two forms apart.
    TBmpResult result = bytes[0] == 'B' ? ReadBmpFile(bytes) : ReadDib(bytes);
    ASSERT_TRUE(result.Ok()) << BmpErrorText(result.Error);
    ASSERT_EQ(result.Bitmap.Width(), c.Width);
    // A case states no height of its own; it follows from the number of expected pixels and the
    // width.
    ASSERT_EQ(result.Bitmap.Height() * c.Width, int(c.Expected.size()));
    for (size_t i = 0; i < c.Expected.size(); ++i)
      EXPECT_EQ(result.Bitmap.Pixel(int(i % c.Width), int(i / c.Width)), c.Expected[i]) << i;
  }
}

// Entries are stored as B, G, R, 0, so the bytes 0, 0, 0xFF make index 0 red.
const std::string TwoColours = Bytes({0, 0, 0xFF, 0, 0xFF, 0, 0, 0});  // red, blue

// Every stored row is padded to four bytes. In the one-bit case 0xAA is 10101010 and 0x80 begins
// with 10, which gives ten pixels alternating between index 1 and 0. The core header cannot state
// a colour count, so its palette holds all 256 entries, 254 of them filler. The plain 16-bit bytes
// 0xFF, 0x7F form 0x7FFF, three channels of 31 that each expand to 255. The test names come from
// the lambda at the end and must be unique.
INSTANTIATE_TEST_SUITE_P(
    AllDepths, BmpFormats,
    testing::Values(
        // 1 bpp, 10 x 2, bottom-up: bottom row 1010..., top row all 0.
        TFormatCase{"OneBit",
                    {.Width = 10,
                     .Height = 2,
                     .Bits = 1,
                     .Palette = TwoColours,
                     .Rows = Bytes({0xAA, 0x80, 0, 0, 0, 0, 0, 0})},
                    {Red,  Red, Red,  Red, Red,  Red, Red,  Red, Red,  Red,
                     Blue, Red, Blue, Red, Blue, Red, Blue, Red, Blue, Red},
                    10},
        // 4 bpp, 3 x 1, palette of 2 used; index 5 lies past it and is black.
        TFormatCase{"FourBit",
                    {.Width = 3,
                     .Height = 1,
                     .Bits = 4,
                     .ColorsUsed = 2,
                     .Palette = TwoColours,
                     .Rows = Bytes({0x10, 0x50, 0, 0})},
                    {Blue, Red, 0},
                    3},
        // 8 bpp, top-down 2 x 2.
        TFormatCase{"EightBitTopDown",
                    {.Width = 2,
                     .Height = -2,
                     .Bits = 8,
                     .ColorsUsed = 2,
                     .Palette = TwoColours,
                     .Rows = Bytes({1, 0, 0, 0, 0, 1, 0, 0})},
                    {Blue, Red, Red, Blue},
                    2},
        // 8 bpp with the old core header: palette entries of three bytes.
        TFormatCase{"CoreHeader",
                    {.HeaderSize = 12,
                     .Width = 2,
                     .Height = 1,
                     .Bits = 8,
                     .Palette = Bytes({0, 0, 0xFF, 0xFF, 0, 0}) + std::string(254 * 3, '\0'),
                     .Rows = Bytes({1, 0, 0, 0})},
                    {Blue, Red},
                    2},
        // 16 bpp plain: 5-5-5.
        TFormatCase{"SixteenBit555",
                    {.Width = 2, .Height = 1, .Bits = 16, .Rows = Bytes({0x00, 0x7C, 0xFF, 0x7F})},
                    {Red, White},
                    2},
        // 16 bpp bit fields 5-6-5 after a 40-byte header.
        TFormatCase{"SixteenBit565",
                    {.Width = 2,
                     .Height = 1,
                     .Bits = 16,
                     .Compression = 3,
                     .Masks = {0xF800, 0x07E0, 0x001F},
                     .Rows = Bytes({0xE0, 0x07, 0x1F, 0x00})},
                    {Green, Blue},
                    2},
        // 32 bpp plain: B, G, R, unused.
        TFormatCase{
            "ThirtyTwoBit",
            {.Width = 1, .Height = 2, .Bits = 32, .Rows = Bytes({1, 2, 3, 99, 4, 5, 6, 99})},
            {0x060504, 0x030201},
            1},
        // 32 bpp bit fields inside a V5 header, channels in an unusual order.
        TFormatCase{"ThirtyTwoBitV5Masks",
                    {.HeaderSize = 124,
                     .Width = 1,
                     .Height = 1,
                     .Bits = 32,
                     .Compression = 3,
                     .Masks = {0x000000FF, 0x0000FF00, 0x00FF0000},
                     .Rows = Bytes({1, 2, 3, 0})},
                    {0x010203},
                    1}),
    [](const testing::TestParamInfo<TFormatCase>& info) { return std::string(info.param.Name); });

TEST(BmpReader, RefusesBrokenAndUnsupportedBitmaps) {
  // Two pixels of 3 bytes are padded to a row of 8, so two rows take 16 bytes and the file has 14
  // + 40 + 16 = 70.
  const TBmpFields good{.Width = 2, .Height = 2, .Bits = 24, .Rows = std::string(16, '\x40')};
  // Each change works on a fresh copy, so cases cannot affect one another. BuildFile computes file
  // size and row offset anew, which leaves the changed field as the reason for the refusal.
  auto with = [&](auto change) {
    TBmpFields s = good;
    change(s);
    return BuildFile(s);
  };
  std::string cutRows = BuildFile(good);
  // The size field still says 70 with 69 bytes left, so the file size check catches this before
  // the rows are looked at.
  cutRows.pop_back();
  std::string wrongFileSize = BuildFile(good);
  wrongFileSize[2] = char(0xFF);  // claims more bytes than there are
  std::string offsetInHeader = BuildFile(good);
  // 20 passes the test against the 14-byte file header, but counted from the info header it is 6,
  // inside its 40 bytes.
  offsetInHeader[10] = 20;
  std::string offsetPastEnd = BuildFile(good);
  // 240 - 14 = 226 lies beyond the 56 bytes that follow the file header.
  offsetPastEnd[10] = char(0xF0);
  offsetPastEnd[2] = 0;  // file size 0: not checked
  offsetPastEnd[3] = 0;
  // The order of the checks decides which error appears. The oversized pictures have far too few
  // row bytes, yet report TooLarge because the header is judged first. 8000 x 8000 keeps both
  // sides within the cap but has 64 million pixels against 16,777,216.
  const struct {
    std::string Bytes;
    TBmpError Error;
  } cases[] = {
      {"", TBmpError::TooShort},
      {"BM", TBmpError::TooShort},
      {"PK" + BuildFile(good).substr(2), TBmpError::NotBitmap},
      {cutRows, TBmpError::Truncated},
      {wrongFileSize, TBmpError::Truncated},
      {offsetInHeader, TBmpError::BadHeader},
      {offsetPastEnd, TBmpError::Truncated},
      {with([](TBmpFields& s) { s.Planes = 2; }), TBmpError::BadHeader},
      {with([](TBmpFields& s) { s.Bits = 7; }), TBmpError::BadHeader},
      {with([](TBmpFields& s) { s.Width = 0; }), TBmpError::BadHeader},
      {with([](TBmpFields& s) { s.Width = -2; }), TBmpError::BadHeader},
      {with([](TBmpFields& s) { s.Height = 0; }), TBmpError::BadHeader},
      {with([](TBmpFields& s) { s.Width = 20000; }), TBmpError::TooLarge},
      {with([](TBmpFields& s) { s.Width = 8000, s.Height = -8000; }), TBmpError::TooLarge},
      {with([](TBmpFields& s) { s.Height = INT32_MIN; }), TBmpError::TooLarge},
      {with([](TBmpFields& s) { s.Bits = 8, s.Compression = 1; }), TBmpError::Unsupported},
      {with([](TBmpFields& s) { s.Compression = 4; }), TBmpError::Unsupported},  // JPEG
      {with([](TBmpFields& s) { s.Compression = 3; }), TBmpError::BadHeader},    // 24 bpp fields
      {with([](TBmpFields& s) { s.HeaderSize = 64; }), TBmpError::Unsupported},
      {with([](TBmpFields& s) { s.HeaderSize = 8; }), TBmpError::BadHeader},
      {with([](TBmpFields& s) { s.Bits = 8, s.ColorsUsed = 300; }), TBmpError::BadHeader},
      {with([](TBmpFields& s) { s.Bits = 8, s.ColorsUsed = 2, s.Palette = "\1\2\3"; }),
       TBmpError::BadHeader},  // the rows would start inside the palette
      {with([](TBmpFields& s) {
         s.Bits = 32, s.Compression = 3, s.Masks = {0xF0F0, 0x0F00, 0x000F};  // gap in red
       }),
       TBmpError::BadHeader},
      {with([](TBmpFields& s) {
         // A solid run, but above the 16 bits of a pixel. The two empty masks would be accepted.
         s.Bits = 16, s.Compression = 3, s.Masks = {0x1F0000, 0, 0};
       }),
       TBmpError::BadHeader},
  };
  for (const auto& c : cases) {
    TBmpResult result = ReadBmpFile(c.Bytes);
    // Compared as ints so that a failure prints plain numbers.
    EXPECT_EQ(int(result.Error), int(c.Error)) << testing::PrintToString(c.Bytes.substr(0, 40));
    EXPECT_TRUE(result.Bitmap.Empty());
  }
}

TEST(BmpReader, ResourceCutInItsMasksPaletteOrRowsIsTruncated) {
  // The first three end as Truncated: 12 mask bytes needed and none there, 8 palette bytes needed
  // and 3 there, a row of 4 bytes with 3 there. The last is TooShort, as 60 bytes cannot hold the
  // announced header of 124. A resource has no file size field, so these cuts reach the checks on
  // each part.
  const std::string cases[] = {
      BuildDib({.Width = 1, .Height = 1, .Bits = 16, .Compression = 3}),  // no masks
      BuildDib({.Width = 1, .Height = 1, .Bits = 8, .ColorsUsed = 2, .Palette = "\1\2\3"}),
      BuildDib({.Width = 1, .Height = 1, .Bits = 24, .Rows = "\1\2\3"}),  // row padding cut
      BuildDib({.HeaderSize = 124}).substr(0, 60),
  };
  for (const std::string& dib : cases) {
    TBmpResult result = ReadDib(dib);
    EXPECT_TRUE(result.Error == TBmpError::Truncated || result.Error == TBmpError::TooShort)
        << BmpErrorText(result.Error);
  }
}
