/*
 * Draws text, fills and block copies on a borrowed DC, selecting a font only when text is measured
 * or drawn. The first font it replaces is remembered, and SetDC selects that one again before
 * letting go of the DC.
 */
#include "forms/Canvas.h"

#include "forms/GdiObject.h"

void TCanvas::SetDC(HDC dc) {
  // The font has to leave the DC before FFont frees it, since a selected GDI object must not be
  // deleted.
  if (FDC && FOldFont) SelectObject(FDC, FOldFont);
  FOldFont = nullptr;
  FFont.Reset();
  FHasFont = false;
  FDC = dc;
}

void TCanvas::ApplyFont() {
  if (!FDC || (FHasFont && FApplied.SameFace(Font))) return;
  TFontHandle font = MakeFont(Font);
  // On failure the DC keeps its present font and the next text call tries again.
  if (!font) return;
  HGDIOBJ old = SelectObject(FDC, font.Get());
  if (!FOldFont) FOldFont = old;
  FFont = std::move(font);  // the previous font is deselected by now
  FApplied = Font;
  FHasFont = true;
}

void TCanvas::PrepareText() {
  ApplyFont();
  // The colours are set at each call; only the font is cached.
  SetTextColor(FDC, Font.Color);
  SetBkColor(FDC, BrushColor);
  SetBkMode(FDC, OPAQUE);
  SetTextAlign(FDC, TA_LEFT | TA_TOP | TA_NOUPDATECP);
}

void TCanvas::FillRect(const RECT& rect) {
  if (!FDC) return;
  TBrushHandle brush(CreateSolidBrush(BrushColor));
  ::FillRect(FDC, &rect, brush.Get());
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
  if (!FDC) return;
  PrepareText();
  ::TextOutA(FDC, x, y, text.data(), static_cast<int>(text.size()));
}

void TCanvas::TextRect(const RECT& clip, int x, int y, const std::string& text) {
  if (!FDC) return;
  PrepareText();
  ExtTextOutA(FDC, x, y, ETO_CLIPPED | ETO_OPAQUE, &clip, text.data(),
              static_cast<UINT>(text.size()), nullptr);
}

SIZE TCanvas::TextExtent(const std::string& text) {
  SIZE size{};
  if (!FDC) return size;
  ApplyFont();
  GetTextExtentPoint32A(FDC, text.data(), static_cast<int>(text.size()), &size);
  return size;
}

void TCanvas::CopyTo(HDC dest, int x, int y, int width, int height, int sourceX, int sourceY) {
  if (FDC && dest && width > 0 && height > 0)
    BitBlt(dest, x, y, width, height, FDC, sourceX, sourceY, SRCCOPY);
}
