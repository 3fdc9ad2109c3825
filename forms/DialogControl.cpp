#include "forms/DialogControl.h"

#include "forms/BannerPane.h"
#include "forms/DialogForm.h"
#include "forms/DialogGroup.h"
#include "forms/FlatLook.h"

namespace {

constexpr char kControlProperty[] = "OrumaDialogControl";

// Registers the list view and tree view classes once; creating such a control before its class is
// registered would fail.
void EnsureCommonControls() {
  static bool done = false;
  if (done) return;
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES};
  InitCommonControlsEx(&icc);
  done = true;
}

struct TNativeClass {
  const char* ClassName;
  DWORD Style;
};

TNativeClass NativeClassOf(const TDlgItem& item) {
  const unsigned f = item.Flags;
  const DWORD align = (f & dfCenter) ? 1u : (f & dfRight) ? 2u : 0u;  // SS_/ES_ CENTER, RIGHT
  switch (item.Kind) {
    case TDlgKind::Label:
      return {"STATIC", SS_NOPREFIX | align};
    case TDlgKind::LinkLabel:
      return {"STATIC", SS_NOPREFIX | SS_NOTIFY | align};
    case TDlgKind::Edit:
      return {"EDIT", WS_BORDER | ES_AUTOHSCROLL | align | ((f & dfReadOnly) ? ES_READONLY : 0) |
                          ((f & dfPassword) ? ES_PASSWORD : 0) | ((f & dfNumber) ? ES_NUMBER : 0)};
    case TDlgKind::Memo:
      return {"EDIT", DWORD(WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN |
                            ((f & dfReadOnly) ? ES_READONLY : 0))};
    case TDlgKind::Button:
      return {"BUTTON", BS_OWNERDRAW};
    case TDlgKind::CheckBox:
      return {"BUTTON", BS_AUTOCHECKBOX};
    case TDlgKind::RadioButton:
      return {"BUTTON", BS_RADIOBUTTON};
    case TDlgKind::ListView:
    case TDlgKind::CheckListView:
      return {WC_LISTVIEWA, DWORD(WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
                                  ((f & dfNoHeader) ? LVS_NOCOLUMNHEADER : 0) |
                                  ((f & dfRowsOnDemand) ? LVS_OWNERDATA : 0))};
    case TDlgKind::TreeView:
      return {WC_TREEVIEWA,
              WS_BORDER | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS};
    case TDlgKind::ComboBox:
      return {"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL};
    case TDlgKind::ListBox:
      return {"LISTBOX", WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT};
    case TDlgKind::GroupBox:
    case TDlgKind::Panel:
    case TDlgKind::Banner:
      break;
  }
  return {nullptr, 0};
}

// Kinds whose border is painted over in the non-client area. The combo box is left out because its
// frame is drawn after WM_PAINT instead.
bool HasFlatFrame(TDlgKind kind) {
  switch (kind) {
    case TDlgKind::Edit:
    case TDlgKind::Memo:
    case TDlgKind::ListView:
    case TDlgKind::CheckListView:
    case TDlgKind::TreeView:
    case TDlgKind::ListBox:
      return true;
    default:
      return false;
  }
}

// Messages after which a BUTTON may have painted itself without WM_PAINT.
bool RepaintsButton(UINT msg) {
  switch (msg) {
    case BM_SETCHECK:
    case BM_SETSTATE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
    case WM_SETTEXT:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CAPTURECHANGED:
    case WM_UPDATEUISTATE:
      return true;
  }
  return false;
}

// Inserts one row at index with its texts; the row's index, or -1.
int InsertListRow(HWND list, int index, const std::vector<std::string>& texts) {
  LVITEMA row{};
  row.mask = LVIF_TEXT;
  row.iItem = index;
  std::string first = texts.empty() ? std::string() : texts[0];
  row.pszText = first.data();
  const int at =
      static_cast<int>(SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&row)));
  if (at < 0) return at;
  for (size_t i = 1; i < texts.size(); ++i) {
    std::string text = texts[i];
    LVITEMA sub{};
    sub.iSubItem = static_cast<int>(i);
    sub.pszText = text.data();
    SendMessageA(list, LVM_SETITEMTEXTA, at, reinterpret_cast<LPARAM>(&sub));
  }
  return at;
}

}  // namespace

