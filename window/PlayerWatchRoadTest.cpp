// The watch thread with a version-28 host and a classic skin, end to end in
// this process: the lyrics window saved right below the playlist docks to it,
// goes along when the player moves, lets go when the playlist moves alone, and
// hides and shows with the player.
#include <windows.h>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "core/HostInterface.h"
#include "core/LyricsInfo.h"
#include "tools/testplayer/FakePlayer.h"
#include "tools/testplayer/PluginHost.h"
#include "tools/testsupport/TempFolder.h"
#include "window/Docking.h"
#include "window/LyricsMain.h"

namespace {

// Pumps this thread's messages until the condition holds or ms have passed.
bool WaitFor(const std::function<bool()>& condition, DWORD ms = 8000) {
  const DWORD start = GetTickCount();
  while (!condition()) {
    if (GetTickCount() - start > ms) return false;
    PumpMessages(20);
  }
  return true;
}

RECT RectOf(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return r;
}

bool At(HWND hwnd, int x, int y) {
  const RECT r = RectOf(hwnd);
  return r.left == x && r.top == y;
}

// Some passes have run since: the rescan counter moves on every pass in
// which the lyrics window is not in front.
void WaitPasses(int n) {
  const int32_t from = PlayerWndScanCount;
  WaitFor([&] { return PlayerWndScanCount - from >= n; }, 4000);
}

}  // namespace

TEST(PlayerWatchRoad, FollowsThePlayersWindowsLikeOneOfThem) {
  TTempFolder folder;
  // Main window (40,40)-(315,156), equalizer below it, playlist (40,272)-(315,388).
  folder.Write("SetInfo\\Winamp28.ini",
               "[WindowPos]\r\nLeft=40\r\nTop=388\r\nWidth=275\r\nHeight=100\r\n");
  folder.Write("Skins\\Classic\\pledit.txt",
               "[Text]\r\nNormal=#00FF00\r\nCurrent=#FFFFFF\r\nNormalBG=#000000\r\n");
  TFakePlayerOptions options;
  options.VersionText = "28";
  TFakePlayer player(options);
  player.SetSkinFolder(folder / "Skins\\Classic");
  const std::string module = folder / "OrumaLyrics.dll";
  LyricsInfo = nullptr;
  HostGetMainControl(player.MainWnd(), folder.Path().c_str(), module.c_str(), "28", 1);
  TLyricsInfo& info = *LyricsInfo;
  HWND lyrics = HostDoInit();
  ASSERT_TRUE(lyrics);
  HWND playlist = player.PlaylistWnd();
  ASSERT_TRUE(At(lyrics, 40, 388));

  // Docked below the playlist after the first docking, not to the main window.
  ASSERT_TRUE(WaitFor([&] { return info.DockedWnds[0] == playlist; }));
  EXPECT_EQ(info.DockedSides[0], DOCK_BELOW);
  EXPECT_EQ(info.DockedOffsets[0], 0);
  EXPECT_EQ(info.DockedWnds[1], nullptr);
  EXPECT_EQ(info.DockSide, 0);
  EXPECT_EQ(info.PlayerColorFile, folder / "Skins\\Classic\\pledit.txt");

  // The player moves, its docked windows with it, and the lyrics window too.
  player.Windows().MoveMain(100, 60);
  ASSERT_TRUE(At(playlist, 100, 292));
  EXPECT_TRUE(WaitFor([&] { return At(lyrics, 100, 408); }))
      << RectOf(lyrics).left << "," << RectOf(lyrics).top;

  // The playlist moves alone: that docking ends, and the player goes on its own.
  player.Windows().MoveAlone(playlist, 500, 300);
  EXPECT_TRUE(WaitFor([&] { return info.DockedSides[0] == 0; }));
  player.Windows().MoveMain(120, 60);
  WaitPasses(3);
  EXPECT_TRUE(At(lyrics, 100, 408));

  // Hidden and shown with the player; parked off the screen likewise.
  player.Windows().ShowAll(false);
  EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(lyrics); }));
  player.Windows().ShowAll(true);
  EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(lyrics) != 0; }));
  player.Windows().Park();
  EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(lyrics); }));
  player.Windows().Unpark(120, 60);
  EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(lyrics) != 0; }));

  HostDoQuit();
}
