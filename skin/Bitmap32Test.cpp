/*
 * Checks the pixel layout and size caps of TBitmap32, then the clipping, stretching and cutting
 * done by FillRect, CopyRect and ExtractRect. The copy tests take their source from CoordBitmap,
 * so an expected value is simply Coord of the source position. Rectangles are left, top, right,
 * bottom, with the right and bottom edges exclusive. Destinations start black or in a colour Coord
 * does not give for these pictures, which tells untouched pixels from copied ones.
 */
#include "skin/Bitmap32.h"

#include <gtest/gtest.h>

namespace {

// A picture whose pixels name their own place: x in red,
// y in green, so every copied pixel tells where it came from.
uint32_t Coord(int x, int y) { return Rgb32(uint8_t(x), uint8_t(y), 0x80); }

// Coordinates stay distinct up to 256 pixels a side, because Coord keeps only the low byte of
// each. The fixed blue of 0x80 makes even pixel (0, 0) differ from black.
TBitmap32 CoordBitmap(int width, int height) {
  TBitmap32 b(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) b.SetPixel(x, y, Coord(x, y));
  return b;
}

}  // namespace

TEST(Bitmap32, NewBitmapHasItsSizeAndFillColour) {
  TBitmap32 b(3, 2, Rgb32(1, 2, 3));
  EXPECT_EQ(b.Width(), 3);
  EXPECT_EQ(b.Height(), 2);
  EXPECT_EQ(b.Pixel(2, 1), 0x010203u);
  EXPECT_FALSE(b.Empty());
}

TEST(Bitmap32, PixelsAreRgbInOneWordAndBgrInMemory) {
  TBitmap32 b(1, 1, Rgb32(0x11, 0x22, 0x33));
  const auto* bytes = reinterpret_cast<const uint8_t*>(b.Bits());
  EXPECT_EQ(bytes[0], 0x33);  // blue first, as in a 32-bpp DIB
  EXPECT_EQ(bytes[1], 0x22);
  EXPECT_EQ(bytes[2], 0x11);
  EXPECT_EQ(PixelFromColorRef(0x00332211), 0x112233u);
  EXPECT_EQ(ColorRefFromPixel(0x112233), 0x00332211u);
}

TEST(Bitmap32, SizesBeyondTheCapsGiveAnEmptyBitmap) {
  TBitmap32 b(4, 4);
  EXPECT_FALSE(b.SetSize(TBitmap32::MaxSide + 1, 1));
  EXPECT_TRUE(b.Empty());
  // Each side is within its cap here, but 16384 x 16384 is 2^28 pixels and the cap is 2^24, so the
  // pixel count alone refuses it.
  EXPECT_FALSE(b.SetSize(TBitmap32::MaxSide, TBitmap32::MaxSide));
  // A negative side counts as success, unlike a size beyond the caps, though the bitmap is empty
  // in both cases.
  EXPECT_TRUE(b.SetSize(-5, 3));
  EXPECT_EQ(b.Width(), 0);
  EXPECT_TRUE(b.Empty());
  // A side of exactly the cap is still allowed.
  EXPECT_TRUE(b.SetSize(TBitmap32::MaxSide, 1));
  EXPECT_EQ(b.Width(), TBitmap32::MaxSide);
  EXPECT_TRUE(b.SetSize(1, TBitmap32::MaxSide));
  EXPECT_EQ(b.Height(), TBitmap32::MaxSide);
}

TEST(Bitmap32, PixelAccessOutsideIsBlackAndIgnored) {
  TBitmap32 b(2, 2, 0xFFFFFF);
  EXPECT_EQ(b.Pixel(-1, 0), 0u);
  EXPECT_EQ(b.Pixel(2, 0), 0u);
  EXPECT_EQ(b.Pixel(0, 2), 0u);
  b.SetPixel(5, 5, 0);
  b.SetPixel(-1, -1, 0);
  // One past the right and the bottom edge.
  b.SetPixel(2, 0, 0);
  // With a width of 2, an x of 2 not checked against the width would turn (2, 0) into index 2,
  // which is pixel (0, 1), and (2, 1) into index 4, past the four pixels.
  b.SetPixel(2, 1, 0);
  b.SetPixel(0, 2, 0);
  EXPECT_EQ(b, TBitmap32(2, 2, 0xFFFFFF));
}

