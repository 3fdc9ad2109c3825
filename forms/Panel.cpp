/*
 * Creates a child window that fills its client area with Color when Windows asks for an erase.
 */
#include "forms/Panel.h"

#include "forms/GdiObject.h"

bool TPanel::Create(HWND parent, int left, int top, int width, int height) {
  TControlArgs args;
  args.ClassName = "OrumaPanel";
  args.Parent = parent;
  args.Left = left;
  args.Top = top;
  args.Width = width;
  args.Height = height;
  return CreateHandle(args);
}

void TPanel::SetColor(COLORREF color) {
  Color = color;
  // Before creation the colour is just stored; afterwards TRUE requests the erase that shows it.
  if (Handle()) InvalidateRect(Handle(), nullptr, TRUE);
}

void TPanel::SetVisible(bool visible) {
  if (Handle()) ShowWindow(Handle(), visible ? SW_SHOW : SW_HIDE);
}

// IsWindowVisible also looks at the parents, so a shown panel on a hidden form answers false.
bool TPanel::Visible() const { return Handle() && IsWindowVisible(Handle()); }

bool TPanel::EraseHook(HDC dc) {
  RECT rc;
  GetClientRect(Handle(), &rc);
  TBrushHandle brush(CreateSolidBrush(Color));
  FillRect(dc, &rc, brush.Get());
  return true;
}
