/*
 * Copies screen pixels into a DIB section, whose memory the program can read directly, and either
 * saves them as a BMP file or returns them as colour values for counting. It captures what the
 * screen shows, so a window lying over the area is captured too.
 */
#include "tools/testplayer/Screenshot.h"

#include <windows.h>

#include <vector>

bool SaveScreenshot(const std::string& path) {
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  if (w <= 0 || h <= 0) return false;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = h;  // bottom-up, as BMP files store it
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  bool ok = false;
  if (bitmap) {
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, w, h, screen, 0, 0, SRCCOPY);
    // GDI may batch drawing calls; the flush makes sure the copy is finished before bits is read.
    GdiFlush();
    // BMP rows are padded to a multiple of 4 bytes: a width of 1366 needs 4098 bytes and takes
    // 4100.
    const DWORD stride = (w * 3 + 3) & ~3u;
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    // The pixels follow the two headers, 14 + 40 = 54 bytes in.
    file.bfOffBits = sizeof file + sizeof info.bmiHeader;
    file.bfSize = file.bfOffBits + stride * h;
    HANDLE out = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (out != INVALID_HANDLE_VALUE) {
      DWORD written = 0;
      ok = WriteFile(out, &file, sizeof file, &written, nullptr) &&
           WriteFile(out, &info.bmiHeader, sizeof info.bmiHeader, &written, nullptr) &&
           WriteFile(out, bits, stride * h, &written, nullptr);
      CloseHandle(out);
    }
    // The bitmap must be deselected before it can be deleted.
    SelectObject(memory, old);
    DeleteObject(bitmap);
  }
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return ok;
}

namespace {

// The two tests cannot both hold, as one needs red above 160 and the other below 60.
bool IsSelectColour(int r, int g, int b) { return r > 160 && g > 160 && b > 160; }
bool IsForeColour(int r, int g, int b) { return g > 100 && r < 60 && b < 60; }

}  // namespace

std::vector<uint32_t> ScreenPixels(const RECT& area) {
  const int w = area.right - area.left, h = area.bottom - area.top;
  if (w <= 0 || h <= 0) return {};
  std::vector<uint32_t> pixels;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO bi{};
  // The negative height makes rows run top-down, so pixel (x, y) of the area is at y * w + x;
  // 32-bit rows need no padding.
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB};
  void* bits = nullptr;
  if (HBITMAP bitmap = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0)) {
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, w, h, screen, area.left, area.top, SRCCOPY);
    GdiFlush();
    const auto* first = static_cast<const uint32_t*>(bits);
    pixels.assign(first, first + size_t(w) * h);
    // Clears the unused high byte, leaving plain 0xRRGGBB.
    for (uint32_t& p : pixels) p &= 0xFFFFFF;
    SelectObject(memory, old);
    DeleteObject(bitmap);
  }
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return pixels;
}

TLyricsColourCount CountLyricsColours(HWND hwnd) {
  TLyricsColourCount count;
  RECT rc;
  GetClientRect(hwnd, &rc);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  // The client rectangle starts at (0, 0); a 200 by 100 one whose origin is at (50, 80) becomes
  // (50, 80, 250, 180) on the screen.
  OffsetRect(&rc, origin.x, origin.y);
  for (uint32_t p : ScreenPixels(rc)) {
    const int r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
    // Each test adds 0 or 1.
    count.select += IsSelectColour(r, g, b);
    count.fore += IsForeColour(r, g, b);
  }
  return count;
}
