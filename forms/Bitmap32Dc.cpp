/*
 * Moves pictures between TBitmap32 and GDI: one function stretches part of a bitmap onto a DC, the
 * other copies a back buffer into a new bitmap. Both work on 32-bit rows stored from the top down,
 * and neither blends.
 */
#include "forms/Bitmap32Dc.h"

#include <algorithm>
#include <cstring>

void DrawBitmap32(HDC dc, const TRect& destRect, const TBitmap32& source,
                  const TRect& sourceRect) {
  if (!dc || source.Empty() || destRect.IsEmpty() || sourceRect.IsEmpty()) return;
  // StretchDIBits must never read outside the pixels: clip the source first and
  // shrink the destination in proportion.
  const TRect clipped{std::max(sourceRect.Left, 0), std::max(sourceRect.Top, 0),
                      std::min(sourceRect.Right, source.Width()),
                      std::min(sourceRect.Bottom, source.Height())};
  if (clipped.IsEmpty()) return;
  // Maps a source edge to the destination, in 64 bits so that the product does not overflow. With
  // source 0..40 drawn to 0..80 and a picture 30 wide, the right edge becomes 0 + 30 * 80 / 40 =
  // 60. sLen is above 0, since empty rectangles have already returned.
  auto scale = [](int64_t d0, int64_t dLen, int64_t s0, int64_t sLen, int64_t s) {
    return d0 + (s - s0) * dLen / sLen;
  };
  const int64_t dw = destRect.Width(), dh = destRect.Height();
  const int64_t sw = sourceRect.Width(), sh = sourceRect.Height();
  const int x0 = int(scale(destRect.Left, dw, sourceRect.Left, sw, clipped.Left));
  const int x1 = int(scale(destRect.Left, dw, sourceRect.Left, sw, clipped.Right));
  const int y0 = int(scale(destRect.Top, dh, sourceRect.Top, sh, clipped.Top));
  const int y1 = int(scale(destRect.Top, dh, sourceRect.Top, sh, clipped.Bottom));
  // Integer division can shrink a narrow clipped part to nothing.
  if (x1 <= x0 || y1 <= y0) return;
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = source.Width();
  bi.bmiHeader.biHeight = -source.Height();  // top-down
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  // Shrinking drops rows and columns instead of combining their colours.
  SetStretchBltMode(dc, COLORONCOLOR);
  // StretchDIBits counts the source row from the bottom even for a top-down DIB.
  const int sourceBottomUp = source.Height() - clipped.Bottom;
  StretchDIBits(dc, x0, y0, x1 - x0, y1 - y0, clipped.Left, sourceBottomUp,
                int(clipped.Width()), int(clipped.Height()), source.Bits(), &bi, DIB_RGB_COLORS,
                SRCCOPY);
}

TBitmap32 BitmapFromBackBuffer(const TBackBuffer& buffer) {
  TBitmap32 picture(buffer.Width(), buffer.Height());
  // A buffer without pixels gives the picture as constructed.
  if (picture.Empty() || !buffer.Bits()) return picture;
  GdiFlush();
  for (int y = 0; y < picture.Height(); ++y) {
    // Rows of 32-bit pixels need no padding, so one row is exactly Width() values long.
    const uint32_t* row = buffer.Bits() + size_t(y) * size_t(buffer.Width());
    uint32_t* out = picture.Row(y);
    // GDI does not keep the top byte meaningful, so it is cleared to match the 0x00RRGGBB layout.
    for (int x = 0; x < picture.Width(); ++x) out[x] = row[x] & 0x00FFFFFF;
  }
  return picture;
}
