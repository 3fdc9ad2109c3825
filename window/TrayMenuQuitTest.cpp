// Shut-down that arrives while the tray icon's menu is open: the loader's
// DoQuit runs inside the menu's modal loop. The form (and the icon it owns)
// must outlive the icon's notification, and nothing runs on freed memory.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/HostInterface.h"
#include "core/LyricsInfo.h"
#include "tools/testplayer/FakePlayer.h"
#include "tools/testplayer/PluginHost.h"
#include "tools/testsupport/TempFolder.h"
#include "window/LyricsMain.h"

namespace {

std::vector<DWORD> shellCalls;
bool menuWasOpen = false;
bool formLivedOnAfterQuit = false;
bool windowGoneAtOnce = false;

BOOL WINAPI RecordShellCall(DWORD message, PNOTIFYICONDATAA) {
  shellCalls.push_back(message);
  return TRUE;
}

// Runs inside the menu's modal loop, as a player's own message would.
void CALLBACK QuitNow(HWND hwnd, UINT, UINT_PTR id, DWORD) {
  KillTimer(hwnd, id);
  GUITHREADINFO gui{};
  gui.cbSize = sizeof gui;
  menuWasOpen = GetGUIThreadInfo(GetCurrentThreadId(), &gui) && (gui.flags & GUI_INMENUMODE);
  HWND lyrics = frmOrumaLyrics ? frmOrumaLyrics->Handle() : nullptr;
  HostDoQuit();
  formLivedOnAfterQuit = frmOrumaLyrics != nullptr;
  windowGoneAtOnce = !IsWindow(lyrics);
  EndMenu();
}

}  // namespace

TEST(TrayMenuQuit, FreesTheFormOnlyAfterTheMenuHasReturned) {
  ShellNotifyIcon = &RecordShellCall;
  TTempFolder folder;
  TFakePlayerOptions options;
  options.Kind = 2;
  options.VersionText = "10";
  TFakePlayer player(options);
  const std::string module = folder / "plugin\\OrumaLyrics.dll";
  HostGetMainControl(nullptr, (folder / "plugin\\").c_str(), module.c_str(), "10", 2);
  HWND lyrics = HostDoInit();
  ASSERT_NE(lyrics, nullptr);
  ASSERT_TRUE(frmOrumaLyrics->LyricsTrayIcon.Enable()) << "the default shows the icon";
  ASSERT_FALSE(shellCalls.empty());
  EXPECT_EQ(shellCalls.front(), DWORD(NIM_ADD));
  HWND tray = frmOrumaLyrics->LyricsTrayIcon.HiddenWindow();
  ASSERT_NE(tray, nullptr);

  SetTimer(nullptr, 0, 300, QuitNow);
  // A right click on the icon, as the shell reports it: the menu opens.
  SendMessageA(tray, TzmTrayIcon::TrayCallbackMessage, 0, WM_RBUTTONUP);
  EXPECT_TRUE(PumpUntil([&] { return frmOrumaLyrics == nullptr && !IsWindow(tray); }));

  EXPECT_TRUE(menuWasOpen);
  EXPECT_TRUE(LyricsInfo->Quitting);
  EXPECT_TRUE(formLivedOnAfterQuit) << "the icon's notification was still on the stack";
  EXPECT_TRUE(windowGoneAtOnce);
  EXPECT_EQ(frmOrumaLyrics, nullptr) << "freed once the notification returned";
  EXPECT_FALSE(IsWindow(tray));
  EXPECT_EQ(shellCalls.back(), DWORD(NIM_DELETE));
  ShellNotifyIcon = &Shell_NotifyIconA;
}
