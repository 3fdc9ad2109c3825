/*
 * Draws title bars from a theme whose pixels encode their own theme coordinates, so that a bar
 * pixel tells which theme pixel it was copied from. ExpectFrom decodes that, Scene supplies an
 * active, framed bar with the cursor off it, and the fixture loads the theme before a test and
 * resets the store after it. The cases cover the title pieces in both styles, the filler's two
 * modes, the places and images of buttons, and see-through buttons.
 */
#include "skin/TitleBarDraw.h"

#include <gtest/gtest.h>

#include "skin/SkinTestTheme.h"
#include "skin/ThemeStore.h"

namespace {

// Expects bar pixel (x, y) to come from theme pixel (sx, sy).
void ExpectFrom(const TBitmap32& bar, int x, int y, int sx, int sy) {
  const uint32_t p = bar.Pixel(x, y);
  // In a helper, ASSERT_TRUE ends only the helper and not the test; it keeps the lines below from
  // decoding a pixel that is not from the theme.
  ASSERT_TRUE(IsThemePixel(p)) << "bar " << x << "," << y;
  EXPECT_EQ(SourceX(p), sx) << "bar " << x << "," << y;
  EXPECT_EQ(SourceY(p), sy) << "bar " << x << "," << y;
}

TTitleBarScene Scene(int width, int height) {
  TTitleBarScene scene;
  scene.Width = width;
  scene.Height = height;
  return scene;
}

class TitleBarDraw : public testing::Test {
 protected:
  void SetUp() override { LoadCoordinateTestTheme(); }
  void TearDown() override { ResetThemeStore(); }
};

}  // namespace

struct TTitleCase {
  bool Mini;
  bool Active;
  int Width;
};

class TitleBarPieces : public TitleBarDraw, public testing::WithParamInterface<TTitleCase> {};

TEST_P(TitleBarPieces, SitThreePixelsUpAndLeftWithStretchedFillers) {
  const TTitleCase c = GetParam();
  CurrentWStyle = c.Mini ? 1 : 0;
  TTitleBarScene scene;
  scene.Width = c.Width;
  scene.Height = c.Mini ? 12 : 20;
  scene.FormActive = c.Active;
  TBitmap32 bar;
  EXPECT_EQ(DrawTitleBar(bar, scene), -1);
  const int bw = c.Width;
  for (int y = 0; y < scene.Height; ++y) {
    if (!c.Mini) {
      const int rows = c.Active ? 0 : 24;      // the inactive pieces lie 24 rows lower
      const int x = (bw - 115) / 2;            // centre piece, rounded toward zero
      // The pieces start at -3, so bar pixel (0, y) shows column 3 and row y + 3 of the left
      // piece.
      ExpectFrom(bar, 0, y, 3, y + 3 + rows);  // left end
      ExpectFrom(bar, 22, y, 25, y + 3 + rows);
      ExpectFrom(bar, bw - 1, y, 199, y + 3 + rows);  // right end, cut by 3
      ExpectFrom(bar, x, y, 27, y + 3 + rows);        // centre
      ExpectFrom(bar, x + 114, y, 141, y + 3 + rows);
      for (int gx = 23; gx < x; ++gx) {  // filler, stretched
        const uint32_t p = bar.Pixel(gx, y);
        // The filler is 8 columns wide from theme column 143. At width 300 the gap runs from 23 to
        // 92, 69 columns, so gx = 91 reads 143 + 68 * 8 / 69 = 150, the filler's last column.
        EXPECT_EQ(SourceX(p), 143 + (gx - 23) * 8 / (x - 23)) << gx;
        EXPECT_EQ(SourceY(p), y + 3 + rows);
      }
      // The second gap has another width (45 columns at bar width 300, not 69), so here only the
      // filler's column range is checked.
      for (int gx = x + 115; gx < bw - 48; ++gx) {
        EXPECT_GE(SourceX(bar.Pixel(gx, y)), 143) << gx;
        EXPECT_LT(SourceX(bar.Pixel(gx, y)), 151) << gx;
      }
    } else {
      const int top = c.Active ? 48 : 79;
      ExpectFrom(bar, 0, y, 98, top + y + 3);  // left end
      ExpectFrom(bar, 21, y, 119, top + y + 3);
      ExpectFrom(bar, bw - 45, y, 146, top + y + 3);  // right end
      ExpectFrom(bar, bw - 1, y, 190, top + y + 3);
      // At width 300 the gap is 233 columns, so gx = 254 reads 121 + 232 * 24 / 233 = 144, the
      // filler's last column.
      const int gap = bw - 45 - 22;  // filler of 24 columns
      for (int gx = 22; gx < bw - 45; ++gx)
        EXPECT_EQ(SourceX(bar.Pixel(gx, y)), 121 + (gx - 22) * 24 / gap) << gx;
    }
  }
}

