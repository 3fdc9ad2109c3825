#pragma once
// A plain child window that holds other controls and fills its background with
// one colour.
#include "forms/Control.h"

class TPanel : public TControl {
 public:
  // A child of parent (not owned); false when Windows refused it.
  bool Create(HWND parent, int left = 0, int top = 0, int width = 0, int height = 0);
  COLORREF Color = RGB(0, 0, 0);
  void SetColor(COLORREF color);
  void SetVisible(bool visible);
  bool Visible() const;

 protected:
  bool EraseHook(HDC dc) override;
};
