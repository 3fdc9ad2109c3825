#pragma once
// Screen rectangles between Win32's RECT and the docking code's TDockRect.
#include <windows.h>

#include "window/Docking.h"

inline TDockRect ToDock(const RECT& r) { return TDockRect{r.left, r.top, r.right, r.bottom}; }
inline RECT ToRect(const TDockRect& r) { return RECT{r.Left, r.Top, r.Right, r.Bottom}; }
