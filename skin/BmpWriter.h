#pragma once
// Writes a TBitmap32 as a plain .bmp file: 24 bits per pixel, uncompressed, rows
// bottom-up, no palette. Used for test fixtures and screenshots. Platform-free.

#include <string>

#include "skin/Bitmap32.h"

std::string WriteBmp24(const TBitmap32& bitmap);
