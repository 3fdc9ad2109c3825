#pragma once
// A test theme for the drawing tests: the Winamp 5 element table over a bitmap
// of the same size whose every pixel names its own coordinates.

#include <cstdint>

#include "skin/Bitmap32.h"

// Theme pixels carry bit 23, so they differ from black and from test markers.
constexpr uint32_t ThemePixel(int x, int y) { return 0x800000u | (uint32_t(x) << 8) | uint32_t(y); }
inline bool IsThemePixel(uint32_t p) { return (p & 0x800000u) != 0; }
inline int SourceX(uint32_t p) { return int((p >> 8) & 0x7FFF); }
inline int SourceY(uint32_t p) { return int(p & 0xFF); }

// Commits the test theme (CurrentWStyle is left alone).
void LoadCoordinateTestTheme();
