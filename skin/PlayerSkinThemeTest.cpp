/*
 * Runs PatchPlayerSkin on made-up pictures in which every pixel encodes its own picture and
 * position, so a pixel found after patching tells where it came from. The tests cover blocks from
 * the titlebar, overlapping moves within pledit, pictures too small for the steps, and entries of
 * the element table.
 */
#include "skin/PlayerSkinTheme.h"

#include <gtest/gtest.h>

namespace {

// Pixels that name their picture and place: bit 23 tells titlebar from pledit.
uint32_t Code(bool titlebar, int x, int y) {
  // x starts at bit 8 and y fills the low byte, so heights must stay within 256. Titlebar pixel
  // 271,18 becomes 0x810F12.
  return (titlebar ? 0x800000u : 0u) | (uint32_t(x) << 8) | uint32_t(y);
}

TBitmap32 Coded(bool titlebar, int width, int height) {
  TBitmap32 b(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) b.SetPixel(x, y, Code(titlebar, x, y));
  return b;
}

bool BlocksEqual(const TBitmap32& a, const TRect& ra, const TBitmap32& b, int bx, int by) {
  for (int y = 0; y < ra.Height(); ++y)
    for (int x = 0; x < ra.Width(); ++x)
      if (a.Pixel(ra.Left + x, ra.Top + y) != b.Pixel(bx + x, by + y)) return false;
  return true;
}

}  // namespace

TEST(PlayerSkinTheme, BlocksFromTheTitlebarLandWhereTheThemeLooksForThem) {
  TBitmap32 pledit = Coded(false, 280, 116);
  const TBitmap32 titlebar = Coded(true, 344, 87);
  PatchPlayerSkin(pledit, titlebar);
  const TVyThemeDef theme = PlayerSkinThemeDef();
  EXPECT_EQ(theme.Rects[64], MakeRect(153, 72, 162, 81));  // MiniBtnDef
  // Step 8 brings this block over from 0,18.
  EXPECT_TRUE(BlocksEqual(pledit, theme.Rects[64], titlebar, 0, 18));
  EXPECT_TRUE(BlocksEqual(pledit, MakeRect(2, 2, 25, 13), titlebar, 29, 2));
  EXPECT_TRUE(BlocksEqual(pledit, MakeRect(126, 72, 153, 90), titlebar, 0, 0));
  EXPECT_TRUE(BlocksEqual(pledit, MakeRect(147, 24, 176, 33), titlebar, 271, 18));
  EXPECT_EQ(pledit.Width(), 280);  // the picture keeps its own size
  EXPECT_EQ(pledit.Height(), 116);
}

TEST(PlayerSkinTheme, MovesWithinPleditReadTheWholeBlockBeforeWriting) {
  TBitmap32 pledit = Coded(false, 280, 116);
  PatchPlayerSkin(pledit, Coded(true, 344, 87));
  // Step 13 moves rows 53..55 one row down, then step 14 puts row 44 on top.
  // Column 140 is touched by no other step in rows 44 and 54..56.
  EXPECT_EQ(pledit.Pixel(140, 54), Code(false, 140, 44));
  // Rows 55 and 56 prove the buffering: a copy that overwrote rows while reading would leave row
  // 53 in both.
  EXPECT_EQ(pledit.Pixel(140, 55), Code(false, 140, 54));
  EXPECT_EQ(pledit.Pixel(140, 56), Code(false, 140, 55));
  // Step 2 moves 153..165 ten columns left, over itself.
  EXPECT_EQ(pledit.Pixel(143, 0), Code(false, 153, 0));
  // Column 146 is the last one that step 3, starting at 147, cannot reach.
  EXPECT_EQ(pledit.Pixel(146, 19), Code(false, 156, 19));
  // Step 15 likewise for the inactive strip.
  EXPECT_EQ(pledit.Pixel(140, 70), Code(false, 140, 69));
  EXPECT_EQ(pledit.Pixel(140, 71), Code(false, 140, 70));
}

TEST(PlayerSkinTheme, TinyPicturesArePatchedWithoutReadingOutside) {
  TBitmap32 pledit = Coded(false, 8, 8);
  PatchPlayerSkin(pledit, Coded(true, 8, 8));
  EXPECT_EQ(pledit.Width(), 8);
  // Step 1 is the only step whose destination reaches into an 8 x 8 picture.
  EXPECT_EQ(pledit.Pixel(2, 2), 0u);  // block 29,2.. lies outside the titlebar: black
  EXPECT_EQ(pledit.Pixel(1, 1), Code(false, 1, 1));
  TBitmap32 empty;
  PatchPlayerSkin(empty, TBitmap32());
  EXPECT_TRUE(empty.Empty());
}

TEST(PlayerSkinTheme, ElementTableGivesItsMarginsAndNoMenuButton) {
  const TVyThemeDef t = PlayerSkinThemeDef();
  EXPECT_EQ(t.ThemeName, "WINAMP2SKIN");
  // Indices count table entries from one, so 22 to 25 are the second group of single numbers.
  EXPECT_EQ((std::vector<int>{t.Values[24], t.Values[22], t.Values[25], t.Values[23]}),
            (std::vector<int>{7, 18, 8, 8}));
  EXPECT_EQ((std::vector<int>{t.Values[48], t.Values[46], t.Values[49], t.Values[47]}),
            (std::vector<int>{3, 3, 33, 3}));
  EXPECT_EQ(t.Values[86], 9);
  EXPECT_EQ(t.Rects[56], TRect{});
  EXPECT_EQ(t.Rects[58], MakeRect(135, 81, 144, 90));
  EXPECT_EQ(t.Rects[61], MakeRect(135, 72, 144, 81));
  // The lower half of the block that also holds entry 62, nine rows above.
  EXPECT_EQ(t.Rects[78], MakeRect(162, 81, 171, 90));
  EXPECT_EQ(t.Rects[15], MakeRect(0, 102, 125, 110));
}
