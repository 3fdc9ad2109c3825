/*
 * Measures and paints owner-drawn menu items, starting from the TMenuItem address that Windows
 * hands back as item data. The address is looked up in the Live list before it is used, so
 * unregistered data is answered with false and never dereferenced. Items therefore have to be
 * registered before their menu is shown and unregistered before they are destroyed. Measuring and
 * drawing share the column constants and the menu font, so the width reserved fits the text drawn
 * later.
 */
#include "forms/MenuPainter.h"

#include <algorithm>
#include <string>
#include <vector>

#include "forms/GdiObject.h"
#include "forms/MenuItem.h"

namespace {

constexpr int kItemHeight = 20;
constexpr int kSeparatorHeight = 7;
constexpr int kStripe = 22;       // check-mark column
constexpr int kTextLeft = kStripe + 6;
constexpr int kRightSpace = 22;   // room for the submenu arrow
constexpr COLORREF kBack = RGB(255, 255, 255);
constexpr COLORREF kStripeColor = RGB(236, 233, 216);
constexpr COLORREF kHighlight = RGB(182, 189, 210);
constexpr COLORREF kHighlightFrame = RGB(10, 36, 106);
constexpr COLORREF kText = RGB(0, 0, 0);
constexpr COLORREF kGrayText = RGB(160, 160, 160);
constexpr COLORREF kLine = RGB(197, 194, 184);

// Items of the menus that are up now (UI thread only).
std::vector<TMenuItem*>& Live() {
  static std::vector<TMenuItem*> items;
  return items;
}

TMenuItem* LiveItem(ULONG_PTR data) {
  auto* item = reinterpret_cast<TMenuItem*>(data);
  auto& live = Live();
  return std::find(live.begin(), live.end(), item) != live.end() ? item : nullptr;
}

// The caller owns the font. When the settings can't be read the handle is empty, and callers keep
// the font already in the DC.
TFontHandle MenuFont() {
  NONCLIENTMETRICSA ncm{};
  ncm.cbSize = sizeof ncm;
  if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0))
    return TFontHandle(CreateFontIndirectA(&ncm.lfMenuFont));
  return TFontHandle();
}

void Fill(HDC dc, RECT rc, COLORREF color) {
  TBrushHandle brush(CreateSolidBrush(color));
  FillRect(dc, &rc, brush.Get());
}

void DrawCheck(HDC dc, const RECT& rc, COLORREF color) {
  TPenHandle pen(CreatePen(PS_SOLID, 2, color));
  HGDIOBJ old = SelectObject(dc, pen.Get());
  // Centres the tick in the stripe: with rc.left 0, cx is 11 and the tick runs from x 7 to 15.
  const int cx = rc.left + kStripe / 2, cy = (rc.top + rc.bottom) / 2;
  POINT tick[3] = {{cx - 4, cy}, {cx - 1, cy + 3}, {cx + 4, cy - 3}};
  Polyline(dc, tick, 3);
  // The pen must be out of the DC before its handle object deletes it at the end of the function.
  SelectObject(dc, old);
}

}  // namespace

void RegisterDrawnMenuItem(TMenuItem* item) { Live().push_back(item); }

// Removes one entry per call, so an item registered twice stays live until the second call; an
// unknown item is ignored.
void UnregisterDrawnMenuItem(TMenuItem* item) {
  auto& live = Live();
  auto it = std::find(live.begin(), live.end(), item);
  if (it != live.end()) live.erase(it);
}

bool MeasureMenuItem(MEASUREITEMSTRUCT& mis) {
  TMenuItem* item = LiveItem(mis.itemData);
  if (!item) return false;
  if (item->IsSeparator()) {
    mis.itemWidth = kTextLeft;
    mis.itemHeight = kSeparatorHeight;
    return true;
  }
  HDC dc = GetDC(nullptr);
  TFontHandle font = MenuFont();
  HGDIOBJ old = font ? SelectObject(dc, font.Get()) : nullptr;
  RECT text{0, 0, 0, 0};
  DrawTextA(dc, item->Caption.c_str(), -1, &text, DT_SINGLELINE | DT_CALCRECT);
  // A caption 60 pixels wide gives 60 + 28 + 22 = 110; a shortcut text adds its own width and a
  // gap of 16.
  int width = text.right + kTextLeft + kRightSpace;
  const std::string keys = ShortCutText(item->ShortCut);
  if (!keys.empty()) {
    SIZE size{};
    GetTextExtentPoint32A(dc, keys.c_str(), static_cast<int>(keys.size()), &size);
    width += size.cx + 16;
  }
  if (old) SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  mis.itemWidth = width;
  // Text 13 pixels high gives 19 and is raised to 20, while 18 gives 24, so large menu fonts are
  // not cut.
  mis.itemHeight = std::max<UINT>(kItemHeight, text.bottom + 6);
  return true;
}

bool DrawMenuItem(const DRAWITEMSTRUCT& dis) {
  TMenuItem* item = LiveItem(dis.itemData);
  if (!item) return false;
  HDC dc = dis.hDC;
  RECT rc = dis.rcItem;
  const bool selected = (dis.itemState & ODS_SELECTED) != 0;
  const bool disabled = (dis.itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
  Fill(dc, rc, kBack);
  Fill(dc, RECT{rc.left, rc.top, rc.left + kStripe, rc.bottom}, kStripeColor);
  if (item->IsSeparator()) {
    const int y = (rc.top + rc.bottom) / 2;
    Fill(dc, RECT{rc.left + kTextLeft, y, rc.right, y + 1}, kLine);
    return true;
  }
  if (selected && !disabled) {
    // The second fill is one pixel smaller on each side, which leaves the first one showing as a
    // frame. Both cover the stripe, so the tick has to be drawn after them.
    Fill(dc, rc, kHighlightFrame);
    Fill(dc, RECT{rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1}, kHighlight);
  }
  const COLORREF textColor = disabled ? kGrayText : kText;
  if (item->Checked) DrawCheck(dc, rc, textColor);
  TFontHandle font = MenuFont();
  HGDIOBJ old = font ? SelectObject(dc, font.Get()) : nullptr;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, textColor);
  // Caption and shortcut share this rectangle, one at the left and one at the right;
  // MeasureMenuItem made it wide enough for both.
  RECT text{rc.left + kTextLeft, rc.top, rc.right - kRightSpace, rc.bottom};
  UINT flags = DT_SINGLELINE | DT_VCENTER;
  // Hides the underline while keyboard cues are off, yet still treats "&" as a prefix and not as
  // text.
  if (dis.itemState & ODS_NOACCEL) flags |= DT_HIDEPREFIX;
  DrawTextA(dc, item->Caption.c_str(), -1, &text, flags);
  const std::string keys = ShortCutText(item->ShortCut);
  if (!keys.empty()) DrawTextA(dc, keys.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
  if (old) SelectObject(dc, old);
  return true;
}
