/*
 * Builds a modeless dialog from a layout table and runs its window procedure on top of TForm.
 * CreateDialogForm makes the window first, then the fonts, then the controls, parent by parent, so
 * that a child has a window to sit in. Messages reach Dispatch, which offers them to the control
 * they came from before it handles focus, keys and closing itself. The controls call back into
 * PreviewKeyDown and PreviewKeyPress before they act on a key. The destroying_ flag, read through
 * Alive, keeps key handlers from running once the window is going down.
 */
#include "forms/DialogForm.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "forms/DialogIcon.h"
#include "forms/Font.h"

namespace {

// Null stands for the form itself and matches only null. Names are compared as text, because a
// row's Parent and the Name it refers to are separate literals whose addresses may differ.
bool SameParent(const char* a, const char* b) {
  if (!a || !b) return a == b;
  return std::strcmp(a, b) == 0;
}

}  // namespace

// False leaves the message to the caller. A WM_COMMAND with no control handle, as a menu or
// IDCANCEL sends it, finds no control here and so reaches the form's own case.
bool RouteDialogControlMessage(TMessage& m) {
  switch (m.Msg) {
    case WM_COMMAND:
      if (TDialogControl* c = TDialogControl::FromHandle(reinterpret_cast<HWND>(m.LParam))) {
        c->Command(HIWORD(m.WParam));
        m.Result = 0;
        return true;
      }
      return false;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(m.LParam);
      TDialogControl* c = header ? TDialogControl::FromHandle(header->hwndFrom) : nullptr;
      if (!c) return false;
      m.Result = 0;
      return c->Notify(*header, m.Result);
    }
    case WM_DRAWITEM: {
      auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam);
      if (!item || item->CtlType != ODT_BUTTON) return false;
      TDialogControl* c = TDialogControl::FromHandle(item->hwndItem);
      if (!c) return false;
      c->DrawItem(*item);
      m.Result = TRUE;
      return true;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX: {
      TDialogControl* c = TDialogControl::FromHandle(reinterpret_cast<HWND>(m.LParam));
      if (!c) return false;
      m.Result = reinterpret_cast<LRESULT>(c->ControlColor(reinterpret_cast<HDC>(m.WParam)));
      return true;
    }
  }
  return false;
}

// The window goes while the control objects still exist, because its child windows send messages
// to them as they are destroyed. The handle field is cleared before that, and the icon is
// destroyed after the window that shows it.
TDialogForm::~TDialogForm() {
  destroying_ = true;
  ClearHandleField();
  DestroyHandle();
  items_.clear();
  if (icon_) DestroyIcon(icon_);
}

