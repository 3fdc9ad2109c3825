#pragma once
// An off-screen picture to draw into and copy to the screen in one block: a
// memory DC that owns a top-down 32-bit DIB section (and puts back the bitmap
// it displaced), with a canvas on it. Pixels read as 0x00RRGGBB, the layout of
// TBitmap32.
#include <windows.h>

#include <cstdint>

#include "forms/Canvas.h"
#include "forms/GdiObject.h"

class TBackBuffer {
 public:
  TBackBuffer();
  ~TBackBuffer();
  TBackBuffer(const TBackBuffer&) = delete;
  TBackBuffer& operator=(const TBackBuffer&) = delete;

  // Caps on one side and on the pixel count; larger sizes are cut to them.
  static constexpr int kMaxSide = 16384;
  static constexpr int64_t kMaxPixels = int64_t(1) << 24;

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  // A new picture when the size changes (its pixels undefined until drawn);
  // the canvas keeps its font and brush. Negative sides are taken as 0.
  void SetSize(int width, int height);

  TCanvas& Canvas() { return FCanvas; }
  // 0 outside the picture.
  uint32_t Pixel(int x, int y) const;
  const uint32_t* Bits() const { return FBits; }

 private:
  HDC FDC = nullptr;  // owned
  TBitmapHandle FBitmap;
  HGDIOBJ FOldBitmap = nullptr;  // the DC's own 1 x 1 bitmap; not owned
  uint32_t* FBits = nullptr;     // owned by FBitmap
  int FWidth = 0, FHeight = 0;
  TCanvas FCanvas;
};
