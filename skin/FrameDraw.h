#pragma once
// Drawing of the skin frame's border (the title rim, the sides and the bottom
// strip) from the current theme, as it lands on the whole window: a function
// of (theme, window size, active, style, title height). Platform-free.

#include <vector>

#include "skin/Bitmap32.h"
#include "skin/Geometry.h"

// Draws the pieces into window (W x H = its size, window coordinates) and
// returns the rectangles it drew, in drawing order, so a caller painting a real
// window can copy just those. topHeight is the title zone's height (0 while
// the title bar is hidden). The inside is left untouched.
std::vector<TRect> DrawFrame(TBitmap32& window, bool formActive, int topHeight);

// Copies element rect of ThemeBitmap onto dest, stretched along its length
// (vertical or across); where dest is shorter than the element, the element
// is cut to dest's length from its own top (left) edge and copied 1:1.
void DrawStretchedPiece(TBitmap32& window, const TRect& dest, const TRect& element, bool vertical);

// The height of the title zone: 0 while the title bar is hidden, else the
// theme's title height for the current style.
int FrameTopHeight(bool titleBarVisible);
// The content margins of the current theme and style, as four widths.
TRect ClientMargins();
