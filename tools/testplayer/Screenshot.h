#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// Saves what is on the screen as a 24-bit BMP file; false on failure.
bool SaveScreenshot(const std::string& path);

// The screen's pixels inside the area, row by row, as 0x00RRGGBB.
std::vector<uint32_t> ScreenPixels(const RECT& area);

// The pixels of a window's client area, as the screen shows them, in the
// default lyrics colours: white (current line) and green (other lines) on
// black. Smoothed text blends them, so pixels are told apart by their hue.
struct TLyricsColourCount {
  int select = 0, fore = 0;
};
TLyricsColourCount CountLyricsColours(HWND hwnd);
