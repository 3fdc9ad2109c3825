/*
 * Implements a top-level window that can later be moved into another window and back. CreateForm
 * turns the wanted client size and border style into window styles and outer bounds. Afterwards
 * the setters change the live window, and Dispatch turns close, activation and key messages into
 * the On... callbacks before the base class sees what is left. Transparency is kept as a wish in
 * FTransparent and FTransparentKey and applied again whenever the window changes between child and
 * popup.
 */
#include "forms/Form.h"

#include <algorithm>

namespace {

// Every frame bit that StyleBits can set must be in this mask, or SetBorderStyle would leave the
// old one behind.
constexpr DWORD kBorderBits = WS_CAPTION | WS_THICKFRAME | WS_BORDER | WS_DLGFRAME;

DWORD StyleBits(TBorderStyle style) {
  switch (style) {
    case TBorderStyle::None:
      return 0;
    case TBorderStyle::Sizeable:
      return WS_CAPTION | WS_THICKFRAME;
    case TBorderStyle::ToolWindow:
      return WS_CAPTION | WS_THICKFRAME;
    case TBorderStyle::Single:
      return WS_CAPTION;
  }
  return 0;
}

}  // namespace

bool TForm::CreateForm(const TFormArgs& args) {
  FBorderStyle = args.BorderStyle;
  RECT rc{0, 0, args.ClientWidth, args.ClientHeight};
  const DWORD style = WS_POPUP | WS_CLIPCHILDREN | StyleBits(args.BorderStyle) | args.Style;
  DWORD exStyle = args.ExStyle;
  if (args.BorderStyle == TBorderStyle::ToolWindow) exStyle |= WS_EX_TOOLWINDOW;
  // Grows the client rectangle by the frame that these styles bring, so it must come after both
  // styles are final. The left and top can turn negative, which is why the size is taken as a
  // difference.
  AdjustWindowRectEx(&rc, style, FALSE, exStyle);
  const int w = rc.right - rc.left, h = rc.bottom - rc.top;
  int x = 0, y = 0;
  if (args.ScreenCenter) {
    x = (GetSystemMetrics(SM_CXSCREEN) - w) / 2;
    y = (GetSystemMetrics(SM_CYSCREEN) - h) / 2;
  }
  TControlArgs c;
  c.ClassName = args.ClassName;
  c.ClassStyle = CS_DBLCLKS;
  c.Text = args.Caption;
  c.Style = style;
  c.ExStyle = exStyle;
  c.Left = x;
  c.Top = y;
  c.Width = w;
  c.Height = h;
  // With WS_POPUP, Windows treats this handle as the owner, not as a containing parent.
  c.Parent = args.Owner;
  return CreateHandle(c);
}

void TForm::SetVisible(bool visible) {
  // The flag is kept even when there is no window yet.
  FVisible = visible;
  if (Handle()) ShowWindow(Handle(), visible ? SW_SHOW : SW_HIDE);
}

void TForm::ShowNoActivate() {
  FVisible = true;
  if (Handle()) ShowWindow(Handle(), SW_SHOWNOACTIVATE);
}

void TForm::Show() {
  SetVisible(true);
  if (Handle()) BringWindowToTop(Handle());
}

void TForm::Close() {
  // Hiding is the default; the OnClose handler can choose another action, and None keeps the form
  // as it is.
  TCloseAction action = TCloseAction::Hide;
  if (OnClose) OnClose(action);
  switch (action) {
    case TCloseAction::None:
      break;
    case TCloseAction::Hide:
      Hide();
      break;
    case TCloseAction::Minimize:
      if (Handle()) ShowWindow(Handle(), SW_MINIMIZE);
      break;
    case TCloseAction::Free:
      Release();
      break;
  }
}

std::string TForm::Caption() const {
  if (!Handle()) return "";
  // Text beyond 511 bytes is cut off.
  char text[512] = "";
  GetWindowTextA(Handle(), text, sizeof text);
  return text;
}

void TForm::SetCaption(const std::string& text) {
  if (Handle()) SetWindowTextA(Handle(), text.c_str());
}

