/*
 * Checks the theme store and the built-in themes by loading them and comparing rectangles,
 * integers and bitmap pixels with fixed numbers. The tests share global state: CurrentTheme,
 * ThemeBitmap and CurrentWStyle stay as one test leaves them for the next. The first test
 * therefore reads them before any other has run, while later tests that read the store first reset
 * it or load a theme. Those that commit a theme of their own reset it again at the end.
 */
#include "skin/ThemeStore.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "skin/BuiltinSkinData.h"
#include "skin/BuiltinThemes.h"

// Declared first: gtest runs a file's tests in order, so this sees the store as
// library load left it.
TEST(ThemeStore, AfterLibraryLoadTheWinamp5ThemeIsInForce) {
  EXPECT_EQ(CurrentTheme.ThemeName, "WINAMP5");
  EXPECT_EQ(GetThemeValue(18), 23);
  TRect r;
  GetThemeRect(1, r);
  EXPECT_EQ(r, MakeRect(0, 0, 26, 23));
  EXPECT_EQ(ThemeBitmap.Width(), 203);
  EXPECT_EQ(ThemeBitmap.Height(), 118);
  EXPECT_EQ(CurrentWStyle, 0);
  EXPECT_EQ(SkinFileName, "");
}

// The ids checked are the two ends of each run of one kind: rectangles at 1-17, 26-41 and 54-85,
// integers at 18-25, 42-53 and 86-109, with -1, 0 and 110 just outside. A lookup with a wrong
// boundary would change the marker or return a wrong value.
TEST(ThemeStore, AccessorsAnswerOnlyForTheirOwnKindOfElement) {
  ResetThemeStore();
  // No expected rectangle has these coordinates, so an untouched rectangle can be told from one
  // that was cleared to zeros.
  const TRect marker = MakeRect(-7, -7, -7, -7);
  const struct {
    ThemeElementId Id;
    bool IsRect;
    TRect Rect;     // expected from GetThemeRect (marker: unchanged)
    int32_t Value;  // expected from GetThemeValue
  } cases[] = {
      {-1, false, marker, 0},
      {0, false, marker, 0},
      {1, true, MakeRect(0, 0, 26, 23), 0},
      {17, true, MakeRect(37, 48, 52, 58), 0},
      {18, false, marker, 23},
      {25, false, marker, 6},
      {26, true, MakeRect(95, 48, 120, 63), 0},
      {41, true, MakeRect(146, 100, 194, 109), 0},
      {42, false, marker, 15},
      {53, false, marker, 27},
      {54, true, MakeRect(0, 89, 11, 99), 0},
      {85, true, MakeRect(33, 69, 44, 79), 0},
      {86, false, marker, 1},
      {109, false, marker, 4},
      {110, false, marker, 0},
  };
  for (const auto& c : cases) {
    TRect r = marker;
    GetThemeRect(c.Id, r);
    EXPECT_EQ(r, c.Rect) << c.Id;
    EXPECT_EQ(GetThemeValue(c.Id), c.Value) << c.Id;
    EXPECT_EQ(IsRectElement(c.Id), c.IsRect) << c.Id;
  }
}

// The runs of ids add up to these totals: 17 + 16 + 32 rectangles and 8 + 12 + 24 integers, 109 in
// all.
TEST(ThemeStore, TheElementTableHas65RectanglesAnd44IntegersWithUniqueKeys) {
  int rects = 0;
  std::set<std::string> keys;
  for (size_t i = 0; i < ThemeElements.size(); ++i) {
    const TThemeElementInfo& e = ThemeElements[i];
    // Ids start at 1 while the array starts at 0, so element 18 sits at index 17.
    EXPECT_EQ(e.Id, int(i) + 1);
    rects += e.Kind == TThemeKind::Rect;
    keys.insert(e.Key);
  }
  EXPECT_EQ(rects, 65);
  EXPECT_EQ(keys.size(), 109u);
  // Default belongs to the element table, not to a theme: TopHeight has 18 here, though the Winamp
  // 5 theme gives element 18 the value 23.
  const struct {
    ThemeElementId Id;
    const char* Key;
    const char* Section;
    int32_t Default;
  } samples[] = {{1, "TitleLeft", "StdFull", 0},
                 {18, "TopHeight", "StdFull", 18},
                 {41, "MiniGrayBottomRight", "MiniFull", 0},
                 {53, "MiniMinHeight", "Full", 18},
                 {54, "MenuBtnDown", "StdButton", 0},
                 {85, "MiniCloseBtnGray", "MiniButton", 0},
                 {86, "MenuFlag", "StdButtonPos", 9},
                 {109, "MiniCloseButtonTop", "MiniButtonPos", 3}};
  for (const auto& s : samples) {
    const TThemeElementInfo* e = FindThemeElement(s.Id);
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e->Key, s.Key);
    EXPECT_STREQ(e->Section, s.Section);
    EXPECT_EQ(e->Default, s.Default);
  }
}

