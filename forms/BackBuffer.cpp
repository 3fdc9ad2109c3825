/*
 * Keeps a DIB section selected into a memory DC, so that drawing through the canvas and reading
 * through FBits reach the same pixels. SetSize swaps the picture; at size 0 the DC holds its own
 * bitmap and FBits is null.
 */
#include "forms/BackBuffer.h"

#include <algorithm>

TBackBuffer::TBackBuffer() : FDC(CreateCompatibleDC(nullptr)), FCanvas(FDC) {}

TBackBuffer::~TBackBuffer() {
  FCanvas.SetDC(nullptr);  // the canvas deselects its font first
  // GDI does not delete a bitmap that is selected into a DC, so the DC's own goes back first.
  if (FDC && FOldBitmap) SelectObject(FDC, FOldBitmap);
  FBitmap.Reset();
  if (FDC) DeleteDC(FDC);
}

void TBackBuffer::SetSize(int width, int height) {
  width = std::clamp(width, 0, kMaxSide);
  height = std::clamp(height, 0, kMaxSide);
  // 16384 x 16384 is over the cap, so the height becomes 2^24 / 16384 = 1024.
  if (int64_t(width) * height > kMaxPixels) height = static_cast<int>(kMaxPixels / width);
  if (width == FWidth && height == FHeight) return;
  if (!FDC) return;
  HBITMAP bitmap = nullptr;
  void* bits = nullptr;
  if (width > 0 && height > 0) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;  // top-down
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    bitmap = CreateDIBSection(FDC, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    // On failure the buffer becomes empty instead of claiming a size without pixels.
    if (!bitmap) width = height = 0;
  }
  // Select the new picture (or the DC's own) before the old one is deleted.
  if (bitmap || FOldBitmap) {
    HGDIOBJ previous = SelectObject(FDC, bitmap ? static_cast<HGDIOBJ>(bitmap) : FOldBitmap);
    // Only the first swap returns the DC's own bitmap; later ones return a picture of this class.
    if (!FOldBitmap) FOldBitmap = previous;
  }
  FBitmap.Reset(bitmap);
  FBits = static_cast<uint32_t*>(bits);
  FWidth = width;
  FHeight = height;
}

uint32_t TBackBuffer::Pixel(int x, int y) const {
  if (!FBits || x < 0 || y < 0 || x >= FWidth || y >= FHeight) return 0;
  // GDI may batch drawing calls; they must be finished before the memory is read.
  GdiFlush();
  return FBits[size_t(y) * size_t(FWidth) + size_t(x)] & 0x00FFFFFF;
}
