#include "skin/TrayIcon.h"

#include <cstring>

#include "core/Text.h"
#include "forms/Control.h"
#include "forms/PopupMenu.h"

TShellNotifyIconFunction ShellNotifyIcon = &Shell_NotifyIconA;

namespace {

constexpr const char* TrayWindowClass = "OrumaTrayIconWindow";

void RegisterTrayClass() {
  WNDCLASSA wc{};
  // The class is shared by the icons of the process, so it is registered only when it does not
  // exist yet.
  if (GetClassInfoA(GetModuleHandleA(nullptr), TrayWindowClass, &wc)) return;
  wc.lpfnWndProc = DefWindowProcA;  // replaced per window below
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = TrayWindowClass;
  RegisterClassA(&wc);
}

}  // namespace

std::string CutTip(const std::string& hint, size_t maxBytes) {
  size_t end = 0;
  while (end < hint.size()) {
    // Only whole characters are taken: with maxBytes 3, two one-byte characters followed by a
    // two-byte one give 2 bytes, as 2 + 2 exceeds 3.
    const size_t next = end + CharLength(hint, end);
    if (next > maxBytes) break;
    end = next;
  }
  return hint.substr(0, end);
}

TzmTrayIcon::TzmTrayIcon() {
  RegisterTrayClass();
  FHiddenWindow = CreateWindowExA(0, TrayWindowClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
  if (FHiddenWindow) {
    // The pointer is stored before the procedure is switched, so TrayWndProc can find the object
    // from its first message on.
    SetWindowLongPtrA(FHiddenWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrA(FHiddenWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TrayWndProc));
  }
}

TzmTrayIcon::~TzmTrayIcon() {
  FillIconData();
  FIconData.uFlags = 0;
  // The shell knows the icon by its window and id, so it is removed while the window still exists.
  ShellNotifyIcon(NIM_DELETE, &FIconData);
  if (FHiddenWindow) {
    // Messages sent during DestroyWindow then go to DefWindowProcA and no longer reach the object.
    SetWindowLongPtrA(FHiddenWindow, GWLP_USERDATA, 0);
    DestroyWindow(FHiddenWindow);
  }
  if (FIcon) DestroyIcon(FIcon);
}

void TzmTrayIcon::FillIconData() {
  std::memset(&FIconData, 0, sizeof FIconData);
  FIconData.cbSize = IconDataSize;
  FIconData.hWnd = FHiddenWindow;
  FIconData.uID = 0;
  FIconData.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  FIconData.hIcon = FIcon;
  const std::string tip = CutTip(FHint, MaxTipBytes);
  std::memcpy(FIconData.szTip, tip.data(), tip.size());
  // MaxTipBytes must leave room in szTip for this terminator.
  FIconData.szTip[tip.size()] = '\0';
  FIconData.uCallbackMessage = TrayCallbackMessage;
}

bool TzmTrayIcon::AddIcon() {
  FillIconData();
  return ShellNotifyIcon(NIM_ADD, &FIconData) != FALSE;
}

bool TzmTrayIcon::DeleteIcon() {
  FillIconData();
  return ShellNotifyIcon(NIM_DELETE, &FIconData) != FALSE;
}

bool TzmTrayIcon::ModifyIcon() {
  FillIconData();
  // While disabled there is no icon to change; SetEnable passes the current hint and icon on
  // later.
  if (!FEnable) return true;
  return ShellNotifyIcon(NIM_MODIFY, &FIconData) != FALSE;
}

void TzmTrayIcon::SetEnable(bool value) {
  if (value == FEnable) return;
  FEnable = value;
  if (value)
    AddIcon();
  else
    DeleteIcon();
}

void TzmTrayIcon::SetHint(const std::string& value) {
  if (value == FHint) return;
  FHint = value;
  ModifyIcon();
}

void TzmTrayIcon::SetIcon(HICON icon) {
  // FIcon is a private copy, so the caller keeps its own handle. Without this check, passing FIcon
  // itself would destroy it before it could be copied.
  if (icon == FIcon) return;
  if (FIcon) DestroyIcon(FIcon);
  FIcon = icon ? CopyIcon(icon) : nullptr;
  ModifyIcon();
}

void TzmTrayIcon::Loaded() {
  if (!FIcon) {
    HICON application = LoadIconA(GetModuleHandleA(nullptr), "MAINICON");
    if (!application) application = LoadIconA(nullptr, MAKEINTRESOURCEA(32512));  // IDI_APPLICATION
    // LoadIconA returns a shared icon that must not be destroyed; the copy can be, as SetIcon and
    // the destructor do.
    FIcon = application ? CopyIcon(application) : nullptr;
  }
  ModifyIcon();
}

void TzmTrayIcon::Notification(LPARAM mouseMessage) {
  switch (mouseMessage) {
    case WM_LBUTTONUP:
      // A double click arrives as up, double-click, up, so OnClick runs both before and after
      // OnDblClick.
      if (OnClick) OnClick();
      break;
    case WM_LBUTTONDBLCLK:
      if (OnDblClick) OnDblClick();
      break;
    case WM_RBUTTONUP:
      if (PopupMenu) {
        POINT p{};
        GetCursorPos(&p);
        // So that the menu closes when the user clicks elsewhere
        // (https://learn.microsoft.com/windows/win32/api/winuser/nf-winuser-trackpopupmenu).
        SetForegroundWindow(FHiddenWindow);
        PopupMenu->Popup(p.x, p.y, FHiddenWindow);
        PostMessageA(FHiddenWindow, WM_NULL, 0, 0);
      }
      break;
    default:
      break;
  }
}

LRESULT CALLBACK TzmTrayIcon::TrayWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  TOurFrame frame;
  auto* self = reinterpret_cast<TzmTrayIcon*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (msg != TrayCallbackMessage || !self) return DefWindowProcA(hwnd, msg, wParam, lParam);
  try {
    // The menu's loop and the handlers may free the icon's owner (a shut-down
    // while the menu is open): it goes once this notification has returned.
    TDispatchScope scope;
    self->Notification(lParam);
  } catch (...) {
    // An event handler's failure must not unwind into the shell's message loop.
  }
  return 0;
}