// The right and bottom edges count here, whereas cutting stops before them: this rectangle covers
// 20 columns, 10 to 29, yet x = 30 is inside and 31 is not.
TEST(ThemeStore, PointInRectCountsAllFourEdgesAsInside) {
  const TRect r = MakeRect(10, 20, 30, 40);
  EXPECT_TRUE(PointInRectXY(30, 40, r));
  EXPECT_TRUE(PointInRectXY(10, 20, r));
  EXPECT_FALSE(PointInRectXY(31, 40, r));
  EXPECT_FALSE(PointInRectXY(30, 41, r));
  EXPECT_FALSE(PointInRect(TPoint{9, 25}, r));
}

TEST(ThemeStore, ExtractThemeImageCutsTheElementOrGivesNothing) {
  ResetThemeStore();
  TBitmap32 image(5, 5);
  ExtractThemeImage(68, image);  // CloseBtnDef, 11 x 10
  EXPECT_EQ(image.Width(), 11);
  EXPECT_EQ(image.Height(), 10);
  EXPECT_EQ(image, ExtractRect(ThemeBitmap, MakeRect(33, 59, 44, 69)));
  TVyThemeDef theme = CurrentTheme;
  theme.Rects[1] = MakeRect(0, 0, 0, 0);
  theme.Rects[2] = MakeRect(200, 100, 210, 120);  // partly outside: black, not a crash
  CommitTheme(theme, ThemeBitmap);
  ExtractThemeImage(1, image);
  EXPECT_TRUE(image.Empty());
  ExtractThemeImage(2, image);
  EXPECT_EQ(image.Width(), 10);
  // Pixel (9, 19) comes from (209, 119), beyond the 203 x 118 bitmap in both directions, so it
  // must read as 0.
  EXPECT_EQ(image.Pixel(9, 19), 0u);
  ExtractThemeImage(18, image);  // an integer element
  // The image still held 10 x 20 pixels before this call, so empty means that it was cleared.
  EXPECT_TRUE(image.Empty());
  ResetThemeStore();
}

TEST(BuiltinThemes, Winamp2ReplacesEveryElementAndTheBitmap) {
  TVyThemeDef other;
  other.ThemeName = "OTHER";
  // A value that survived the load would still read 77 and break the comparison below.
  other.Values.fill(77);
  CommitTheme(other, TBitmap32(3, 3));
  CurrentWStyle = 1;
  ASSERT_TRUE(LoadWinamp2Theme());
  EXPECT_EQ(CurrentTheme, Winamp2ThemeDef());
  EXPECT_EQ(CurrentTheme.ThemeName, "WINAMP2");
  EXPECT_EQ(ThemeBitmap.Width(), 162);
  EXPECT_EQ(ThemeBitmap.Height(), 78);
  EXPECT_EQ(GetThemeValue(86), 1);   // menu button from the left
  EXPECT_EQ(GetThemeValue(90), 31);  // minimize 31 from the right
  EXPECT_EQ(CurrentWStyle, 1);       // left alone
  const TBitmap32 first = ThemeBitmap;
  ASSERT_TRUE(LoadWinamp2Theme());
  EXPECT_EQ(ThemeBitmap, first);
  EXPECT_EQ(CurrentTheme, Winamp2ThemeDef());
  ResetThemeStore();
}