// Puts the old procedure back and removes the property first, so that messages sent during
// DestroyWindow do not reach an object that is going away. A pane's window is left to pane_, which
// owns it. If the parent destroyed the window earlier, WM_NCDESTROY has cleared handle_ and
// nothing is done.
TDialogControl::~TDialogControl() {
  if (handle_) {
    SetWindowLongPtrA(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(oldProc_));
    RemovePropA(handle_, kControlProperty);
    if (!pane_) DestroyWindow(handle_);
    handle_ = nullptr;
  }
}

// Windows not bound by Create lack the property and give null, so callers can try it on any
// sibling window.
TDialogControl* TDialogControl::FromHandle(HWND hwnd) {
  return hwnd ? static_cast<TDialogControl*>(GetPropA(hwnd, kControlProperty)) : nullptr;
}

TBannerPane* TDialogControl::Banner() const {
  return kind_ == TDlgKind::Banner ? static_cast<TBannerPane*>(pane_.get()) : nullptr;
}

bool TDialogControl::IsButtonKind() const {
  return kind_ == TDlgKind::CheckBox || kind_ == TDlgKind::RadioButton;
}

bool TDialogControl::Create(const TDlgItem& item, HWND parent, HFONT font) {
  EnsureCommonControls();
  const DWORD common = WS_CHILD | WS_CLIPSIBLINGS | ((item.Flags & dfHidden) ? 0 : WS_VISIBLE) |
                       ((item.Flags & dfDisabled) ? WS_DISABLED : 0) |
                       (item.Tab >= 0 ? WS_TABSTOP : 0);
  const std::string text = item.Text ? item.Text : "";
  if (item.Kind == TDlgKind::GroupBox || item.Kind == TDlgKind::Panel ||
      item.Kind == TDlgKind::Banner) {
    TControlArgs place;
    place.Text = text;
    place.Style = common;
    place.Left = item.Left;
    place.Top = item.Top;
    place.Width = item.Width;
    place.Height = item.Height;
    place.Parent = parent;
    if (item.Kind == TDlgKind::Banner) pane_ = std::make_unique<TBannerPane>(place, font);
    else pane_ = std::make_unique<TDialogGroup>(place, item.Kind == TDlgKind::GroupBox, font);
    handle_ = pane_->Handle();
    if (!handle_) return false;
  } else {
    const TNativeClass native = NativeClassOf(item);
    // A drop-down list is made as tall as its list; the layout gives the closed height.
    const int height = item.Kind == TDlgKind::ComboBox ? item.Height + 200 : item.Height;
    handle_ = CreateWindowExA(0, native.ClassName, text.c_str(), common | native.Style, item.Left,
                              item.Top, item.Width, height, parent, nullptr, nullptr, nullptr);
    if (!handle_) return false;
    SendMessageA(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (kind_ == TDlgKind::ListView || kind_ == TDlgKind::CheckListView) {
      onDemand_ = (item.Flags & dfRowsOnDemand) != 0;
      DWORD ex = LVS_EX_FULLROWSELECT | (kind_ == TDlgKind::CheckListView ? LVS_EX_CHECKBOXES : 0);
      SendMessageA(handle_, LVM_SETEXTENDEDLISTVIEWSTYLE, ex, ex);
    }
    if (kind_ == TDlgKind::ComboBox) {
      // The closed box as tall as the layout says (edit part plus its frame).
      SendMessageA(handle_, CB_SETITEMHEIGHT, WPARAM(-1), item.Height - 6);
    }
    if ((item.Flags & dfDefault) && kind_ == TDlgKind::Button)
      SetWindowLongA(handle_, GWL_ID, IDOK);
  }
  SetPropA(handle_, kControlProperty, this);
  oldProc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassProc)));
  return true;
}

