/*
 * Creates a container window and repaints it whole each time, reading the caption back from the
 * window text, so a text change only has to invalidate the window.
 */
#include "forms/DialogGroup.h"

#include "forms/DialogForm.h"
#include "forms/FlatLook.h"

TDialogGroup::TDialogGroup(TControlArgs args, bool framed, HFONT font)
    : framed_(framed), font_(font) {
  args.ClassName = "OrumaDialogGroup";
  args.ExStyle |= WS_EX_CONTROLPARENT;  // the tab order runs through its children
  CreateHandle(args);
}

void TDialogGroup::Dispatch(TMessage& m) {
  // A message that this call reports as handled never reaches the base class.
  if (RouteDialogControlMessage(m)) return;
  TControl::Dispatch(m);
  // The caption is ours to paint: a new one shows at once, whoever sets it.
  if (m.Msg == WM_SETTEXT) InvalidateRect(Handle(), nullptr, TRUE);
}

bool TDialogGroup::PaintHook(HDC dc, const RECT&) {
  RECT rc{};
  GetClientRect(Handle(), &rc);
  FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
  if (!framed_) return true;
  char caption[256] = "";
  GetWindowTextA(Handle(), caption, sizeof caption);
  HGDIOBJ oldFont = SelectObject(dc, font_ ? font_ : GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  RECT frame = rc;
  // The top line runs through the middle of the caption: a text height of 14 puts it at y = 7.
  frame.top = tm.tmHeight / 2;
  FrameFlatRect(dc, frame, FlatBorderColor());
  if (caption[0]) {
    SIZE extent{};
    GetTextExtentPoint32A(dc, caption, lstrlenA(caption), &extent);
    // The gap in the frame leaves two pixels on either side of the text: a caption 40 wide clears
    // 8 to 52 and is drawn from 10 to 50.
    RECT text{8, 0, 8 + extent.cx + 4, tm.tmHeight};
    FillRect(dc, &text, GetSysColorBrush(COLOR_BTNFACE));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(IsWindowEnabled(Handle()) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    TextOutA(dc, 10, 0, caption, lstrlenA(caption));
  }
  SelectObject(dc, oldFont);
  return true;
}