// Two widths for each style and activity: 300 - 115 = 185 halves to 92 with a remainder, while 301
// - 115 = 186 halves exactly to 93.
INSTANTIATE_TEST_SUITE_P(StylesActivityWidths, TitleBarPieces,
                         testing::Values(TTitleCase{false, true, 300}, TTitleCase{false, true, 301},
                                         TTitleCase{false, false, 300},
                                         TTitleCase{false, false, 301}, TTitleCase{true, true, 300},
                                         TTitleCase{true, true, 301}, TTitleCase{true, false, 300},
                                         TTitleCase{true, false, 301}));

TEST_F(TitleBarDraw, AFillerWiderThanItsGapGivesItsLeftColumnsUnscaled) {
  TBitmap32 piece(150, 2);
  for (int x = 0; x < 150; ++x) piece.SetPixel(x, 0, ThemePixel(x, 0)), piece.SetPixel(x, 1, 7);
  TBitmap32 bar(200, 2);
  // 150 columns meet a gap of 100, so bar x takes piece column x - 10: 109 shows column 99, and
  // 110 stays untouched.
  FillGap(bar, MakeRect(10, 0, 110, 2), piece);
  EXPECT_EQ(bar.Pixel(10, 0), ThemePixel(0, 0));
  EXPECT_EQ(bar.Pixel(109, 0), ThemePixel(99, 0));
  EXPECT_EQ(bar.Pixel(110, 0), 0u);
  TBitmap32 narrow(8, 1, 5);
  FillGap(bar, MakeRect(10, 1, 110, 2), narrow);
  EXPECT_EQ(bar.Pixel(109, 1), 5u);              // 8 wide over 100: stretched
  // Left 50 and right 40 make a reversed gap; bar column 45 still holds column 45 - 10 = 35 of the
  // first fill.
  FillGap(bar, MakeRect(50, 0, 40, 2), narrow);  // no width: nothing
  EXPECT_EQ(bar.Pixel(45, 0), ThemePixel(35, 0));
}

TEST_F(TitleBarDraw, ANarrowBarCutsTheFillerToItsGap) {
  TTitleBarScene scene = Scene(170, 20);
  TBitmap32 bar;
  DrawTitleBar(bar, scene);
  // Centre at (170 - 115) / 2 = 27: the first gap is 4 columns, filler cut 1:1.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(SourceX(bar.Pixel(23 + i, 5)), 143 + i);
  }
  EXPECT_EQ(SourceX(bar.Pixel(27, 5)), 27);
}

namespace {

// Owns the pictures that a scene's button views point to, so it must live as long as the scene is
// drawn. Load uses the style current at the call and dereferences ButtonElements, so it cannot
// take VyCustom.
struct TButtonPictures {
  TBitmap32 Normal, On, Down;
  void Load(TVyTitleBarBtnType type) {
    const TButtonElements e = *ButtonElements(type, IsMiniStyle());
    ExtractThemeImage(e.Def, Normal);
    ExtractThemeImage(e.Up, On);
    ExtractThemeImage(e.Down, Down);
  }
};

}  // namespace