bool TDialogForm::CreateDialogForm(const TDialogArgs& args, const TDlgItem* items, size_t count) {
  TFormArgs form;
  form.ClassName = args.ClassName;
  form.Caption = args.Caption;
  form.BorderStyle = TBorderStyle::Single;
  form.Style = WS_SYSMENU | (args.CloseBoxOnly ? 0 : WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
  form.ClientWidth = args.ClientWidth;
  form.ClientHeight = args.ClientHeight;
  form.ScreenCenter = true;
  form.Owner = args.Owner;
  OnClose = [](TCloseAction& action) { action = TCloseAction::Free; };
  // A window that Windows refuses after it began is destroyed inside CreateForm:
  // the object must outlive that, for its maker to see no handle and free it.
  creating_ = true;
  const bool created = CreateForm(form);
  creating_ = false;
  // handleField_ is not set yet here, so after a refusal the caller's variable keeps the value it
  // had.
  if (!created) return false;
  handleField_ = args.HandleField;
  if (handleField_) *handleField_ = Handle();

  TFont face;
  face.Name = args.FontName;
  face.Charset = GB2312_CHARSET;
  face.Height = args.FontHeight;
  font_ = MakeFont(face);
  SendMessageA(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
  CreateRows(items, count, nullptr, Handle());

  icon_ = CopyDialogIcon();
  if (icon_) {
    SendMessageA(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
    SendMessageA(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_));
  }
  return true;
}

// Makes the rows of one parent, then calls itself for each group box or panel among them. The
// whole table is scanned on every call, so a child row may stand before its parent in the table.
void TDialogForm::CreateRows(const TDlgItem* items, size_t count, const char* parent,
                             HWND parentWindow) {
  std::vector<const TDlgItem*> rows;
  for (size_t i = 0; i < count; ++i)
    if (SameParent(items[i].Parent, parent)) rows.push_back(&items[i]);
  // Window order is tab order: tab stops first, in their order, then the rest as listed.
  std::stable_sort(rows.begin(), rows.end(), [](const TDlgItem* a, const TDlgItem* b) {
    // Rows without a tab order sort as 1 << 30, behind real ones: tabs 2, -1, 0, -1 come out as 0,
    // 2, and then the two -1 rows in table order, which the stable sort keeps.
    const int ta = a->Tab < 0 ? 1 << 30 : a->Tab, tb = b->Tab < 0 ? 1 << 30 : b->Tab;
    return ta < tb;
  });
  for (const TDlgItem* row : rows) {
    HFONT font = font_.Get();
    if (row->Flags & dfFormFont) {
      if (!formFont_) {
        TFont face;
        face.Name = kFormFontName;
        face.Charset = GB2312_CHARSET;
        face.Height = kFormFontHeight;
        formFont_ = MakeFont(face);
      }
      font = formFont_.Get();
    }
    auto control = std::make_unique<TDialogControl>(*this, row->Name, row->Kind);
    // A row whose window is refused is left out together with the rows inside it, and Item throws
    // for their names.
    if (!control->Create(*row, parentWindow, font)) continue;
    // The reference stays good while the recursion adds to items_, since the vector moves only the
    // pointers and not the controls.
    TDialogControl& made = *control;
    items_.push_back(std::move(control));
    if (row->Kind == TDlgKind::GroupBox || row->Kind == TDlgKind::Panel)
      CreateRows(items, count, row->Name, made.Handle());
  }
}

TDialogControl* TDialogForm::FindItem(std::string_view name) const {
  for (const auto& item : items_)
    if (item->Name() == name) return item.get();
  return nullptr;
}

TDialogControl& TDialogForm::Item(std::string_view name) const {
  if (TDialogControl* item = FindItem(name)) return *item;
  throw std::out_of_range("no dialog control named " + std::string(name));
}

// Clears the variable only while it holds this window, or when this form has no window left, so
// that a newer dialog's handle stays in it. Later calls do nothing, because handleField_ is then
// null.
void TDialogForm::ClearHandleField() {
  if (handleField_ && *handleField_ && (*handleField_ == Handle() || !Handle()))
    *handleField_ = nullptr;
  handleField_ = nullptr;
}

bool TDialogForm::EraseHook(HDC dc) {
  RECT rc{};
  GetClientRect(Handle(), &rc);
  FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
  return true;
}

void TDialogForm::FormKeyPress(char& key) {
  if (key == '\t') {
    key = 0;
    FocusNextControl();
  } else if (key == 27) {
    key = 0;
    Close();
  }
}

void TDialogForm::FocusNextControl() { SendMessageA(Handle(), WM_NEXTDLGCTL, 0, 0); }

bool TDialogForm::PreviewKeyDown(WORD& key) {
  if (!KeyPreview || !Alive() || !OnKeyDown) return true;
  OnKeyDown(key, KeyboardShiftState());
  return key != 0;
}

// True lets the key go on to the control. A key that FormKeyPress set to 0, such as Tab or Esc,
// does not reach OnKeyPress.
bool TDialogForm::PreviewKeyPress(char& key) {
  if (!KeyPreview || !Alive()) return true;
  FormKeyPress(key);
  if (key != 0 && OnKeyPress && Alive()) OnKeyPress(key);
  return key != 0;
}

void TDialogForm::RestoreFocus() {
  // The remembered control may have been destroyed, hidden or disabled while the dialog was in the
  // background, so each of these is checked before the focus goes to it.
  HWND target = lastFocus_ && IsWindow(lastFocus_) && IsChild(Handle(), lastFocus_) &&
                        IsWindowVisible(lastFocus_) && IsWindowEnabled(lastFocus_)
                    ? lastFocus_
                    : GetNextDlgTabItem(Handle(), nullptr, FALSE);
  if (target) ::SetFocus(target);
  else ::SetFocus(Handle());
}

void TDialogForm::Dispatch(TMessage& m) {
  if (RouteDialogControlMessage(m)) return;
  switch (m.Msg) {
    case WM_NEXTDLGCTL: {
      HWND focus = GetFocus();
      HWND next = nullptr;
      // With lParam set, wParam is the window to focus; otherwise a nonzero wParam asks for the
      // previous tab stop.
      if (m.LParam) next = reinterpret_cast<HWND>(m.WParam);
      else
        next = GetNextDlgTabItem(Handle(), focus && IsChild(Handle(), focus) ? focus : nullptr,
                                 m.WParam != 0);
      if (next) {
        ::SetFocus(next);
        // Edits get their whole text selected, as in a system dialog.
        if (SendMessageA(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
          SendMessageA(next, EM_SETSEL, 0, -1);
      }
      m.Result = 0;
      return;
    }
    case WM_GETDLGCODE:
      TForm::Dispatch(m);
      m.Result |= DLGC_WANTTAB;
      return;
    case WM_CHAR: {
      // Keys of the form itself, when no control has the focus.
      char key = static_cast<char>(m.WParam);
      if (!PreviewKeyPress(key)) {
        m.Result = 0;
        return;
      }
      break;
    }
    case WM_ACTIVATE:
      if (LOWORD(m.WParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(Handle(), focus)) lastFocus_ = focus;
        TForm::Dispatch(m);
      } else {
        TForm::Dispatch(m);  // OnActivate
        // A nonzero high word means the window is minimised, and then no control is given the
        // focus.
        if (!HIWORD(m.WParam)) RestoreFocus();
        m.Result = 0;
      }
      return;
    case WM_COMMAND:
      // IDCANCEL: a host that runs IsDialogMessage on us turns Esc into it.
      if (m.LParam == 0 && LOWORD(m.WParam) == IDCANCEL) {
        Close();
        return;
      }
      break;
    case WM_CLOSE:
      // The close box, Alt+F4 and Esc: all through Close (OnClose says Free).
      TForm::Dispatch(m);
      return;
    case WM_DESTROY:
      // Set while the child windows still exist, so that what they send during destruction finds
      // Alive false.
      destroying_ = true;
      ClearHandleField();
      break;
    case WM_NCDESTROY:
      TForm::Dispatch(m);
      // Destroyed from outside (DestroyWindow): the object goes with its window.
      if (!creating_) Release();
      return;
  }
  TForm::Dispatch(m);
}
