/*
 * Keeps 32-bit pixels row by row in one array, and fills, copies and cuts rectangles in it.
 * SetSize keeps the array exactly width times height long, which the index arithmetic relies on.
 * Coordinates are clipped or tested before memory is touched: reading outside gives 0 and writing
 * outside does nothing. ExtractRect sizes a new bitmap and leaves the pixels to CopyRect, which
 * also stretches when the two rectangles differ in size.
 */
#include "skin/Bitmap32.h"

#include <algorithm>

TBitmap32::TBitmap32(int width, int height, uint32_t color) { SetSize(width, height, color); }

// Negative sides count as 0. A size over the caps returns false and leaves the bitmap empty, so
// the old picture is lost on failure as well as on success.
bool TBitmap32::SetSize(int width, int height, uint32_t color) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width > MaxSide || height > MaxSide || int64_t(width) * height > MaxPixels) {
    FWidth = 0;
    FHeight = 0;
    FPixels.clear();
    return false;
  }
  FWidth = width;
  FHeight = height;
  FPixels.assign(size_t(width) * size_t(height), color);
  return true;
}

uint32_t TBitmap32::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return 0;
  return FPixels[size_t(y) * size_t(FWidth) + size_t(x)];
}

void TBitmap32::SetPixel(int x, int y, uint32_t color) {
  if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return;
  FPixels[size_t(y) * size_t(FWidth) + size_t(x)] = color;
}

void TBitmap32::FillRect(const TRect& rect, uint32_t color) {
  int left = std::max<int64_t>(rect.Left, 0);
  int top = std::max<int64_t>(rect.Top, 0);
  int right = std::min<int64_t>(rect.Right, FWidth);
  int bottom = std::min<int64_t>(rect.Bottom, FHeight);
  // Right and bottom are exclusive: Left 2 and Right 5 fill columns 2, 3 and 4. A rectangle wholly
  // outside ends here with crossed bounds.
  if (left >= right || top >= bottom) return;
  for (int y = top; y < bottom; ++y) std::fill(Row(y) + left, Row(y) + right, color);
}

namespace {

// offset * sourceSize / destSize with 0 <= offset < destSize, both sizes below
// 2^32: the product fits in 64 unsigned bits.
int64_t Scale(int64_t offset, int64_t sourceSize, int64_t destSize) {
  // Division rounds down: stretching 2 pixels to 4 reads 0, 0, 1, 1, and shrinking 4 to 2 reads 0
  // and 2.
  return int64_t(uint64_t(offset) * uint64_t(sourceSize) / uint64_t(destSize));
}

}  // namespace

void CopyRect(TBitmap32& dest, const TRect& destRect, const TBitmap32& source,
              const TRect& sourceRect) {
  if (destRect.IsEmpty() || sourceRect.IsEmpty() || dest.Empty()) return;
  if (&dest == &source) {
    // Overlapping move: read from a copy so no source pixel is overwritten first.
    const TBitmap32 copy = source;
    // The copy is another object, so this recursion goes one level deep.
    CopyRect(dest, destRect, copy, sourceRect);
    return;
  }
  const int64_t destWidth = destRect.Width();
  const int64_t destHeight = destRect.Height();
  const int64_t sourceWidth = sourceRect.Width();
  const int64_t sourceHeight = sourceRect.Height();
  // Only the part of destRect inside dest is walked; the source position is
  // still computed against the whole rectangle, so clipping does not shift it.
  const int64_t left = std::max<int64_t>(destRect.Left, 0);
  const int64_t top = std::max<int64_t>(destRect.Top, 0);
  const int64_t right = std::min<int64_t>(destRect.Right, dest.Width());
  const int64_t bottom = std::min<int64_t>(destRect.Bottom, dest.Height());
  for (int64_t y = top; y < bottom; ++y) {
    const int64_t sy = sourceRect.Top + Scale(y - destRect.Top, sourceHeight, destHeight);
    uint32_t* row = dest.Row(int(y));
    const bool rowInside = sy >= 0 && sy < source.Height();
    const uint32_t* sourceRow = rowInside ? source.Row(int(sy)) : nullptr;
    for (int64_t x = left; x < right; ++x) {
      // At equal sizes, a destRect.Left of -2 makes x = 0 read source column 2, so the two clipped
      // columns are skipped.
      const int64_t sx = sourceRect.Left + Scale(x - destRect.Left, sourceWidth, destWidth);
      // Where sourceRect reaches outside the source, dest is overwritten with 0 rather than left
      // as it was.
      row[x] = (sourceRow && sx >= 0 && sx < source.Width()) ? sourceRow[sx] : 0;
    }
  }
}

TBitmap32 ExtractRect(const TBitmap32& source, const TRect& rect) {
  TBitmap32 piece;
  // The sides are tested before the casts to int below, which could not hold every width.
  if (rect.IsEmpty() || rect.Width() > TBitmap32::MaxSide || rect.Height() > TBitmap32::MaxSide)
    return piece;
  if (!piece.SetSize(int(rect.Width()), int(rect.Height()))) return piece;
  CopyRect(piece, MakeRect(0, 0, piece.Width(), piece.Height()), source, rect);
  return piece;
}
