#pragma once
// TBitmap32 on Windows: a picture drawn onto a DC (stretched where the
// rectangles differ) and the back buffer's pixels taken into a picture. Both
// share one pixel layout (top-down 0x00RRGGBB), so nothing is converted.
#include <windows.h>

#include "forms/BackBuffer.h"
#include "skin/Bitmap32.h"

// Copies sourceRect of source onto destRect of dc; empty or inverted
// rectangles copy nothing, and sourceRect is cut to the picture first.
void DrawBitmap32(HDC dc, const TRect& destRect, const TBitmap32& source, const TRect& sourceRect);

TBitmap32 BitmapFromBackBuffer(const TBackBuffer& buffer);
