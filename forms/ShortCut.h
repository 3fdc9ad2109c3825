#pragma once
// A menu shortcut: a virtual-key code with Shift, Ctrl and Alt bits above it.
#include <windows.h>

#include <cstdint>
#include <string>

#include "forms/Control.h"

using TShortCut = uint16_t;
constexpr TShortCut scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000;

inline TShortCut MakeShortCut(WORD key, TShiftState shift) {
  TShortCut s = key & 0xFF;
  if (shift & ssShift) s |= scShift;
  if (shift & ssCtrl) s |= scCtrl;
  if (shift & ssAlt) s |= scAlt;
  return s;
}

// "Ctrl+S", "F5", "Down": shown at the right of a menu item.
std::string ShortCutText(TShortCut shortCut);
