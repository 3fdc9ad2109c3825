#include "skin/BmpReader.h"

#include <gtest/gtest.h>

#include <vector>

#include "skin/BmpFixtures.h"
#include "skin/BmpWriter.h"

namespace {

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

const std::string TwoColours = Bytes({0, 0, 0xFF, 0, 0xFF, 0, 0, 0});  // red, blue
// red, green, blue, white
const std::string FourColours =
    Bytes({0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0});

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
                    1},
        // Channels narrower than 8 bits widen as the system's reader widens them:
        // moved to the top of the byte and filled once from their own top bits.
        TFormatCase{"SixteenBitMidtones",
                    {.Width = 3,
                     .Height = 1,
                     .Bits = 16,
                     .Compression = 3,
                     .Masks = {0x0F00, 0x00E0, 0x001F},  // 4-3-5
                     .Rows = Bytes({0x10, 0x08, 0xA1, 0x04, 0xFF, 0x0F, 0, 0})},
                    {0x880084, 0x44B408, 0xFFFCFF},
                    3},
        // RLE8, 5 x 3: a run, single pixels, an end of row, an absolute stretch,
        // a move up and right, the end mark; what no command reaches is black.
        TFormatCase{"Rle8",
                    {.Width = 5,
                     .Height = 3,
                     .Bits = 8,
                     .Compression = 1,
                     .ColorsUsed = 4,
                     .Palette = FourColours,
                     .Rows = Bytes({3, 1, 1, 2, 1, 3, 0, 0,        // bottom row
                                    0, 3, 0, 1, 2, 0, 0, 2, 1, 1,  // middle row, then up
                                    1, 3, 0, 1})},
                    {0, 0, 0, 0, White, Red, Green, Blue, 0, 0, Green, Green, Green, Blue, White},
                    5},
        // RLE4, 7 x 2: runs alternate the two indexes of their byte, whatever
        // the column; a run past the row's end stops there.
        TFormatCase{
            "Rle4",
            {.Width = 7,
             .Height = 2,
             .Bits = 4,
             .Compression = 2,
             .ColorsUsed = 4,
             .Palette = FourColours,
             .Rows = Bytes({1, 0x30, 4, 0x12, 5, 0x01, 0, 0,  // bottom row
                            0, 5, 0x12, 0x30, 0x10, 0, 0, 1})},
            {Green, Blue, White, Red, Green, 0, 0, White, Green, Blue, Green, Blue, Red, Green},
            7},
        // The header's size of the stream ends it two bytes early, where the end
        // mark would be: the second row's run is not read.
        TFormatCase{"Rle8EndsAtItsSizeField",
                    {.Width = 2,
                     .Height = 2,
                     .Bits = 8,
                     .Compression = 1,
                     .ColorsUsed = 4,
                     .SizeImage = 6,
                     .Palette = FourColours,
                     .Rows = Bytes({2, 1, 0, 0, 2, 2, 0, 1})},
                    {0, 0, Green, Green},
                    2}),
    [](const testing::TestParamInfo<TFormatCase>& info) { return std::string(info.param.Name); });

// What the system's reader takes although the header does not match the file:
// a wrong file size, more colours than the indexes reach, a palette that the
// rows cut short (its missing entries are the bytes that follow), no offset.
TEST(BmpReader, TakesTheFilesTheSystemReaderTakes) {
  const TBmpFields good{
      .Width = 2, .Height = 1, .Bits = 24, .Rows = Bytes({1, 2, 3, 4, 5, 6, 0, 0})};
  auto withFileSize = [&](uint32_t size) {
    std::string bytes = BuildFile(good);
    for (int i = 0; i < 4; ++i) bytes[2 + i] = char(size >> (8 * i));
    return bytes;
  };
  std::string noOffset = BuildFile(good);
  noOffset[10] = 0;
  const struct {
    const char* Name;
    std::string Bytes;
    std::vector<uint32_t> Expected;
  } cases[] = {
      {"file size too large", withFileSize(100000), {0x030201, 0x060504}},
      {"file size too small", withFileSize(20), {0x030201, 0x060504}},
      {"file size 0", withFileSize(0), {0x030201, 0x060504}},
      {"no offset", noOffset, {0x030201, 0x060504}},
      {"300 colours",
       BuildFile({.Width = 2,
                  .Height = 1,
                  .Bits = 8,
                  .ColorsUsed = 300,
                  .Palette = FourColours + std::string(252 * 4, '\0'),
                  .Rows = Bytes({3, 1, 0, 0})}),
       {White, Green}},
      {"short palette",
       BuildFile({.Width = 4,
                  .Height = 1,
                  .Bits = 8,
                  .Palette = FourColours.substr(0, 12),
                  .Rows = Bytes({2, 0, 1, 3})}),
       {Blue, Red, Green, 0x010002}},  // entry 3: the row itself, as blue 2, green 0, red 1
      {"short palette, core header",
       [] {
         std::string core = Bytes({12, 0, 0, 0, 2, 0, 1, 0, 1, 0, 4, 0, 0, 0, 0xFF, 0, 0xFF, 0});
         std::string rows = Bytes({0x10, 0, 0, 0});
         std::string out = "BM" + Bytes({0, 0, 0, 0, 0, 0, 0, 0}) + Bytes({32, 0, 0, 0});
         return out + core + rows;
       }(),
       {Green, Red}},
      {"short palette, RLE8",
       BuildFile({.Width = 3,
                  .Height = 1,
                  .Bits = 8,
                  .Compression = 1,
                  .Palette = FourColours.substr(0, 8),
                  .Rows = Bytes({2, 1, 1, 0, 0, 1})}),
       {Green, Green, Red}},
  };
  for (const auto& c : cases) {
    TBmpResult result = ReadBmpFile(c.Bytes);
    ASSERT_TRUE(result.Ok()) << c.Name << ": " << BmpErrorText(result.Error);
    ASSERT_EQ(result.Bitmap.Width() * result.Bitmap.Height(), int(c.Expected.size())) << c.Name;
    for (size_t i = 0; i < c.Expected.size(); ++i)
      EXPECT_EQ(result.Bitmap.Pixel(int(i % result.Bitmap.Width()), int(i / result.Bitmap.Width())),
                c.Expected[i])
          << c.Name << " pixel " << i;
  }
}

