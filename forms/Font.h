#pragma once
// What a font is made of, and the GDI font built from it.
#include <windows.h>

#include <string>

#include "forms/GdiObject.h"

struct TFont {
  std::string Name = "Tahoma";
  BYTE Charset = DEFAULT_CHARSET;
  int Height = -12;  // pixels; negative: the character height without leading
  bool Bold = false;
  bool Italic = false;
  COLORREF Color = RGB(0, 0, 0);

  // Points at the screen's resolution.
  void SetSize(int points);
  int Size() const;

  // Equal fonts draw alike; the colour is not part of the GDI font.
  bool SameFace(const TFont& other) const {
    return Name == other.Name && Charset == other.Charset && Height == other.Height &&
           Bold == other.Bold && Italic == other.Italic;
  }
};

// The font as a LOGFONT (what the font dialog takes), and back; a LOGFONT
// holds no colour, so the colour comes separately.
LOGFONTA LogFontOf(const TFont& font);
TFont FontOf(const LOGFONTA& lf, COLORREF color);

TFontHandle MakeFont(const TFont& font);
