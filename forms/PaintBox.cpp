/*
 * Makes a child window whose drawing is left to OnPaint; without a handler, PaintHook still
 * returns true and draws nothing.
 */
#include "forms/PaintBox.h"

bool TPaintBox::Create(HWND parent) {
  TControlArgs args;
  args.ClassName = "OrumaPaintBox";
  args.ClassStyle = CS_DBLCLKS;
  args.Parent = parent;
  return CreateHandle(args);
}

void TPaintBox::Repaint() {
  if (Handle()) RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

bool TPaintBox::PaintHook(HDC dc, const RECT&) {
  if (OnPaint) OnPaint(dc);
  return true;
}
