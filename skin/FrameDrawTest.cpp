/*
 * Checks the drawn border pixel by pixel against a test theme whose pixels carry their own source
 * coordinates, read back with SourceX and SourceY. Each test fills a window with the Inside
 * colour, draws the frame and compares rectangles with the element positions expected for the
 * style and active state. The theme and CurrentWStyle are global, so the fixture loads the theme
 * before each test and resets the store afterwards.
 */
#include "skin/FrameDraw.h"

#include <gtest/gtest.h>

#include "skin/SkinTestTheme.h"
#include "skin/ThemeStore.h"

namespace {

constexpr uint32_t Inside = 0x123456;  // marks what the frame must leave alone

// Every pixel of dest comes from source scaled onto it (nearest pixel).
void ExpectPiece(const TBitmap32& window, const TRect& dest, const TRect& source) {
  for (int y = dest.Top; y < dest.Bottom; ++y)
    for (int x = dest.Left; x < dest.Right; ++x) {
      const uint32_t p = window.Pixel(x, y);
      // Integer division picks the nearest source pixel toward the left. For an 8-pixel filler at
      // 143 drawn over columns 26 to 92, column 91 gives 65 * 8 / 66 = 7, so 150, the last source
      // column.
      const int sx = int(source.Left + (x - dest.Left) * source.Width() / dest.Width());
      const int sy = int(source.Top + (y - dest.Top) * source.Height() / dest.Height());
      // A failed ASSERT leaves only this helper: one wrong piece reports its first bad pixel, and
      // the caller goes on to the next piece.
      ASSERT_TRUE(IsThemePixel(p) && SourceX(p) == sx && SourceY(p) == sy)
          << "window " << x << "," << y << " wanted " << sx << "," << sy << " got " << SourceX(p)
          << "," << SourceY(p);
    }
}

class FrameDraw : public testing::Test {
 protected:
  void SetUp() override { LoadCoordinateTestTheme(); }
  void TearDown() override { ResetThemeStore(); }
};

}  // namespace

TEST_F(FrameDraw, StandardStyleAt300x120) {
  for (bool active : {true, false}) {
    TBitmap32 window(300, 120, Inside);
    ASSERT_EQ(FrameTopHeight(true), 23);
    DrawFrame(window, active, 23);
    // Just the title pieces have an inactive version, 24 rows further down in the bitmap. The
    // sides and bottom are expected from the same place in both passes.
    const int g = active ? 0 : 24;                                          // the Gray title pieces
    ExpectPiece(window, MakeRect(0, 23, 6, 33), MakeRect(53, 48, 59, 58));  // left top
    ExpectPiece(window, MakeRect(0, 92, 6, 110), MakeRect(67, 48, 73, 66));     // left bottom
    ExpectPiece(window, MakeRect(0, 33, 6, 92), MakeRect(60, 48, 66, 58));      // stretched
    ExpectPiece(window, MakeRect(294, 23, 300, 33), MakeRect(74, 48, 80, 58));  // right top
    ExpectPiece(window, MakeRect(294, 92, 300, 110), MakeRect(88, 48, 94, 66));
    ExpectPiece(window, MakeRect(294, 33, 300, 92), MakeRect(81, 48, 87, 58));
    ExpectPiece(window, MakeRect(0, 110, 12, 120), MakeRect(0, 48, 12, 58));  // bottom
    ExpectPiece(window, MakeRect(285, 110, 300, 120), MakeRect(37, 48, 52, 58));
    ExpectPiece(window, MakeRect(12, 110, 285, 120), MakeRect(13, 48, 36, 58));
    ExpectPiece(window, MakeRect(3, 0, 26, 3), MakeRect(3, g, 26, g + 3));  // title rim
    ExpectPiece(window, MakeRect(0, 0, 3, 23), MakeRect(0, g, 3, g + 23));
    ExpectPiece(window, MakeRect(297, 0, 300, 23), MakeRect(200, g, 203, g + 23));
    ExpectPiece(window, MakeRect(249, 0, 297, 3), MakeRect(152, g, 200, g + 3));
    // The centre is 115 wide, so it starts at (300 - 115) / 2 = 92. The fillers on either side are
    // therefore unequal, 66 and 42 pixels.
    ExpectPiece(window, MakeRect(92, 0, 207, 3), MakeRect(27, g, 142, g + 3));  // centre
    ExpectPiece(window, MakeRect(26, 0, 92, 3), MakeRect(143, g, 151, g + 3));  // fillers
    ExpectPiece(window, MakeRect(207, 0, 249, 3), MakeRect(143, g, 151, g + 3));
    // Pixels that touch the border from within: the first below the rim beside the left side, the
    // last title row beside the right side, the middle, and the last row above the bottom strip.
    for (TPoint p : {TPoint{6, 3}, TPoint{293, 22}, TPoint{150, 60}, TPoint{6, 109}})
      EXPECT_EQ(window.Pixel(p.X, p.Y), Inside) << p.X << "," << p.Y;
  }
}

