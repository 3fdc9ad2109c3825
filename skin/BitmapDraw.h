#pragma once
// Puts a TBitmap32 on a device context, pixel for pixel.
#include <windows.h>

#include "skin/Bitmap32.h"

// The whole bitmap with its top-left corner at (x, y).
void DrawBitmap32(HDC dc, int x, int y, const TBitmap32& bitmap);
// The screen's pixels of a rectangle (screen coordinates), for screenshots and tests.
TBitmap32 CaptureScreen(const RECT& rect);
