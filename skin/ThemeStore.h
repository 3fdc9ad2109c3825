#pragma once
// The one theme of the process: its record, its skin bitmap, the file the next
// file-based load reads and the window style in force. The frame, the title bar
// and the buttons read them only through the accessors here. User-interface
// thread only; no lock. Platform-free: no <windows.h>.

#include <cstdint>
#include <string>

#include "skin/Bitmap32.h"
#include "skin/ThemeDef.h"

extern TVyThemeDef CurrentTheme;
extern TBitmap32 ThemeBitmap;
// A Skin.ini path (FromThemeFile) or a pledit.bmp path (Winamp2Skin).
extern std::string SkinFileName;
// 1 = mini, anything else = standard. Written only by the frame's WStyle.
extern int32_t CurrentWStyle;

// Rectangle element id into rect; any other id leaves rect as it was.
void GetThemeRect(ThemeElementId id, TRect& rect);
// Integer element id; 0 for any other id.
int32_t GetThemeValue(ThemeElementId id);
// Rectangle element id cut out of ThemeBitmap, 1:1, at its own size (clipped
// reads give black). An empty, inverted or non-rectangle element: empty bitmap.
void ExtractThemeImage(ThemeElementId id, TBitmap32& bitmap);
inline bool IsMiniStyle() { return CurrentWStyle == 1; }

// All four edges count as inside.
bool PointInRectXY(int32_t x, int32_t y, const TRect& rect);
inline bool PointInRect(const TPoint& point, const TRect& rect) {
  return PointInRectXY(point.X, point.Y, rect);
}

// Replaces the whole theme at once: bitmap, then name and all elements. A
// loader builds everything first and calls this last, so a failed load leaves
// the old theme whole.
void CommitTheme(TVyThemeDef theme, TBitmap32 bitmap);

// Puts the store back as after library load (the Winamp 5 theme, standard
// style, no skin file); for tests.
void ResetThemeStore();
