/*
 * Checks that a picture stretched onto a back buffer lands on the expected pixels, and that the
 * buffer can be read back into a picture.
 */
#include "forms/Bitmap32Dc.h"

#include <gtest/gtest.h>

TEST(Bitmap32Dc, DrawsAPictureStretchedAndClippedToItsSource) {
  TBitmap32 picture(2, 2);
  picture.SetPixel(0, 0, Rgb32(255, 0, 0));
  picture.SetPixel(1, 0, Rgb32(0, 255, 0));
  picture.SetPixel(0, 1, Rgb32(0, 0, 255));
  picture.SetPixel(1, 1, Rgb32(255, 255, 255));
  TBackBuffer buffer;
  buffer.SetSize(20, 20);
  buffer.Canvas().BrushColor = RGB(9, 9, 9);
  buffer.Canvas().FillRect(RECT{0, 0, 20, 20});
  // Each picture pixel becomes a 5 by 5 block, so (7, 2) lies in the block of (1, 0).
  DrawBitmap32(buffer.Canvas().DC(), MakeRect(0, 0, 10, 10), picture, MakeRect(0, 0, 2, 2));
  EXPECT_EQ(buffer.Pixel(2, 2), Rgb32(255, 0, 0));
  EXPECT_EQ(buffer.Pixel(7, 2), Rgb32(0, 255, 0));
  EXPECT_EQ(buffer.Pixel(2, 7), Rgb32(0, 0, 255));
  EXPECT_EQ(buffer.Pixel(12, 12), Rgb32(9, 9, 9));
  // A source rectangle reaching outside the picture draws only what is inside.
  DrawBitmap32(buffer.Canvas().DC(), MakeRect(10, 10, 20, 20), picture, MakeRect(1, 1, 3, 3));
  EXPECT_EQ(buffer.Pixel(12, 12), Rgb32(255, 255, 255));
  // Only source pixel (1, 1) is inside the picture, so just its share of the destination is
  // painted and the rest keeps the background.
  EXPECT_EQ(buffer.Pixel(17, 17), Rgb32(9, 9, 9));

  TBitmap32 back = BitmapFromBackBuffer(buffer);
  ASSERT_EQ(back.Width(), 20);
  EXPECT_EQ(back.Pixel(7, 2), Rgb32(0, 255, 0));
  EXPECT_EQ(back.Pixel(19, 0), Rgb32(9, 9, 9));
}
