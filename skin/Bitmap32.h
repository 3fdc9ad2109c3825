#pragma once
// A 32-bit picture in memory, the one pixel format of the skin code and the form
// layer's canvas. Platform-free: no <windows.h>.
//
// Pixel format: each pixel is a uint32_t 0x00RRGGBB; rows run top-down with no
// padding. On our little-endian targets the bytes of a pixel are B, G, R, 0, so
// Bits() is exactly the pixel block of a top-down 32-bpp DIB (BITMAPINFOHEADER
// with a negative biHeight) and goes to SetDIBitsToDevice/StretchDIBits as is.
// Note that a Windows COLORREF is the other way round (0x00BBGGRR).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "skin/Geometry.h"

constexpr uint32_t Rgb32(uint8_t r, uint8_t g, uint8_t b) {
  return (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
}
constexpr uint8_t RedOf(uint32_t pixel) { return uint8_t(pixel >> 16); }
constexpr uint8_t GreenOf(uint32_t pixel) { return uint8_t(pixel >> 8); }
constexpr uint8_t BlueOf(uint32_t pixel) { return uint8_t(pixel); }
// COLORREF 0x00BBGGRR <-> pixel 0x00RRGGBB.
constexpr uint32_t PixelFromColorRef(uint32_t colorRef) {
  return Rgb32(uint8_t(colorRef), uint8_t(colorRef >> 8), uint8_t(colorRef >> 16));
}
constexpr uint32_t ColorRefFromPixel(uint32_t pixel) {
  return uint32_t(RedOf(pixel)) | (uint32_t(GreenOf(pixel)) << 8) | (uint32_t(BlueOf(pixel)) << 16);
}

class TBitmap32 {
 public:
  // Caps on a picture: any side, and the pixel count (64 MB of pixels).
  static constexpr int MaxSide = 16384;
  static constexpr int64_t MaxPixels = int64_t(1) << 24;

  TBitmap32() = default;
  // Sizes outside the caps give an empty bitmap (see SetSize).
  TBitmap32(int width, int height, uint32_t color = 0);

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  bool Empty() const { return FWidth == 0 || FHeight == 0; }

  // New size, every pixel set to color. A negative side is taken as 0; a size
  // beyond the caps leaves a 0 x 0 bitmap and returns false.
  bool SetSize(int width, int height, uint32_t color = 0);

  // Black (0) outside the picture.
  uint32_t Pixel(int x, int y) const;
  // Ignored outside the picture.
  void SetPixel(int x, int y, uint32_t color);
  // Clipped to the picture; an empty or inverted rectangle fills nothing.
  void FillRect(const TRect& rect, uint32_t color);

  // Row y (0 = top), Width() pixels; y must be inside.
  uint32_t* Row(int y) { return FPixels.data() + size_t(y) * size_t(FWidth); }
  const uint32_t* Row(int y) const { return FPixels.data() + size_t(y) * size_t(FWidth); }
  uint32_t* Bits() { return FPixels.data(); }
  const uint32_t* Bits() const { return FPixels.data(); }

  friend bool operator==(const TBitmap32&, const TBitmap32&) = default;

 private:
  int FWidth = 0;
  int FHeight = 0;
  std::vector<uint32_t> FPixels;
};

// Copies sourceRect of source onto destRect of dest, stretching (nearest pixel)
// where the two sizes differ. Pixels that would land outside dest are dropped;
// pixels that would come from outside source are black, so nothing is ever read
// outside source. An empty or inverted rectangle on either side copies nothing.
// dest and source may be the same bitmap, with overlapping rectangles.
void CopyRect(TBitmap32& dest, const TRect& destRect, const TBitmap32& source,
              const TRect& sourceRect);

// The rectangle of source as a bitmap of its own (Width x Height of the
// rectangle, capped), pixel for pixel; an empty or inverted rectangle gives an
// empty bitmap.
TBitmap32 ExtractRect(const TBitmap32& source, const TRect& rect);