TEST(BuiltinThemes, Winamp5MarginsMatchBothStyles) {
  ASSERT_TRUE(LoadWinamp5Theme());
  // The ids are out of numeric order: 24, 22, 25 and 23 hold 6, 23, 6 and 10. The mini ids are the
  // same ones plus 24.
  const int standard[] = {GetThemeValue(24), GetThemeValue(22), GetThemeValue(25),
                          GetThemeValue(23)};
  const int mini[] = {GetThemeValue(48), GetThemeValue(46), GetThemeValue(49), GetThemeValue(47)};
  EXPECT_EQ(std::vector<int>(standard, standard + 4), (std::vector<int>{6, 23, 6, 10}));
  EXPECT_EQ(std::vector<int>(mini, mini + 4), (std::vector<int>{25, 6, 48, 9}));
}

TEST(BuiltinThemes, ResourcesAre24BitBottomUpWithoutPalette) {
  const struct {
    const char* Name;
    int32_t Width, Height;
  } cases[] = {{"BaseWinamp2Skin", 162, 78}, {"basewinamp5skin", 203, 118}};
  for (const auto& c : cases) {
    std::string_view dib = BuiltinSkinDib(c.Name);
    ASSERT_GE(dib.size(), 40u) << c.Name;
    // The first 20 bytes of the bitmap header: its size, the width, the height, planes and bit
    // count sharing one integer, and the compression.
    int32_t header[5];
    std::memcpy(header, dib.data(), sizeof header);
    EXPECT_EQ(header[0], 40);
    EXPECT_EQ(header[1], c.Width);
    EXPECT_EQ(header[2], c.Height);  // positive: bottom-up
    EXPECT_EQ(header[3] >> 16, 24);  // bits per pixel (after the planes)
    EXPECT_EQ(header[4], 0);         // uncompressed
    // Rows are padded to a multiple of 4 bytes: 162 pixels take 486 bytes, padded to 488, so 78
    // rows and the header make 38104. The exact size leaves no room for a palette.
    EXPECT_EQ(dib.size(), 40 + size_t((c.Width * 3 + 3) & ~3) * size_t(c.Height));
  }
  EXPECT_TRUE(BuiltinSkinDib("NoSuchSkin").empty());
}

namespace {

// True when every column (alongX) or every row of rect is the same.
bool UniformAlong(const TBitmap32& b, const TRect& r, bool alongX) {
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) {
      // Along x each pixel is compared with the leftmost one of its row, so rows may differ from
      // each other; otherwise it is compared with the top one of its column.
      const uint32_t first = alongX ? b.Pixel(r.Left, y) : b.Pixel(x, r.Top);
      if (b.Pixel(x, y) != first) return false;
    }
  return true;
}

}  // namespace

TEST(BuiltinThemes, ArtworkIsUniformWhereStretchedAndAvoidsTheTransparentKey) {
  for (bool winamp5 : {false, true}) {
    ASSERT_TRUE(winamp5 ? LoadWinamp5Theme() : LoadWinamp2Theme());
    for (int y = 0; y < ThemeBitmap.Height(); ++y)
      for (int x = 0; x < ThemeBitmap.Width(); ++x)
        ASSERT_NE(ThemeBitmap.Pixel(x, y), Rgb32(255, 2, 255)) << x << "," << y;
    // Stretching repeats or drops columns, so a piece keeps its look at any width only if its
    // columns are equal.
    for (ThemeElementId id : {4, 8, 16, 27, 30, 35, 40}) {  // stretched across
      TRect r;
      GetThemeRect(id, r);
      EXPECT_TRUE(UniformAlong(ThemeBitmap, r, true)) << winamp5 << " element " << id;
    }
    for (ThemeElementId id : {10, 13, 32, 33, 37, 38}) {  // stretched down
      TRect r;
      GetThemeRect(id, r);
      EXPECT_TRUE(UniformAlong(ThemeBitmap, r, false)) << winamp5 << " element " << id;
    }
    for (const TThemeElementInfo& e : ThemeElements) {  // every piece inside the picture
      if (e.Kind != TThemeKind::Rect) continue;
      TRect r;
      GetThemeRect(e.Id, r);
      // Right and Bottom are exclusive, so they may equal the bitmap's width and height.
      EXPECT_TRUE(r.Left >= 0 && r.Top >= 0 && r.Right <= ThemeBitmap.Width() &&
                  r.Bottom <= ThemeBitmap.Height() && !r.IsEmpty())
          << e.Key;
    }
  }
  ResetThemeStore();
}
