// A plain stand-in for the lyrics window: it shows the current song and the
// lyrics lines around the play position, so the host's start-up, show and
// shut-down can be driven before the real window exists.
#include <windows.h>

#include <cstdio>
#include <string>

#include "core/Application.h"
#include "core/LyricsInfo.h"
#include "core/Text.h"
#include "window/LyricsWindowControl.h"

namespace {

constexpr char kClassName[] = "TfrmOrumaLyrics";
constexpr UINT_PTR kTimerId = 1;
HWND window = nullptr;

void Paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT rc;
  GetClientRect(hwnd, &rc);
  HBRUSH back = CreateSolidBrush(RGB(0, 0, 0));
  FillRect(dc, &rc, back);
  DeleteObject(back);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 216, 0));
  std::string text = "Oruma Lyrics";
  if (LyricsInfo && !LyricsInfo->HostFileName.Get().empty())
    text += "\r\n" + ExtractFileName(LyricsInfo->HostFileName.Get());
  if (LyricsInfo) {
    char pos[32];
    std::snprintf(pos, sizeof pos, "\r\n%d ms", LyricsInfo->GetPlayTime(0));
    text += pos;
  }
  DrawTextA(dc, text.c_str(), -1, &rc, DT_CENTER | DT_WORDBREAK);
  EndPaint(hwnd, &ps);
}

// An exception must not travel through Windows' own calling code, so it stops here and the message
// goes on to the default handling.
LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  try {
    switch (msg) {
      case WM_PAINT:
        Paint(hwnd);
        return 0;
      case WM_ERASEBKGND:
        // Reports the background as erased: Paint fills the whole client area itself, and a
        // separate erase at each timer tick would flicker.
        return TRUE;
      case WM_TIMER:
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
      case WM_CLOSE:
        // Closing only hides the window while the host runs, so it can be shown again; it is
        // destroyed once Quitting is set.
        if (LyricsInfo && LyricsInfo->Quitting)
          DestroyWindow(hwnd);
        else
          ShowWindow(hwnd, SW_HIDE);
        return 0;
      case WM_NCDESTROY:
        // Runs however the window is destroyed, so the functions below see null instead of a dead
        // handle.
        if (hwnd == window) window = nullptr;
        break;
    }
  } catch (...) {
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Finds the module that contains WindowProc, which in a DLL differs from the host's program. The
// reference count stays unchanged, so the handle needs no FreeLibrary.
HINSTANCE ThisModule() {
  HMODULE module = nullptr;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCSTR>(&WindowProc), &module);
  return module;
}

}  // namespace

HWND CreateLyricsWindow() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = ThisModule();
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = kClassName;
  RegisterClassA(&wc);  // fails harmlessly when already registered
  window = CreateWindowExA(WS_EX_TOOLWINDOW, kClassName, "Oruma Lyrics", WS_POPUP | WS_THICKFRAME,
                           0, 0, 275, 100, Application.Handle, nullptr, wc.hInstance, nullptr);
  // Each tick invalidates the window, so the play position is redrawn about four times a second.
  if (window) SetTimer(window, kTimerId, 255, nullptr);
  return window;
}

bool LyricsWindowExists() { return window != nullptr; }

HWND LyricsWindowHandle() { return window; }

void SetLyricsWindowBounds(int left, int top, int width, int height) {
  if (window) MoveWindow(window, left, top, width, height, TRUE);
}

void ShowLyricsWindow(bool show) {
  if (window) ShowWindow(window, show ? SW_SHOWNOACTIVATE : SW_HIDE);
}

RECT LyricsWindowBounds() {
  RECT rc{};
  if (window) GetWindowRect(window, &rc);
  return rc;
}

void StopLyricsTimer() {
  if (window) KillTimer(window, kTimerId);
}

void CloseAndFreeLyricsWindow() {
  if (!window) return;
  // SendMessageA returns after WM_CLOSE has been handled. With Quitting set the window is then
  // destroyed and the variable already null; otherwise it was only hidden, and the next line
  // destroys it.
  SendMessageA(window, WM_CLOSE, 0, 0);
  if (window) DestroyWindow(window);
  window = nullptr;
  // Must follow the destruction, as a class with a live window cannot be unregistered. Left
  // registered, it would still point at WindowProc after a DLL is unloaded.
  UnregisterClassA(kClassName, ThisModule());
}