TEST_F(TitleBarDraw, ButtonsSitWhereTheThemePutsThemAndReactToTheCursor) {
  const TVyTitleBarBtnType types[] = {TVyTitleBarBtnType::VyControlBox, TVyTitleBarBtnType::VyClose,
                                      TVyTitleBarBtnType::VyMini, TVyTitleBarBtnType::VyMin};
  TButtonPictures pictures[4];
  TTitleBarScene scene = Scene(300, 20);
  for (int i = 0; i < 4; ++i) {
    pictures[i].Load(types[i]);
    scene.Buttons.push_back({types[i], &pictures[i].Normal, &pictures[i].On, &pictures[i].Down});
  }
  // Menu at (6 - 3, 4 - 3); close 17, toggle 29, minimize 41 from the right end, + 3.
  const struct {
    int Index, Left, DefX;  // DefX: left column of the Def image in the theme
  } places[] = {{0, 3, 0}, {1, 300 - 14, 33}, {2, 300 - 26, 22}, {3, 300 - 38, 11}};
  TBitmap32 bar;
  ASSERT_EQ(DrawTitleBar(bar, scene), -1);
  for (const auto& p : places) {
    EXPECT_EQ(ThemeButtonRect(types[p.Index], false, 300, 11, 10),
              MakeRect(p.Left, 1, p.Left + 11, 11));
    ExpectFrom(bar, p.Left, 1, p.DefX, 59);             // Def image, top-left
    ExpectFrom(bar, p.Left + 10, 10, p.DefX + 10, 68);  // and bottom-right
  }
  // Hover: the Up image, and the edges of the rectangle count as over it.
  for (TPoint cursor : {TPoint{286, 1}, TPoint{297, 11}}) {
    // The close button covers x 286 to 297 and y 1 to 11, both ends included; the points tried
    // after the loop, with x 298 and y 12, are one pixel outside.
    scene.Cursor = cursor;
    EXPECT_EQ(DrawTitleBar(bar, scene), 1) << cursor.X << "," << cursor.Y;
    ExpectFrom(bar, 286, 1, 33, 79);
  }
  scene.Cursor = {298, 11};
  EXPECT_EQ(DrawTitleBar(bar, scene), -1);
  scene.Cursor = {297, 12};
  EXPECT_EQ(DrawTitleBar(bar, scene), -1);
  // Pressed: the Down image.
  scene.Cursor = {5, 5};
  scene.Pressed = true;
  EXPECT_EQ(DrawTitleBar(bar, scene), 0);
  ExpectFrom(bar, 3, 1, 0, 89);
  // Inactive: nothing reacts and the Gray images show.
  scene.FormActive = false;
  // The cursor is still on the menu button and Pressed is still set, so FormActive alone makes the
  // difference.
  EXPECT_EQ(DrawTitleBar(bar, scene), -1);
  ExpectFrom(bar, 3, 1, 0, 69);
  ExpectFrom(bar, 286, 1, 33, 69);
}

TEST_F(TitleBarDraw, AButtonWithoutAPlaceIsNeitherDrawnNorHit) {
  TVyThemeDef theme = CurrentTheme;
  // Only flags 0 and 1 give a rectangle, so 9 takes the menu button out of both drawing and hit
  // test, although the cursor at (5, 5) lies where it would have been.
  theme.Values[86] = 9;  // MenuFlag as in the classic-skin theme
  CommitTheme(theme, ThemeBitmap);
  TButtonPictures menu;
  menu.Load(TVyTitleBarBtnType::VyControlBox);
  TBitmap32 custom(11, 10, 0x123456);
  TTitleBarScene scene = Scene(300, 20);
  scene.Cursor = {5, 5};
  scene.Buttons.push_back({TVyTitleBarBtnType::VyControlBox, &menu.Normal, &menu.On, &menu.Down});
  scene.Buttons.push_back({TVyTitleBarBtnType::VyCustom, &custom, &custom, &custom});
  TBitmap32 bar;
  EXPECT_EQ(DrawTitleBar(bar, scene), -1);
  ExpectFrom(bar, 3, 1, 6, 4);  // the title's left end, not a button
  EXPECT_FALSE(ThemeButtonRect(TVyTitleBarBtnType::VyControlBox, false, 300, 11, 10));
  EXPECT_FALSE(ThemeButtonRect(TVyTitleBarBtnType::VyCustom, false, 300, 11, 10));
}

TEST_F(TitleBarDraw, TransparentButtonsLeaveOutTheirBottomLeftColour) {
  TBitmap32 picture(11, 10, 0x00FF00);
  // The fill is also the colour of the bottom-left pixel, so this one pixel is all of the picture
  // that gets drawn.
  picture.SetPixel(5, 5, 0x0000FF);
  TTitleBarScene scene = Scene(300, 20);
  scene.Buttons.push_back({TVyTitleBarBtnType::VyClose, &picture, &picture, &picture, true});
  TBitmap32 bar;
  DrawTitleBar(bar, scene);
  EXPECT_EQ(bar.Pixel(286 + 5, 1 + 5), 0x0000FFu);
  ExpectFrom(bar, 286, 1, 186, 4);  // the title's right end shows through
}
