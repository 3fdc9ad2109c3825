#pragma once
// The extent of a text in a font made straight from GDI at 96 pixels per inch:
// a measurement of the tests' own, to check sizes the painter derives from it.
#include <windows.h>

#include <string>

inline SIZE TextExtentAt96Dpi(const std::string& text, const char* face, int points,
                              BYTE charset = DEFAULT_CHARSET) {
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT font = CreateFontA(-MulDiv(points, 96, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                           charset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH, face);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32A(dc, text.data(), int(text.size()), &size);
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteDC(dc);
  return size;
}
