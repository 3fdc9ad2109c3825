// The tray icon's double click brings back a window that "退出" put away, the
// same way the loader's DoShowLyricsWindow does, end to end with a Winamp 5
// host: floating, the window comes back; inside the player's frame, the frame
// does; and in both the watch thread runs again, so the colours are followed
// and the window goes and comes with the player.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "core/HostInterface.h"
#include "core/LyricsInfo.h"
#include "tools/testplayer/FakePlayer.h"
#include "tools/testplayer/PluginHost.h"
#include "tools/testsupport/TempFolder.h"
#include "window/LyricsMain.h"

namespace {

BOOL WINAPI NoShell(DWORD, PNOTIFYICONDATAA) { return TRUE; }

void DoubleClickTrayIcon() {
  SendMessageA(frmOrumaLyrics->LyricsTrayIcon.HiddenWindow(), TzmTrayIcon::TrayCallbackMessage, 0,
               WM_LBUTTONDBLCLK);
}

}  // namespace

TEST(TrayBringBack, BringsBackTheWindowOrTheFrameWithItsWatchThread) {
  ShellNotifyIcon = &NoShell;
  TTempFolder folder;
  // Saved in the mini style: the window starts floating.
  folder.Write("plugin\\SetInfo\\Winamp50.ini",
               "[WindowInfo]\r\nGcWStyle=1\r\n[WindowPos]\r\nLeft=200\r\nTop=300\r\n");
  TFakePlayerOptions options;
  options.VersionText = "50";
  options.SkinKind = 0;  // a modern skin
  TFakePlayer player(options);
  const std::string module = folder / "plugin\\OrumaLyrics.dll";
  LyricsInfo = nullptr;
  HostGetMainControl(player.MainWnd(), (folder / "plugin\\").c_str(), module.c_str(), "50", 1);
  HWND lyrics = HostDoInit();
  ASSERT_NE(lyrics, nullptr);
  TLyricsInfo& info = *LyricsInfo;
  TfrmOrumaLyrics& form = *frmOrumaLyrics;
  HWND frame = info.EmbedWnd;
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(info.GcWStyle, 1);
  ASSERT_EQ(GetParent(lyrics), nullptr);
  ASSERT_TRUE(IsWindowVisible(lyrics));
  ASSERT_TRUE(PumpUntil([&] { return !info.ColorsChanged; })) << "the first pass ran";

  // Floating: "退出" hides the window; the double click shows it.
  form.mnuMenuClick(*form.N35);
  ASSERT_TRUE(info.ExitRequested);
  ASSERT_FALSE(IsWindowVisible(lyrics));
  DoubleClickTrayIcon();
  EXPECT_TRUE(IsWindowVisible(lyrics));
  EXPECT_TRUE(form.Visible());
  EXPECT_FALSE(IsWindowVisible(frame)) << "floating: the player's frame stays hidden";
  EXPECT_FALSE(info.ExitRequested);
  info.ColorsChanged = true;  // as a colour command raises it
  EXPECT_TRUE(PumpUntil([&] { return !info.ColorsChanged; }, 5000))
      << "the watch thread applies the colours again";
  // And the window goes and comes with the player once more.
  player.Windows().ShowAll(false);
  EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(lyrics); }, 5000));
  player.Windows().ShowAll(true);
  EXPECT_TRUE(PumpUntil([&] { return IsWindowVisible(lyrics) != 0; }, 5000));

  // Inside the player's frame: "退出" hides the frame; the double click shows it.
  form.mnuMenuClick(*form.mnuStandardStyle);
  ASSERT_EQ(GetParent(lyrics), frame);
  ASSERT_TRUE(IsWindowVisible(frame));
  form.mnuMenuClick(*form.N35);
  ASSERT_TRUE(info.ExitRequested);
  ASSERT_FALSE(IsWindowVisible(frame));
  DoubleClickTrayIcon();
  EXPECT_TRUE(IsWindowVisible(frame));
  EXPECT_TRUE(IsWindowVisible(lyrics));
  EXPECT_FALSE(info.ExitRequested);
  info.ColorsChanged = true;
  EXPECT_TRUE(PumpUntil([&] { return !info.ColorsChanged; }, 5000))
      << "the watch thread applies the colours again";

  HostDoQuit();
  EXPECT_EQ(frmOrumaLyrics, nullptr);
  ShellNotifyIcon = &Shell_NotifyIconA;
}