LRESULT CALLBACK TDialogControl::SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  TDispatchScope scope;  // a form released meanwhile goes once this returns
  TDialogControl* self = FromHandle(hwnd);
  if (!self) return DefWindowProcA(hwnd, msg, wParam, lParam);
  try {
    return self->Proc(msg, wParam, lParam);
  } catch (...) {
    return 0;  // nothing may cross back into Windows
  }
}

// Handles what the flat look and the form need to see. Cases that break out of the switch, and
// messages not listed, go to the old procedure at the end; cases that return have called it
// themselves or replace its work.
LRESULT TDialogControl::Proc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      WORD key = static_cast<WORD>(wParam);
      // When the form refuses the key, returning 0 keeps it from the native control.
      if (!form_.PreviewKeyDown(key)) return 0;
      break;
    }
    case WM_CHAR: {
      char key = static_cast<char>(wParam);
      if (!form_.PreviewKeyPress(key)) return 0;
      // The form sees the character first, then the control's own handler. Alive is asked again
      // because the form's preview may have closed it.
      if (OnKeyPress && form_.Alive()) OnKeyPress(*this, key);
      if (key == 0) return 0;
      // The handlers may change the character, and 0 swallows it. The cast avoids sign extension:
      // a char of -23 becomes 233 and not a huge WPARAM.
      wParam = static_cast<unsigned char>(key);
      break;
    }
    case WM_GETDLGCODE:
      // Asking for Tab makes it arrive here as WM_KEYDOWN, so the form's key preview gets it too.
      return CallOld(msg, wParam, lParam) | DLGC_WANTTAB;
    case WM_KILLFOCUS: {
      LRESULT result = CallOld(msg, wParam, lParam);
      if (HasFlatFrame(kind_)) PaintFlatFrame();
      if (IsButtonKind()) InvalidateRect(handle_, nullptr, FALSE);
      HWND next = reinterpret_cast<HWND>(wParam);
      // OnExit fires only when the focus moves to another window inside this form. Switching to
      // another application or window does not count as leaving the control.
      if (next && form_.Alive() && IsChild(form_.Handle(), next)) Fire(OnExit);
      return result;
    }
    case WM_SETFOCUS:
    case WM_NCPAINT:
      if (HasFlatFrame(kind_)) {
        // The native painting runs first, since the flat frame has to cover the border it draws.
        LRESULT result = CallOld(msg, wParam, lParam);
        PaintFlatFrame();
        return result;
      }
      break;
    case WM_SETCURSOR:
      if (kind_ == TDlgKind::LinkLabel) {
        SetCursor(LoadCursor(nullptr, IDC_HAND));
        return TRUE;
      }
      break;
    case WM_ERASEBKGND:
      // PaintCheck fills the whole client area itself, so erasing it beforehand would only
      // flicker.
      if (IsButtonKind()) return TRUE;
      break;
    case WM_PAINT:
      if (IsButtonKind()) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(handle_, &ps);
        if (dc) PaintCheck(dc);
        EndPaint(handle_, &ps);
        return 0;
      }
      if (kind_ == TDlgKind::ComboBox) {
        LRESULT result = CallOld(msg, wParam, lParam);
        PaintFlatFrame();
        return result;
      }
      break;
    case WM_NCDESTROY: {
      // The window is going, perhaps because its parent was destroyed. The values are copied and
      // handle_ is cleared before the last call, so the destructor will not destroy the window
      // again.
      WNDPROC old = oldProc_;
      HWND hwnd = handle_;
      SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
      RemovePropA(hwnd, kControlProperty);
      handle_ = nullptr;
      return CallWindowProcA(old, hwnd, msg, wParam, lParam);
    }
  }
  LRESULT result = CallOld(msg, wParam, lParam);
  // The native button may just have drawn its own look straight to the screen, so the flat one is
  // painted over it at once. handle_ is tested again because the old procedure can lead to
  // handlers that destroy the window.
  if (IsButtonKind() && handle_ && RepaintsButton(msg)) {
    if (HDC dc = GetDC(handle_)) {
      PaintCheck(dc);
      ReleaseDC(handle_, dc);
    }
  }
  return result;
}