TEST_F(FrameDraw, MiniStyle27PixelsHighCutsTheSidesToThreeRows) {
  CurrentWStyle = 1;
  for (bool active : {true, false}) {
    TBitmap32 window(300, 27, Inside);
    ASSERT_EQ(FrameTopHeight(true), 15);
    DrawFrame(window, active, 15);
    const int g = active ? 0 : 31;   // inactive pieces of the Winamp 5 mini style
    const int gs = active ? 0 : 31;  // side pieces 64.. -> 95..
    // The title takes 15 rows and the bottom 9, which leaves 27 - 15 - 9 = 3 for the sides. They
    // must show the element's top three rows unscaled.
    ExpectPiece(window, MakeRect(0, 15, 25, 18), MakeRect(95, 64 + gs, 120, 67 + gs));
    ExpectPiece(window, MakeRect(252, 15, 300, 18), MakeRect(146, 64 + gs, 194, 67 + gs));
    ExpectPiece(window, MakeRect(0, 18, 25, 27), MakeRect(95, 69 + g, 120, 78 + g));
    ExpectPiece(window, MakeRect(252, 18, 300, 27), MakeRect(146, 69 + g, 194, 78 + g));
    ExpectPiece(window, MakeRect(25, 18, 252, 27), MakeRect(121, 69 + g, 145, 78 + g));
    ExpectPiece(window, MakeRect(0, 0, 3, 15), MakeRect(95, 48 + g, 98, 63 + g));
    ExpectPiece(window, MakeRect(3, 0, 25, 3), MakeRect(98, 48 + g, 120, 51 + g));
    ExpectPiece(window, MakeRect(25, 0, 252, 3), MakeRect(121, 48 + g, 145, 51 + g));
    ExpectPiece(window, MakeRect(297, 0, 300, 15), MakeRect(191, 48 + g, 194, 63 + g));
    EXPECT_EQ(window.Pixel(150, 10), Inside);
  }
}

TEST_F(FrameDraw, AHiddenTitleBarMovesTheSidesToTheTop) {
  TBitmap32 window(300, 120, Inside);
  ASSERT_EQ(FrameTopHeight(false), 0);
  const std::vector<TRect> drawn = DrawFrame(window, true, 0);
  // The left corner piece now starts at row 0, but the rim covers its first three rows. Row 3 is
  // the first to show it, and so comes from source row 48 + 3 = 51.
  ExpectPiece(window, MakeRect(0, 3, 6, 10), MakeRect(53, 51, 59, 58));   // rim drawn over it
  ExpectPiece(window, MakeRect(26, 0, 92, 3), MakeRect(143, 0, 151, 3));  // rim rows stay
  // The rim's end columns have no height here and must be missing from the list.
  for (const TRect& r : drawn) EXPECT_FALSE(r.IsEmpty());
}

TEST_F(FrameDraw, ATinyWindowDrawsWithoutReadingOrWritingOutside) {
  // Every pixel is left alone or copied from inside the theme bitmap; the
  // window keeps its size; anything but an empty window gets its frame corner.
  const int themeWidth = ThemeBitmap.Width(), themeHeight = ThemeBitmap.Height();
  // These sizes are smaller than the pieces, so destinations overlap, turn inverted or run past
  // the window. At 20 in the mini style the sides would span rows 15 to 11 and are skipped.
  for (int style : {0, 1})
    for (int size : {0, 1, 5, 20}) {
      CurrentWStyle = style;
      TBitmap32 window(size, size, Inside);
      DrawFrame(window, style == 0, style == 0 ? 23 : 15);
      CurrentWStyle = 0;
      ASSERT_EQ(window.Width(), size);
      ASSERT_EQ(window.Height(), size);
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
          const uint32_t p = window.Pixel(x, y);
          if (p == Inside) continue;
          ASSERT_TRUE(IsThemePixel(p)) << size << ": " << x << "," << y;
          EXPECT_LT(SourceX(p), themeWidth);
          EXPECT_LT(SourceY(p), themeHeight);
        }
      // The left rim strip starts at 0,0 whatever the size, so even a single pixel is covered.
      if (size > 0) EXPECT_TRUE(IsThemePixel(window.Pixel(0, 0))) << style << " " << size;
    }
}

TEST_F(FrameDraw, ClientMarginsFollowTheStyle) {
  EXPECT_EQ(ClientMargins(), MakeRect(6, 23, 6, 10));
  CurrentWStyle = 1;
  EXPECT_EQ(ClientMargins(), MakeRect(25, 6, 48, 9));
}