TEST(Bitmap32, FillRectIsClippedAndIgnoresInvertedRectangles) {
  TBitmap32 b(4, 3);
  // Clipped to the 4 x 3 picture, this leaves columns 2 and 3 of rows 0 and 1.
  b.FillRect(MakeRect(2, -5, 100, 2), 7);
  b.FillRect(MakeRect(3, 2, 1, 3), 9);    // inverted
  b.FillRect(MakeRect(50, 0, 60, 3), 9);  // wholly outside
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(b.Pixel(x, y), (x >= 2 && y < 2) ? 7u : 0u) << x << y;
}

TEST(Bitmap32, CopyRectOfEqualSizeCopiesPixelForPixel) {
  TBitmap32 source = CoordBitmap(10, 8);
  TBitmap32 dest(5, 5);
  CopyRect(dest, MakeRect(1, 1, 4, 3), source, MakeRect(6, 2, 9, 4));
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) {
      const bool inside = x >= 1 && x < 4 && y >= 1 && y < 3;
      // The source corner (6, 2) lands on (1, 1), hence the offsets of 5 and 1.
      EXPECT_EQ(dest.Pixel(x, y), inside ? Coord(x + 5, y + 1) : 0u) << x << "," << y;
    }
}

TEST(Bitmap32, CopyRectStretchesAndShrinksByNearestPixel) {
  TBitmap32 source = CoordBitmap(4, 2);
  TBitmap32 wide(8, 1);
  CopyRect(wide, MakeRect(0, 0, 8, 1), source, MakeRect(0, 1, 4, 2));
  // Eight columns over four source columns: 0 and 1 show column 0, 6 and 7 show column 3. Taking
  // row 1 also shows that the source's top edge is honoured.
  for (int x = 0; x < 8; ++x) EXPECT_EQ(wide.Pixel(x, 0), Coord(x / 2, 1));
  TBitmap32 narrow(2, 1);
  CopyRect(narrow, MakeRect(0, 0, 2, 1), source, MakeRect(0, 0, 4, 1));
  EXPECT_EQ(narrow.Pixel(0, 0), Coord(0, 0));
  // Shrinking four columns to two takes the left one of each pair: 1 * 4 / 2 = 2.
  EXPECT_EQ(narrow.Pixel(1, 0), Coord(2, 0));
}

TEST(Bitmap32, CopyRectClipsAtTheDestinationWithoutShiftingTheSource) {
  TBitmap32 source = CoordBitmap(6, 6);
  TBitmap32 dest(3, 3);
  // Both rectangles are 6 x 6, so nothing is stretched. Pixel (0, 0) lies 2 right of and 1 below
  // the corner (-2, -1), so it must show source (2, 1).
  CopyRect(dest, MakeRect(-2, -1, 4, 5), source, MakeRect(0, 0, 6, 6));
  EXPECT_EQ(dest.Pixel(0, 0), Coord(2, 1));
  EXPECT_EQ(dest.Pixel(2, 2), Coord(4, 3));
}

TEST(Bitmap32, CopyRectGivesBlackForPixelsOutsideTheSource) {
  TBitmap32 source = CoordBitmap(4, 4);
  TBitmap32 dest(4, 4, 0xABCDEF);
  // Only source columns 2 and 3 and rows 0 and 1 exist. The other pixels must be overwritten with
  // black, not left at 0xABCDEF.
  CopyRect(dest, MakeRect(0, 0, 4, 4), source, MakeRect(2, -2, 6, 2));
  EXPECT_EQ(dest.Pixel(0, 0), 0u);  // y -2
  EXPECT_EQ(dest.Pixel(0, 2), Coord(2, 0));
  EXPECT_EQ(dest.Pixel(1, 3), Coord(3, 1));
  EXPECT_EQ(dest.Pixel(2, 3), 0u);  // x 4
}

