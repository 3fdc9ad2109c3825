#pragma once
// A child window that its owner paints: the erase is answered without erasing,
// and OnPaint draws the whole client area (through a back buffer, so nothing
// flickers). It can move to another parent and stay the same window.
#include <windows.h>

#include <functional>

#include "forms/Control.h"

class TPaintBox : public TControl {
 public:
  bool Create(HWND parent);
  // Called inside WM_PAINT with the window's DC.
  std::function<void(HDC dc)> OnPaint;
  // Paints at once, before returning.
  void Repaint();

 protected:
  bool PaintHook(HDC dc, const RECT& update) override;
  bool EraseHook(HDC dc) override { return true; }
};
