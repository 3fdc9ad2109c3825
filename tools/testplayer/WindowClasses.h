#pragma once
// The test player's window classes, registered in this program's module once
// per process: the first registration of a name wins.
#include <windows.h>

inline HINSTANCE ProgramInstance() { return GetModuleHandleA(nullptr); }

// A window procedure that leaves everything to the system.
inline LRESULT CALLBACK PlainWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Registers className with proc and the system colour background (a COLOR_
// index) unless a class of that name is registered already.
inline void RegisterClassOnce(const char* className, WNDPROC proc,
                              int background = COLOR_BTNSHADOW) {
  WNDCLASSA wc{};
  if (GetClassInfoA(ProgramInstance(), className, &wc)) return;
  wc.lpfnWndProc = proc;
  wc.hInstance = ProgramInstance();
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(background + 1));
  wc.lpszClassName = className;
  RegisterClassA(&wc);
}
