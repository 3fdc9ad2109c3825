/*
 * Draws through the canvas and reads single pixels back to check filling, opaque text, clipping
 * and resizing. The last test covers the replaceable message box function instead.
 */
#include "forms/BackBuffer.h"

#include <gtest/gtest.h>

#include "forms/MessageBox.h"

TEST(BackBuffer, DrawsFillsAndOpaqueTextIntoItsPixels) {
  TBackBuffer buffer;
  buffer.SetSize(100, 40);
  ASSERT_EQ(buffer.Width(), 100);
  TCanvas& canvas = buffer.Canvas();
  canvas.BrushColor = RGB(255, 2, 255);
  canvas.FillRect(RECT{0, 0, 100, 40});
  EXPECT_EQ(buffer.Pixel(50, 20), 0xFF02FFu);  // 0x00RRGGBB
  canvas.BrushColor = RGB(0, 0, 0);
  canvas.Font.Color = RGB(255, 255, 255);
  canvas.TextOut(2, 2, "WWW");
  SIZE size = canvas.TextExtent("WWW");
  EXPECT_GT(size.cx, 0);
  EXPECT_GT(size.cy, 0);
  // The shapes and any smoothing depend on the font, so the test asks only for some pure white and
  // some pure black pixels.
  int white = 0, black = 0;
  for (int y = 2; y < 2 + size.cy; ++y)
    for (int x = 2; x < 2 + size.cx; ++x) {
      white += buffer.Pixel(x, y) == 0xFFFFFFu;
      black += buffer.Pixel(x, y) == 0;
    }
  EXPECT_GT(white, 0);
  EXPECT_GT(black, 0);
  // The text cell ends at 2 + size.cx, so this column lies to its right and keeps the first fill.
  EXPECT_EQ(buffer.Pixel(size.cx + 10, 30), 0xFF02FFu);  // outside the text cell
}

TEST(BackBuffer, ClipsTextToItsRectangleAfterFillingIt) {
  TBackBuffer buffer;
  buffer.SetSize(100, 40);
  TCanvas& canvas = buffer.Canvas();
  canvas.BrushColor = RGB(0, 0, 255);
  canvas.FillRect(RECT{0, 0, 100, 40});
  canvas.BrushColor = RGB(0, 0, 0);
  canvas.Font.Color = RGB(255, 255, 255);
  canvas.TextRect(RECT{0, 0, 5, 40}, 0, 0, "WWWWWW");
  // RGB(0, 0, 255) is blue, which reads as 0x0000FF here. ASSERT stops at the first wrong pixel
  // instead of reporting up to 95 x 40 of them.
  for (int y = 0; y < 40; ++y)
    for (int x = 5; x < 100; ++x) ASSERT_EQ(buffer.Pixel(x, y), 0x0000FFu) << x << "," << y;
  EXPECT_EQ(buffer.Pixel(1, 39), 0u);  // the clip area was filled
}

TEST(BackBuffer, ResizesAndCapsItsSides) {
  TBackBuffer buffer;
  buffer.SetSize(-5, 10);
  // A side of 0 means no picture at all, so Pixel has nothing to read and returns 0.
  EXPECT_EQ(buffer.Width(), 0);
  EXPECT_EQ(buffer.Pixel(0, 0), 0u);
  // Sides are capped at 16384 and the area at 2^24 pixels: the height gives way.
  buffer.SetSize(1 << 20, 1 << 20);
  EXPECT_EQ(buffer.Width(), 16384);
  EXPECT_EQ(buffer.Height(), 1024);
  buffer.Canvas().BrushColor = RGB(0, 255, 0);
  buffer.Canvas().FillRect(RECT{16380, 1020, 16384, 1024});
  EXPECT_EQ(buffer.Pixel(16383, 1023), 0x00FF00u);  // the last pixel is really there
  buffer.SetSize(10, 10);
  EXPECT_EQ(buffer.Width(), 10);
}

TEST(MessageBox, GoesThroughTheReplaceableFunction) {
  // Static, so that the lambda can write to it without a capture.
  static std::string seen;
  auto answer = [](HWND, const std::string& text, const std::string&, UINT) {
    seen = text;
    return IDNO;
  };
  TMessageBoxFunction old = SetMessageBoxFunction(answer);
  EXPECT_EQ(ShowMessageBox(nullptr, "question", "caption", MB_YESNO), IDNO);
  EXPECT_EQ(seen, "question");
  // The function is global state; putting the old one back keeps later tests from getting this
  // answer.
  SetMessageBoxFunction(old);
}