// The liveness test drops events that still arrive while the form is closing.
void TDialogControl::Fire(std::function<void(TDialogControl&)>& handler) {
  if (!handler || !form_.Alive()) return;
  // A copy: the handler may replace itself or close the form.
  std::function<void(TDialogControl&)> call = handler;
  call(*this);
}

// Returns a reference, so the caller can assign the event through it. DblClick leaves the switch
// and shares the final return, which gives every path a result.
std::function<void(TDialogControl&)>& TDialogControl::Handler(TDlgEvent event) {
  switch (event) {
    case TDlgEvent::Click:
      return OnClick;
    case TDlgEvent::Change:
      return OnChange;
    case TDlgEvent::Exit:
      return OnExit;
    case TDlgEvent::Select:
      return OnSelect;
    case TDlgEvent::Check:
      return OnCheck;
    case TDlgEvent::DblClick:
      break;
  }
  return OnDblClick;
}

// ---- what the parent hands back

void TDialogControl::Command(WORD code) {
  switch (kind_) {
    case TDlgKind::Button:
    case TDlgKind::LinkLabel:
    case TDlgKind::CheckBox:
      if (code == BN_CLICKED) Fire(OnClick);  // STN_CLICKED has the same value
      break;
    case TDlgKind::RadioButton:
      // Goes through SetChecked, which fires OnClick only on a change: clicking a radio button
      // that is already checked reports nothing. The second click of a quick pair arrives as
      // BN_DBLCLK and is treated alike.
      if (code == BN_CLICKED || code == BN_DBLCLK) SetChecked(true);
      break;
    case TDlgKind::Edit:
    case TDlgKind::Memo:
      // While quiet_ is raised the change comes from SetText, which fires OnChange itself.
      if (code == EN_CHANGE && quiet_ == 0) Fire(OnChange);
      break;
    case TDlgKind::ComboBox:
      if (code == CBN_SELCHANGE) Fire(OnChange);
      break;
    case TDlgKind::ListBox:
      if (code == LBN_SELCHANGE) {
        // EventItem is set before the event, so the handler can read which item it concerns.
        EventItem = ItemIndex();
        Fire(OnSelect);
      } else if (code == LBN_DBLCLK) {
        Fire(OnDblClick);
      }
      break;
    default:
      break;
  }
}

