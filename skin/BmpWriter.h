#pragma once
// Writes a TBitmap32 as a plain .bmp file: 24 bits per pixel, uncompressed, rows
// bottom-up, no palette. Used for test fixtures and screenshots. Platform-free.

#include <cstdint>
#include <string>

#include "skin/Bitmap32.h"

std::string WriteBmp24(const TBitmap32& bitmap);

// Appends a 16- or 32-bit field as a .bmp file stores it: little-endian.
void PutBmp16(std::string& out, uint32_t v);
void PutBmp32(std::string& out, uint32_t v);
