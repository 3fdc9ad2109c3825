#pragma once
// Drawing on a DC: a font, a brush colour, fills, opaque text (whole or clipped
// to a rectangle), text extents and block copies. The DC is not owned; the
// canvas owns the font it selected and puts the DC's own font back when it goes.
#include <windows.h>

#include <string>

#include "forms/Font.h"

class TCanvas {
 public:
  explicit TCanvas(HDC dc = nullptr) : FDC(dc) {}
  ~TCanvas() { SetDC(nullptr); }
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  HDC DC() const { return FDC; }
  void SetDC(HDC dc);

  TFont Font;  // takes effect at the next text call
  COLORREF BrushColor = RGB(255, 255, 255);

  void FillRect(const RECT& rect);
  // Text with its background cell in BrushColor.
  void TextOut(int x, int y, const std::string& text);
  // The same, clipped to clip, whose whole area is first filled with BrushColor.
  void TextRect(const RECT& clip, int x, int y, const std::string& text);
  SIZE TextExtent(const std::string& text);
  int TextWidth(const std::string& text) { return TextExtent(text).cx; }
  int TextHeight(const std::string& text) { return TextExtent(text).cy; }
  // Copies width x height from (sourceX, sourceY) of this canvas to (x, y) of dest.
  void CopyTo(HDC dest, int x, int y, int width, int height, int sourceX = 0, int sourceY = 0);

 private:
  void ApplyFont();
  void PrepareText();

  HDC FDC = nullptr;
  TFontHandle FFont;
  TFont FApplied;
  bool FHasFont = false;
  HGDIOBJ FOldFont = nullptr;  // the DC's own font, put back at the end; not owned
};
