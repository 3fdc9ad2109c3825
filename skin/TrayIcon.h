#pragma once
// An icon with a tooltip in the taskbar's notification area, through the shell,
// and the shell's mouse notifications turned into events: a left click, a left
// double-click, and a right click that pops up a menu. Each instance owns a
// hidden window that receives the shell's callback messages.
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <functional>
#include <string>

class TPopupMenu;

// Shell_NotifyIconA, replaceable so that tests can watch the calls.
using TShellNotifyIconFunction = BOOL(WINAPI*)(DWORD message, PNOTIFYICONDATAA data);
extern TShellNotifyIconFunction ShellNotifyIcon;

class TzmTrayIcon {
 public:
  static constexpr UINT TrayCallbackMessage = WM_USER + 10;
  static constexpr DWORD IconDataSize = 88;  // the original NOTIFYICONDATAA form
  static constexpr size_t MaxTipBytes = 63;

  TzmTrayIcon();
  ~TzmTrayIcon();
  TzmTrayIcon(const TzmTrayIcon&) = delete;
  TzmTrayIcon& operator=(const TzmTrayIcon&) = delete;

  // True while the icon is in the notification area. The shell's refusals are
  // not reported: Enable keeps the value it was given.
  bool Enable() const { return FEnable; }
  void SetEnable(bool value);
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& value);
  // The icon is copied; the copy belongs to this object.
  HICON Icon() const { return FIcon; }
  void SetIcon(HICON icon);
  // The end of set-up: an empty icon becomes the application's, then the icon
  // is updated in place if shown.
  void Loaded();

  TPopupMenu* PopupMenu = nullptr;  // not owned
  std::function<void()> OnClick;
  std::function<void()> OnDblClick;

  HWND HiddenWindow() const { return FHiddenWindow; }
  const NOTIFYICONDATAA& IconData() const { return FIconData; }

 private:
  static LRESULT CALLBACK TrayWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  void Notification(LPARAM mouseMessage);
  void FillIconData();
  bool AddIcon();
  bool DeleteIcon();
  bool ModifyIcon();

  NOTIFYICONDATAA FIconData{};
  HICON FIcon = nullptr;  // owned
  std::string FHint;
  HWND FHiddenWindow = nullptr;  // owned
  bool FEnable = false;
};

// The hint as it fits the tooltip field: at most maxBytes bytes, never ending
// inside a double-byte character.
std::string CutTip(const std::string& hint, size_t maxBytes);
