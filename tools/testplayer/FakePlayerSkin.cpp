/*
 * Builds the test player's frame windows and writes a small skin folder with known colours.
 * FrameProc serves both the frame and its container, so a resize passes down: the container sizes
 * the frame, and the frame sizes the window embedded in it. Showing or hiding goes the other way,
 * from the frame up to its container. The skin writer shares no state with the windows.
 */
#include "tools/testplayer/FakePlayerSkin.h"

#include <fstream>

#include "core/Text.h"
#include "skin/Bitmap32.h"
#include "skin/BmpWriter.h"
#include "tools/testplayer/WindowClasses.h"

namespace {

constexpr const char* kFrameClass = "Winamp Gen";
constexpr const char* kContainerClass = "BaseWindow_RootWnd";

void FillChildToClient(HWND hwnd) {
  // Only the first child is fitted; without one there is nothing to do.
  HWND child = GetWindow(hwnd, GW_CHILD);
  if (!child) return;
  RECT client{};
  GetClientRect(hwnd, &client);
  SetWindowPos(child, nullptr, 0, 0, client.right, client.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool IsContainer(HWND hwnd) {
  char name[64] = "";
  return hwnd && GetClassNameA(hwnd, name, sizeof name) && lstrcmpA(name, kContainerClass) == 0;
}

LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SIZE:
      FillChildToClient(hwnd);
      break;
    case WM_PARENTNOTIFY:
      // A window that has just been put inside gets the whole client area.
      if (LOWORD(wParam) == WM_CREATE) FillChildToClient(hwnd);
      break;
    case WM_SHOWWINDOW: {
      HWND parent = GetParent(hwnd);
      // For a classic popup frame GetParent returns the owner, so without the class check hiding
      // the frame would hide the player's main window. lParam is 0 when the message comes from a
      // ShowWindow call.
      if (IsContainer(parent) && lParam == 0) ShowWindow(parent, wParam ? SW_SHOWNA : SW_HIDE);
      break;
    }
    case WM_CLOSE:
      // Returning without DefWindowProc matters, as that would destroy the window.
      ShowWindow(hwnd, SW_HIDE);  // the player keeps its frames
      return 0;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

TBitmap32 Plain(int width, int height, COLORREF color) {
  const uint32_t pixel = (uint32_t(GetRValue(color)) << 16) | (uint32_t(GetGValue(color)) << 8) |
                         GetBValue(color);
  TBitmap32 bitmap(width, height, pixel);
  // A lighter grid, so that the pieces cut from it can be told apart.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (x % 8 == 0 || y % 8 == 0) bitmap.SetPixel(x, y, pixel | 0x404040);
  return bitmap;
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  // Binary mode keeps the "\r\n" line ends exactly as given. A file that cannot be opened also
  // ends in false.
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return out.good();
}

}  // namespace

void RegisterFakeFrameClasses() {
  RegisterClassOnce(kFrameClass, FrameProc, COLOR_APPWORKSPACE);
  RegisterClassOnce(kContainerClass, FrameProc, COLOR_APPWORKSPACE);
}

HWND MakeFakeEmbedFrame(HWND owner, const RECT& r, bool modernSkin) {
  RegisterFakeFrameClasses();
  const int w = r.right - r.left, h = r.bottom - r.top;
  const DWORD frameStyle = WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_CLIPCHILDREN;
  if (!modernSkin)
    return CreateWindowExA(0, kFrameClass, "", frameStyle, r.left, r.top, w, h, owner, nullptr,
                           ProgramInstance(), nullptr);
  HWND container = CreateWindowExA(0, kContainerClass, "", frameStyle, r.left, r.top, w, h, owner,
                                   nullptr, ProgramInstance(), nullptr);
  if (!container) return nullptr;
  RECT client{};
  GetClientRect(container, &client);
  // Created without WS_VISIBLE, like the container; showing this frame later brings the container
  // up through FrameProc. It starts at the container's client size, which leaves out caption and
  // borders.
  return CreateWindowExA(0, kFrameClass, "", WS_CHILD | WS_CLIPCHILDREN, 0, 0, client.right,
                         client.bottom, container, nullptr, ProgramInstance(), nullptr);
}

bool WriteFixtureSkin(const std::string& folder) {
  const std::string base = IncludeTrailingBackslash(folder);
  // The results are ignored because the folders may exist already; if one cannot be made, writing
  // the files into it fails below. Only the last level is created, so the parent of folder must
  // exist.
  CreateDirectoryA(base.c_str(), nullptr);
  CreateDirectoryA((base + "xml").c_str(), nullptr);
  auto hex = [](COLORREF c) {
    // Exactly fits "#FFC000": seven characters and the terminator.
    char text[8];
    wsprintfA(text, "#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
    return std::string(text);
  };
  // Decimal form for the XML file: kFixtureModernBack gives "40,0,60".
  auto rgb = [](COLORREF c) {
    char text[16];
    wsprintfA(text, "%d,%d,%d", GetRValue(c), GetGValue(c), GetBValue(c));
    return std::string(text);
  };
  const std::string pledit = "[Text]\r\nNormal=" + hex(kFixturePleditText) +
                             "\r\nCurrent=" + hex(kFixturePleditCurrent) +
                             "\r\nNormalBG=" + hex(kFixturePleditBack) +
                             "\r\nSelectedBG=#0000C6\r\nFont=Arial\r\n";
  const std::string colors =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<WasabiXML>\r\n"
      "  <color id=\"wasabi.list.background\" value=\"" + rgb(kFixtureModernBack) + "\"/>\r\n"
      "  <color id=\"wasabi.list.text\" value=\"" + rgb(kFixtureModernText) + "\"/>\r\n"
      "  <color id=\"wasabi.list.text.current\" value=\"" + rgb(kFixtureModernCurrent) + "\"/>\r\n"
      "</WasabiXML>\r\n";
  // Stops at the first file that fails; those written before it stay on disk.
  return WriteFile(base + "pledit.bmp", WriteBmp24(Plain(280, 186, kFixtureSkinColor))) &&
         WriteFile(base + "titlebar.bmp", WriteBmp24(Plain(344, 87, kFixtureSkinColor))) &&
         WriteFile(base + "pledit.txt", pledit) &&
         WriteFile(base + "xml\\system-colors.xml", colors);
}