void TForm::SetBorderStyle(TBorderStyle style) {
  FBorderStyle = style;
  if (!Handle()) return;
  LONG bits = GetWindowLongA(Handle(), GWL_STYLE);
  bits = (bits & ~kBorderBits) | StyleBits(style);
  SetWindowLongA(Handle(), GWL_STYLE, bits);
  // Windows caches the frame, so new style bits take effect only with SWP_FRAMECHANGED; the other
  // flags leave place, size and order alone.
  SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void TForm::SetClientSize(int width, int height) {
  if (!Handle()) return;
  // Outer minus client size is the frame: 416 outside and 400 inside, with 500 wanted, gives 516.
  SetBounds(Left(), Top(), Width() - ClientWidth() + width, Height() - ClientHeight() + height);
}

void TForm::SetParentWindow(HWND parent) {
  if (!Handle() || GetParent(Handle()) == parent) return;
  LONG style = GetWindowLongA(Handle(), GWL_STYLE);
  if (parent) {
    // Child first, then the new parent: a top-level window must not be layered as a child.
    SetWindowLongA(Handle(), GWL_STYLE, (style & ~WS_POPUP) | WS_CHILD);
    ApplyTransparency();
    SetParent(Handle(), parent);
  } else {
    // The reverse order: the window leaves its parent first, then becomes a popup, and only then
    // can ApplyTransparency see a top-level style and restore the layering.
    SetParent(Handle(), nullptr);
    SetWindowLongA(Handle(), GWL_STYLE, (style & ~WS_CHILD) | WS_POPUP);
    ApplyTransparency();
  }
  SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void TForm::SetTransparentColor(bool on, COLORREF key) {
  FTransparent = on;
  FTransparentKey = key;
  ApplyTransparency();
}

// Brings the layered style in line with the stored wish. It reads WS_CHILD from the window itself,
// so callers must change the style before calling.
void TForm::ApplyTransparency() {
  if (!Handle()) return;
  LONG ex = GetWindowLongA(Handle(), GWL_EXSTYLE);
  // Layered child windows need Windows 8; a form inside another window is opaque.
  const bool child = (GetWindowLongA(Handle(), GWL_STYLE) & WS_CHILD) != 0;
  if (FTransparent && !child) {
    SetWindowLongA(Handle(), GWL_EXSTYLE, ex | WS_EX_LAYERED);
    // With LWA_COLORKEY alone the 255 is not used; pixels of the key colour vanish and the rest
    // stay opaque.
    SetLayeredWindowAttributes(Handle(), FTransparentKey, 255, LWA_COLORKEY);
  } else if (ex & WS_EX_LAYERED) {
    SetWindowLongA(Handle(), GWL_EXSTYLE, ex & ~WS_EX_LAYERED);
  }
}

void TForm::SizeHook() {
  if (OnResize) OnResize();
}

void TForm::Dispatch(TMessage& m) {
  switch (m.Msg) {
    case WM_CLOSE:
      Close();  // never DefWindowProc: that would destroy the window
      m.Result = 0;
      return;
    case WM_GETMINMAXINFO: {
      auto* info = reinterpret_cast<MINMAXINFO*>(m.LParam);
      if (info) {
        // Only raises the system's minimum: 136 against a MinWidth of 100 stays 136.
        info->ptMinTrackSize.x = std::max<LONG>(info->ptMinTrackSize.x, MinWidth);
        info->ptMinTrackSize.y = std::max<LONG>(info->ptMinTrackSize.y, MinHeight);
      }
      m.Result = 0;
      return;
    }
    case WM_ACTIVATE:
      if (LOWORD(m.WParam) == WA_INACTIVE) {
        if (OnDeactivate) OnDeactivate();
      } else if (OnActivate) {
        OnActivate();
      }
      break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (OnKeyDown) {
        WORD key = static_cast<WORD>(m.WParam);
        TShiftState shift = KeyboardShiftState();
        // Bit 29 is set while Alt is down. F10 also arrives as WM_SYSKEYDOWN, but without that
        // bit, so the message alone does not prove Alt.
        if (m.Msg == WM_SYSKEYDOWN && (m.LParam & (LPARAM(1) << 29))) shift |= ssAlt;
        OnKeyDown(key, shift);
        // A handler swallows the key by setting it to 0; otherwise the message goes on to the base
        // class.
        if (key == 0) {
          m.Result = 0;
          return;
        }
      }
      break;
  }
  TControl::Dispatch(m);
}
