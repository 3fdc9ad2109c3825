/*
 * Converts between TFont, LOGFONTA and a GDI font, and between points and pixel heights at the
 * screen's vertical resolution.
 */
#include "forms/Font.h"

#include <cstring>

namespace {

int ScreenPixelsPerInch() {
  HDC screen = GetDC(nullptr);
  int ppi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen) ReleaseDC(nullptr, screen);
  return ppi > 0 ? ppi : 96;
}

}  // namespace

// Negative asks for character height: 9 points at 96 pixels per inch give -12, and Size turns -12
// back into 9.
void TFont::SetSize(int points) { Height = -MulDiv(points, ScreenPixelsPerInch(), 72); }

int TFont::Size() const { return -MulDiv(Height, 72, ScreenPixelsPerInch()); }

LOGFONTA LogFontOf(const TFont& font) {
  LOGFONTA lf{};
  lf.lfHeight = font.Height;
  lf.lfWeight = font.Bold ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = font.Italic ? TRUE : FALSE;
  lf.lfCharSet = font.Charset;
  lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
  lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfPitchAndFamily = DEFAULT_PITCH;
  // Copies at most 31 bytes; the zeroed structure supplies the terminator for a longer name.
  std::strncpy(lf.lfFaceName, font.Name.c_str(), LF_FACESIZE - 1);
  return lf;
}

TFont FontOf(const LOGFONTA& lf, COLORREF color) {
  TFont font;
  font.Name = std::string(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
  font.Charset = lf.lfCharSet;
  font.Height = lf.lfHeight;
  // Weights collapse to two: 600 reads as not bold, 800 as bold, and LogFontOf writes that back as
  // 700.
  font.Bold = lf.lfWeight >= FW_BOLD;
  font.Italic = lf.lfItalic != 0;
  font.Color = color;
  return font;
}

TFontHandle MakeFont(const TFont& font) {
  const LOGFONTA lf = LogFontOf(font);
  return TFontHandle(CreateFontIndirectA(&lf));
}