bool TDialogControl::Notify(NMHDR& header, LRESULT& result) {
  switch (header.code) {
    case NM_CLICK:
      Fire(OnClick);
      return false;
    case NM_DBLCLK:
      Fire(OnDblClick);
      return false;
    case LVN_ITEMCHANGED: {
      auto& change = reinterpret_cast<NMLISTVIEW&>(header);
      if (!(change.uChanged & LVIF_STATE) || change.iItem < 0) return false;
      const UINT diff = change.uNewState ^ change.uOldState;
      EventItem = change.iItem;
      if (diff & LVIS_SELECTED) Fire(OnSelect);
      if ((diff & LVIS_STATEIMAGEMASK) && quiet_ == 0 && (change.uOldState & LVIS_STATEIMAGEMASK))
        Fire(OnCheck);
      return false;
    }
    case TVN_SELCHANGEDA:
    case TVN_SELCHANGEDW:
      Fire(OnSelect);
      return false;
    case LVN_GETDISPINFOA: {
      // A list of rows on demand asks for the texts it draws.
      LVITEMA& item = reinterpret_cast<NMLVDISPINFOA&>(header).item;
      if (onDemand_ && (item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0)
        lstrcpynA(item.pszText, RowText(item.iItem, static_cast<size_t>(item.iSubItem)).c_str(),
                  item.cchTextMax);
      return onDemand_;
    }
  }
  return false;
}

void TDialogControl::DrawItem(const DRAWITEMSTRUCT& item) {
  // Captions longer than 255 characters are cut to fit the buffer.
  char caption[256] = "";
  GetWindowTextA(handle_, caption, sizeof caption);
  const bool enabled = !(item.itemState & ODS_DISABLED);
  DrawFlatButton(item.hDC, item.rcItem, caption, hasColor_ ? color_ : GetSysColor(COLOR_BTNFACE),
                 (item.itemState & ODS_SELECTED) != 0,
                 (item.itemState & ODS_FOCUS) != 0 && !hasColor_, enabled, !hasColor_);
}

// Sets the colours the parent hands to the native control and returns the matching background
// brush. These are system brushes, so the caller must not delete them.
HBRUSH TDialogControl::ControlColor(HDC dc) {
  if (kind_ == TDlgKind::Edit || kind_ == TDlgKind::Memo) {
    // Read-only edits keep the white face of the flat look.
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    return GetSysColorBrush(COLOR_WINDOW);
  }
  SetBkMode(dc, TRANSPARENT);
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  COLORREF text = hasColor_ ? color_ : GetSysColor(COLOR_WINDOWTEXT);
  if (kind_ == TDlgKind::LinkLabel && !hasColor_) text = RGB(0, 0, 255);
  SetTextColor(dc, text);
  return GetSysColorBrush(COLOR_BTNFACE);
}

// Draws a check box or radio button completely: face, mark and caption. It relies on no earlier
// content, so it serves both WM_PAINT and the repaint after a native message.
void TDialogControl::PaintCheck(HDC dc) {
  RECT rc{};
  GetClientRect(handle_, &rc);
  FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
  const bool enabled = IsWindowEnabled(handle_) != FALSE;
  const bool checked = SendMessageA(handle_, BM_GETCHECK, 0, 0) == BST_CHECKED;
  // Centres the 13 pixel mark: a client height of 17 puts it 2 pixels from the top. The caption
  // starts at 17, clear of the mark.
  DrawFlatCheckMark(dc, 0, (rc.bottom - 13) / 2, kind_ == TDlgKind::RadioButton, checked, enabled);
  char caption[256] = "";
  GetWindowTextA(handle_, caption, sizeof caption);
  HFONT font = reinterpret_cast<HFONT>(SendMessageA(handle_, WM_GETFONT, 0, 0));
  // A control without a font of its own reports null, and the stock font steps in.
  HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  RECT text{17, 0, rc.right, rc.bottom};
  DrawTextA(dc, caption, -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (GetFocus() == handle_ && caption[0]) {
    RECT focus = text;
    DrawTextA(dc, caption, -1, &focus, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX |
                                           DT_CALCRECT);
    focus.top = (rc.bottom - (focus.bottom - focus.top)) / 2 - 1;
    focus.bottom = focus.top + (focus.bottom - focus.top) + 2;
    InflateRect(&focus, 1, 0);
    DrawFocusRect(dc, &focus);
  }
  // The font belongs to the control, so the DC gets its old one back before it is released.
  SelectObject(dc, old);
}

void TDialogControl::PaintFlatFrame() {
  if (!handle_) return;
  // A window DC is needed because the border lies outside the client area.
  HDC dc = GetWindowDC(handle_);
  if (!dc) return;
  RECT rc{};
  GetWindowRect(handle_, &rc);
  // Moves the rectangle to the DC's origin: a window from (100, 50) to (220, 71) becomes (0, 0) to
  // (120, 21).
  OffsetRect(&rc, -rc.left, -rc.top);
  // The focus may sit in a child window of the combo box, which counts as focus of the whole.
  const bool focused = GetFocus() == handle_ ||
                       (kind_ == TDlgKind::ComboBox && IsChild(handle_, GetFocus()));
  if (kind_ == TDlgKind::ComboBox) {
    // The combo box draws a sunken edge inside its client area: cover it.
    RECT client{};
    GetClientRect(handle_, &client);
    rc = client;
    RECT inner = rc;
    InflateRect(&inner, -1, -1);
    FrameFlatRect(dc, inner, GetSysColor(COLOR_WINDOW));
  }
  FrameFlatRect(dc, rc, focused ? FlatFocusedBorderColor() : FlatBorderColor());
  ReleaseDC(handle_, dc);
}

// ---- properties

std::string TDialogControl::Text() const {
  if (!handle_) return {};
  int length = GetWindowTextLengthA(handle_);
  // One extra character takes the terminating zero. The reported length can exceed the real one,
  // so the string is cut to what was actually copied.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  int got = GetWindowTextA(handle_, text.data(), length + 1);
  text.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return text;
}

void TDialogControl::SetText(const std::string& text) {
  if (!handle_) return;
  // A single-line edit sends EN_CHANGE when its text is set and a multi-line one does not. Muting
  // that and firing OnChange below gives exactly one event for both.
  ++quiet_;
  SetWindowTextA(handle_, text.c_str());
  --quiet_;
  if (kind_ == TDlgKind::Edit || kind_ == TDlgKind::Memo) Fire(OnChange);
  // Labels draw on the dialog's face: the old text must go. A group box
  // repaints its own caption.
  if (kind_ == TDlgKind::Label || kind_ == TDlgKind::LinkLabel)
    InvalidateRect(handle_, nullptr, TRUE);
}

bool TDialogControl::Enabled() const { return handle_ && IsWindowEnabled(handle_); }

void TDialogControl::SetEnabled(bool enabled) {
  if (handle_) EnableWindow(handle_, enabled);
}

bool TDialogControl::Visible() const {
  // Reads the control's own style bit, so a control on a form that is hidden still counts as
  // visible.
  return handle_ && (GetWindowLongA(handle_, GWL_STYLE) & WS_VISIBLE);
}

void TDialogControl::SetVisible(bool visible) {
  if (handle_) ShowWindow(handle_, visible ? SW_SHOWNA : SW_HIDE);
}

void TDialogControl::SetFocus() {
  if (handle_) ::SetFocus(handle_);
}

bool TDialogControl::Focused() const { return handle_ && GetFocus() == handle_; }

// The colour becomes the face of a button but the text colour of a label or link. Edits and memos
// ignore it.
void TDialogControl::SetColor(COLORREF color) {
  color_ = color;
  hasColor_ = true;
  if (handle_) InvalidateRect(handle_, nullptr, TRUE);
}

bool TDialogControl::Checked() const {
  if (!handle_) return false;
  return SendMessageA(handle_, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TDialogControl::SetChecked(bool checked) {
  // Without a change nothing happens, so setting the same value twice fires one event.
  if (!handle_ || Checked() == checked) return;
  SendMessageA(handle_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  if (kind_ == TDlgKind::RadioButton) {
    if (!checked) return;  // a radio button reports becoming checked only
    HWND parent = GetParent(handle_);
    // The radio buttons under one parent form a group. Checking B while A is checked marks B,
    // clears A without an event, and then fires a single OnClick from B.
    for (HWND w = GetWindow(parent, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
      TDialogControl* other = FromHandle(w);
      if (other && other != this && other->kind_ == TDlgKind::RadioButton)
        other->SetChecked(false);
    }
  }
  Fire(OnClick);
}

// ---- list views

void TDialogControl::AddColumn(const std::string& caption, int width, int align) {
  if (!handle_) return;
  LVCOLUMNA column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
  column.fmt = align;
  column.cx = width;
  column.pszText = const_cast<char*>(caption.c_str());
  HWND header = reinterpret_cast<HWND>(SendMessageA(handle_, LVM_GETHEADER, 0, 0));
  // The header's item count is the next free index, so columns are appended in the order of the
  // calls.
  int count = header ? static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
  SendMessageA(handle_, LVM_INSERTCOLUMNA, count, reinterpret_cast<LPARAM>(&column));
}

int TDialogControl::AddRow(const std::vector<std::string>& texts) {
  if (!handle_) return -1;
  if (onDemand_) {
    rows_.push_back(texts);
    SendMessageA(handle_, LVM_SETITEMCOUNT, rows_.size(), LVSICF_NOSCROLL);
    return static_cast<int>(rows_.size()) - 1;
  }
  ++quiet_;
  const int index = InsertListRow(handle_, RowCount(), texts);
  if (index >= 0) rows_.insert(rows_.begin() + index, texts);
  --quiet_;
  return index;
}

void TDialogControl::SetRows(std::vector<std::vector<std::string>> rows) {
  if (!handle_) return;
  ++quiet_;
  if (onDemand_) {
    SendMessageA(handle_, LVM_DELETEALLITEMS, 0, 0);
    rows_ = std::move(rows);
    SendMessageA(handle_, LVM_SETITEMCOUNT, rows_.size(), 0);
    InvalidateRect(handle_, nullptr, TRUE);
    --quiet_;
    return;
  }
  SendMessageA(handle_, WM_SETREDRAW, FALSE, 0);
  SendMessageA(handle_, LVM_DELETEALLITEMS, 0, 0);
  rows_.clear();
  SendMessageA(handle_, LVM_SETITEMCOUNT, rows.size(), LVSICF_NOINVALIDATEALL);
  std::vector<std::vector<std::string>> kept;
  kept.reserve(rows.size());
  for (std::vector<std::string>& texts : rows) {
    if (InsertListRow(handle_, static_cast<int>(kept.size()), texts) < 0) break;
    kept.push_back(std::move(texts));
  }
  rows_ = std::move(kept);
  SendMessageA(handle_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(handle_, nullptr, TRUE);
  --quiet_;
}

void TDialogControl::ClearRows() {
  if (!handle_) return;
  ++quiet_;
  // The list view and rows_ must be emptied together, or RowText would answer for rows that are
  // gone.
  SendMessageA(handle_, LVM_DELETEALLITEMS, 0, 0);
  rows_.clear();
  --quiet_;
}

int TDialogControl::RowCount() const {
  return handle_ ? static_cast<int>(SendMessageA(handle_, LVM_GETITEMCOUNT, 0, 0)) : 0;
}

// Answers from rows_ and not from the window, so no text buffer limits the length. A row or column
// out of range gives an empty string.
std::string TDialogControl::RowText(int row, size_t column) const {
  if (row < 0 || static_cast<size_t>(row) >= rows_.size() || column >= rows_[row].size()) return {};
  return rows_[row][column];
}

int TDialogControl::SelectedRow() const {
  if (!handle_) return -1;
  // The search starts before the first row, and -1 comes back when none is selected. The style
  // allows a single selection, so the first hit is the only one.
  return static_cast<int>(SendMessageA(handle_, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED));
}

void TDialogControl::SelectRow(int row) {
  if (!handle_) return;
  LVITEMA state{};
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  state.state = 0;
  if (row < 0) {
    // Item -1 addresses every row, so a negative row clears the selection and the focus mark.
    SendMessageA(handle_, LVM_SETITEMSTATE, WPARAM(-1), reinterpret_cast<LPARAM>(&state));
    return;
  }
  state.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageA(handle_, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&state));
  SendMessageA(handle_, LVM_ENSUREVISIBLE, row, FALSE);
}

bool TDialogControl::RowChecked(int row) const {
  if (!handle_) return false;
  LRESULT state = SendMessageA(handle_, LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK);
  // The state image index starts at bit 12, with 1 for unchecked and 2 for checked: 0x2000 shifted
  // by 12 gives 2.
  return ((state & LVIS_STATEIMAGEMASK) >> 12) == 2;
}

void TDialogControl::SetRowChecked(int row, bool checked) {
  if (!handle_) return;
  // Keeps OnCheck for the user's clicks: Notify skips it while quiet_ is raised.
  ++quiet_;
  LVITEMA state{};
  state.stateMask = LVIS_STATEIMAGEMASK;
  state.state = INDEXTOSTATEIMAGEMASK(checked ? 2 : 1);
  SendMessageA(handle_, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&state));
  --quiet_;
}

// ---- tree views

HTREEITEM TDialogControl::AddNode(HTREEITEM parent, const std::string& text, LPARAM data) {
  if (!handle_) return nullptr;
  std::string copy = text;
  TVINSERTSTRUCTA insert{};
  // A null parent adds a top-level node; new nodes go behind their existing siblings.
  insert.hParent = parent ? parent : TVI_ROOT;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_PARAM;
  insert.item.pszText = copy.data();
  insert.item.lParam = data;
  return reinterpret_cast<HTREEITEM>(
      SendMessageA(handle_, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
}

void TDialogControl::SelectNode(HTREEITEM node) {
  // The tree view reports the new selection, so OnSelect fires here as it does for a click. A null
  // node clears the selection.
  if (handle_) SendMessageA(handle_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(node));
}

HTREEITEM TDialogControl::SelectedNode() const {
  if (!handle_) return nullptr;
  return reinterpret_cast<HTREEITEM>(SendMessageA(handle_, TVM_GETNEXTITEM, TVGN_CARET, 0));
}

LPARAM TDialogControl::NodeData(HTREEITEM node) const {
  if (!handle_ || !node) return 0;
  TVITEMA item{};
  item.mask = TVIF_PARAM;
  item.hItem = node;
  SendMessageA(handle_, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
  // Stays 0 when the tree view cannot find the node, the same value as for a null node.
  return item.lParam;
}

std::string TDialogControl::NodeText(HTREEITEM node) const {
  if (!handle_ || !node) return {};
  char text[512] = "";
  TVITEMA item{};
  item.mask = TVIF_TEXT;
  item.hItem = node;
  item.pszText = text;
  // Node texts longer than 511 characters are cut.
  item.cchTextMax = sizeof text;
  SendMessageA(handle_, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
  return text;
}

void TDialogControl::ExpandAll() {
  if (!handle_) return;
  // Depth first, bounded by the number of nodes the tree holds.
  int budget = static_cast<int>(SendMessageA(handle_, TVM_GETCOUNT, 0, 0)) + 1;
  HTREEITEM node = reinterpret_cast<HTREEITEM>(SendMessageA(handle_, TVM_GETNEXTITEM, TVGN_ROOT, 0));
  while (node && budget-- > 0) {
    SendMessageA(handle_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(node));
    HTREEITEM next = reinterpret_cast<HTREEITEM>(
        SendMessageA(handle_, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(node)));
    // A node without children leads to its next sibling, or to the nearest ancestor's. With A
    // holding A1, and B after A, the walk goes A, A1, up to A, then B. Climbing past the top makes
    // node null and ends it.
    while (!next && node) {
      next = reinterpret_cast<HTREEITEM>(
          SendMessageA(handle_, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(node)));
      if (!next)
        node = reinterpret_cast<HTREEITEM>(
            SendMessageA(handle_, TVM_GETNEXTITEM, TVGN_PARENT, reinterpret_cast<LPARAM>(node)));
    }
    node = next;
  }
}

// ---- combo boxes and list boxes

int TDialogControl::AddItem(const std::string& text) {
  if (!handle_) return -1;
  // A combo box and a list box use different message numbers for the same request, so the methods
  // in this section pick by kind.
  UINT msg = kind_ == TDlgKind::ComboBox ? CB_ADDSTRING : LB_ADDSTRING;
  return static_cast<int>(SendMessageA(handle_, msg, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

int TDialogControl::ItemCount() const {
  if (!handle_) return 0;
  return static_cast<int>(
      SendMessageA(handle_, kind_ == TDlgKind::ComboBox ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
}

std::string TDialogControl::ItemText(int index) const {
  if (!handle_ || index < 0 || index >= ItemCount()) return {};
  const bool combo = kind_ == TDlgKind::ComboBox;
  LRESULT length = SendMessageA(handle_, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, index, 0);
  // Covers both an empty item and the negative error value, which must not become a string size.
  if (length <= 0) return {};
  std::string text(static_cast<size_t>(length) + 1, '\0');
  LRESULT got = SendMessageA(handle_, combo ? CB_GETLBTEXT : LB_GETTEXT, index,
                             reinterpret_cast<LPARAM>(text.data()));
  text.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return text;
}

int TDialogControl::ItemIndex() const {
  if (!handle_) return -1;
  return static_cast<int>(
      SendMessageA(handle_, kind_ == TDlgKind::ComboBox ? CB_GETCURSEL : LB_GETCURSEL, 0, 0));
}

// Windows sends no selection notification for this, so neither OnChange nor OnSelect fires. An
// index of -1 clears the selection.
void TDialogControl::SetItemIndex(int index) {
  if (handle_)
    SendMessageA(handle_, kind_ == TDlgKind::ComboBox ? CB_SETCURSEL : LB_SETCURSEL, index, 0);
}
