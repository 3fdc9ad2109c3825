/*
 * Draws the flat controls straight into the caller's device context, with brushes and pens created
 * for the call. FrameFlatRect is the shared frame, and the button picks its colour from the focus
 * and pressed states. The check mark selects its own pen and brush, so it has to put the old ones
 * back.
 */
#include "forms/FlatLook.h"

#include "forms/GdiObject.h"

COLORREF FlatBorderColor() { return RGB(128, 128, 128); }
COLORREF FlatFocusedBorderColor() { return RGB(0, 0, 0); }

void FrameFlatRect(HDC dc, const RECT& rc, COLORREF color) {
  TBrushHandle brush(CreateSolidBrush(color));
  FrameRect(dc, &rc, brush.Get());
}

void DrawFlatButton(HDC dc, const RECT& rc, const char* caption, COLORREF face, bool pressed,
                    bool focused, bool enabled, bool showCaption) {
  TBrushHandle faceBrush(CreateSolidBrush(face));
  FillRect(dc, &rc, faceBrush.Get());
  FrameFlatRect(dc, rc, focused || pressed ? FlatFocusedBorderColor() : FlatBorderColor());
  if (!showCaption) return;
  RECT text = rc;
  // The caption moves one pixel right and down while the button is pressed; the frame stays in
  // place.
  if (pressed) OffsetRect(&text, 1, 1);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  DrawTextA(dc, caption, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (focused) {
    RECT inner = rc;
    InflateRect(&inner, -3, -3);
    DrawFocusRect(dc, &inner);
  }
}

void DrawFlatCheckMark(HDC dc, int x, int y, bool radio, bool checked, bool enabled) {
  const COLORREF ink = GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
  TBrushHandle back(CreateSolidBrush(enabled ? GetSysColor(COLOR_WINDOW) : GetSysColor(COLOR_BTNFACE)));
  TPenHandle border(CreatePen(PS_SOLID, 1, FlatBorderColor()));
  HGDIOBJ oldPen = SelectObject(dc, border.Get());
  HGDIOBJ oldBrush = SelectObject(dc, back.Get());
  if (radio) Ellipse(dc, x, y, x + 13, y + 13);
  else Rectangle(dc, x, y, x + 13, y + 13);
  if (checked) {
    TBrushHandle inkBrush(CreateSolidBrush(ink));
    TPenHandle inkPen(CreatePen(PS_SOLID, 1, ink));
    // The old pen and brush go back inside this block, before inkPen and inkBrush leave scope: GDI
    // objects must not be deleted while selected.
    SelectObject(dc, inkPen.Get());
    if (radio) {
      SelectObject(dc, inkBrush.Get());
      // A dot of 5 centred in the 13 box: 4 + 5 + 4.
      Ellipse(dc, x + 4, y + 4, x + 9, y + 9);
    } else {
      // A tick three pixels thick: down from (3,5) to (5,7), then up to (9,3).
      for (int i = 0; i < 3; ++i) {
        MoveToEx(dc, x + 3, y + 5 + i, nullptr);
        LineTo(dc, x + 5, y + 7 + i);
        // LineTo leaves out its end point, so aiming at (10,2) makes (9,3) the last pixel drawn.
        LineTo(dc, x + 10, y + 2 + i);
      }
    }
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    return;
  }
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
}