// Streams that try to run off their picture or their bytes: each stops where
// its picture or its data ends, inside both.
TEST(BmpReader, HostileRleStreamsStayInsideThePictureAndTheData) {
  const std::string streams[] = {
      Bytes({255, 1, 255, 1, 0, 1}),          // runs far past the row
      Bytes({0, 2, 255, 255, 1, 1, 0, 1}),    // a move past the top and right
      Bytes({0, 200, 1, 2, 3}),               // an absolute stretch past the data
      Bytes({0, 0, 0, 0, 0, 0, 0, 0, 2, 1}),  // ends of row past the top
      Bytes({0, 2}),                          // a move without its bytes
      Bytes({0, 255, 1}),
      std::string(),
  };
  for (uint16_t bits : {uint16_t(4), uint16_t(8)}) {
    for (int64_t size : {int64_t(-1), int64_t(0), int64_t(1), int64_t(0xFFFFFFFF)}) {
      for (const std::string& stream : streams) {
        const TBmpFields fields{.Width = 3,
                                .Height = 2,
                                .Bits = bits,
                                .Compression = bits == 8 ? 1u : 2u,
                                .ColorsUsed = 4,
                                .SizeImage = size,
                                .Palette = FourColours,
                                .Rows = stream};
        for (const std::string& bytes : {BuildFile(fields), BuildDib(fields)}) {
          TBmpResult result = bytes[0] == 'B' ? ReadBmpFile(bytes) : ReadDib(bytes);
          ASSERT_TRUE(result.Ok()) << BmpErrorText(result.Error);
          EXPECT_EQ(result.Bitmap.Width(), 3);
          EXPECT_EQ(result.Bitmap.Height(), 2);
        }
      }
    }
  }
}

TEST(BmpReader, RefusesBrokenAndUnsupportedBitmaps) {
  const TBmpFields good{.Width = 2, .Height = 2, .Bits = 24, .Rows = std::string(16, '\x40')};
  auto with = [&](auto change) {
    TBmpFields s = good;
    change(s);
    return BuildFile(s);
  };
  std::string cutRows = BuildFile(good);
  cutRows.pop_back();
  std::string offsetInHeader = BuildFile(good);
  offsetInHeader[10] = 20;
  std::string offsetPastEnd = BuildFile(good);
  offsetPastEnd[10] = char(0xF0);
  offsetPastEnd[2] = 0;  // file size 0: not checked
  offsetPastEnd[3] = 0;
  const struct {
    std::string Bytes;
    TBmpError Error;
  } cases[] = {
      {"", TBmpError::TooShort},
      {"BM", TBmpError::TooShort},
      {"PK" + BuildFile(good).substr(2), TBmpError::NotBitmap},
      {cutRows, TBmpError::Truncated},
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
      {with([](TBmpFields& s) { s.Compression = 1; }), TBmpError::Unsupported},  // RLE8, 24 bpp
      {with([](TBmpFields& s) { s.Bits = 8, s.Compression = 2; }), TBmpError::Unsupported},
      {with([](TBmpFields& s) { s.Bits = 8, s.Compression = 1, s.Height = -2; }),
       TBmpError::Unsupported},  // RLE rows are bottom-up
      {with([](TBmpFields& s) { s.Compression = 4; }), TBmpError::Unsupported},  // JPEG
      {with([](TBmpFields& s) { s.Compression = 3; }), TBmpError::BadHeader},    // 24 bpp fields
      {with([](TBmpFields& s) { s.HeaderSize = 64; }), TBmpError::Unsupported},
      {with([](TBmpFields& s) { s.HeaderSize = 52; }), TBmpError::Unsupported},
      {with([](TBmpFields& s) { s.HeaderSize = 56; }), TBmpError::Unsupported},
      {with([](TBmpFields& s) { s.HeaderSize = 8; }), TBmpError::BadHeader},
      {with([](TBmpFields& s) {
         s.Bits = 32, s.Compression = 3, s.Masks = {0xF0F0, 0x0F00, 0x000F};  // gap in red
       }),
       TBmpError::BadHeader},
      {with([](TBmpFields& s) {
         s.Bits = 16, s.Compression = 3, s.Masks = {0x1F0000, 0, 0};
       }),
       TBmpError::BadHeader},
  };
  for (const auto& c : cases) {
    TBmpResult result = ReadBmpFile(c.Bytes);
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