TEST(Bitmap32, CopyRectWithEmptyOrInvertedRectanglesCopiesNothing) {
  const TBitmap32 source = CoordBitmap(4, 4);
  // In order: empty destination, inverted source, destination inverted both ways, source of no
  // height.
  const TRect cases[][2] = {
      {MakeRect(0, 0, 0, 4), MakeRect(0, 0, 4, 4)},
      {MakeRect(0, 0, 4, 4), MakeRect(3, 0, 1, 4)},
      {MakeRect(4, 4, 0, 0), MakeRect(0, 0, 4, 4)},
      {MakeRect(0, 0, 4, 4), MakeRect(0, 2, 4, 2)},
  };
  for (const auto& c : cases) {
    TBitmap32 dest(4, 4, 0x123456);
    CopyRect(dest, c[0], source, c[1]);
    EXPECT_EQ(dest, TBitmap32(4, 4, 0x123456));
  }
}

TEST(Bitmap32, CopyRectSurvivesExtremeCoordinates) {
  const TBitmap32 source = CoordBitmap(4, 4);
  TBitmap32 dest(4, 4, 0x123456);
  // These rectangles are 2^32 - 1 wide, more than a 32-bit int holds. The call only has to return;
  // its pixels are not checked, and the next copy covers the whole destination.
  CopyRect(dest, MakeRect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX), source,
           MakeRect(INT32_MIN, 0, INT32_MAX, 1));
  CopyRect(dest, MakeRect(0, 0, 4, 4), source, MakeRect(INT32_MAX - 1, 0, INT32_MAX, 4));
  EXPECT_EQ(dest.Pixel(0, 0), 0u);
}

TEST(Bitmap32, OverlappingMovesWithinOneBitmapReadTheOldPixels) {
  TBitmap32 b = CoordBitmap(6, 1);
  // Copying in place from left to right would smear pixel 0 along the row. The left shift below
  // would break in the same way if copied from right to left, so the two together rule out either
  // fixed order.
  CopyRect(b, MakeRect(1, 0, 6, 1), b, MakeRect(0, 0, 5, 1));  // shift right by one
  EXPECT_EQ(b.Pixel(0, 0), Coord(0, 0));
  for (int x = 1; x < 6; ++x) EXPECT_EQ(b.Pixel(x, 0), Coord(x - 1, 0));
  TBitmap32 c = CoordBitmap(6, 1);
  CopyRect(c, MakeRect(0, 0, 5, 1), c, MakeRect(1, 0, 6, 1));  // and left
  for (int x = 0; x < 5; ++x) EXPECT_EQ(c.Pixel(x, 0), Coord(x + 1, 0));
}

TEST(Bitmap32, ExtractRectCutsAPieceOrNothing) {
  const TBitmap32 source = CoordBitmap(5, 5);
  TBitmap32 piece = ExtractRect(source, MakeRect(1, 2, 4, 5));
  ASSERT_EQ(piece.Width(), 3);
  ASSERT_EQ(piece.Height(), 3);
  EXPECT_EQ(piece.Pixel(0, 0), Coord(1, 2));
  EXPECT_EQ(piece.Pixel(2, 2), Coord(3, 4));
  EXPECT_TRUE(ExtractRect(source, MakeRect(0, 0, 0, 0)).Empty());
  // The width is beyond MaxSide, so the result is empty rather than cut down to the source.
  EXPECT_TRUE(ExtractRect(source, MakeRect(0, 0, INT32_MAX, 2)).Empty());
  // A piece with a side of exactly the cap.
  EXPECT_EQ(ExtractRect(source, MakeRect(0, 0, 1, TBitmap32::MaxSide)).Height(),
            TBitmap32::MaxSide);
  // The size follows the rectangle, not the 5 x 5 source it reaches beyond.
  EXPECT_EQ(ExtractRect(source, MakeRect(0, 0, TBitmap32::MaxSide, 1)).Width(), TBitmap32::MaxSide);
}
