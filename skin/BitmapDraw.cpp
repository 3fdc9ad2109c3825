/*
 * Moves pictures between TBitmap32 and GDI, in both directions. Both functions describe the pixel
 * block with the same top-down 32-bit header, so rows and bytes need no reordering. A capture goes
 * from the screen through a temporary memory bitmap into the picture.
 */
#include "skin/BitmapDraw.h"

namespace {

BITMAPINFO TopDownInfo(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down, as TBitmap32 keeps its rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

}  // namespace

void DrawBitmap32(HDC dc, int x, int y, const TBitmap32& bitmap) {
  if (!dc || bitmap.Empty()) return;
  const BITMAPINFO info = TopDownInfo(bitmap.Width(), bitmap.Height());
  // The whole picture as source: no doubt about where a top-down DIB's rows start.
  StretchDIBits(dc, x, y, bitmap.Width(), bitmap.Height(), 0, 0, bitmap.Width(), bitmap.Height(),
                bitmap.Bits(), &info, DIB_RGB_COLORS, SRCCOPY);
}

TBitmap32 CaptureScreen(const RECT& rect) {
  TBitmap32 picture(rect.right - rect.left, rect.bottom - rect.top);
  if (picture.Empty()) return picture;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, picture.Width(), picture.Height());
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, picture.Width(), picture.Height(), screen, rect.left, rect.top, SRCCOPY);
  // GetDIBits requires that the bitmap is not selected into a device context, so the old object
  // goes back first.
  SelectObject(memory, old);
  BITMAPINFO info = TopDownInfo(picture.Width(), picture.Height());
  GetDIBits(memory, bitmap, 0, UINT(picture.Height()), picture.Bits(), &info, DIB_RGB_COLORS);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  // The fourth byte of such a pixel carries no defined value. Clearing it restores the form
  // 0x00RRGGBB, which comparing bitmaps word by word relies on.
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) picture.Row(y)[x] &= 0x00FFFFFF;
  return picture;
}
