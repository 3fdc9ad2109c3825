// The watch thread with a version-28 host and a classic skin, end to end in
// this process: the lyrics window saved right below the playlist docks to it,
// paints the skin's colours, goes along when the player moves, lets go when the
// playlist moves alone, hides and shows with the player, takes the colours of
// the next skin, snaps to a player window when the user drags it, and comes
// above a player window brought to the front.
#include <windows.h>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "core/HostInterface.h"
#include "core/LyricsInfo.h"
#include "tools/testplayer/FakePlayer.h"
#include "tools/testplayer/FakePlayerSkin.h"
#include "tools/testplayer/PluginHost.h"
#include "tools/testplayer/Screenshot.h"
#include "tools/testsupport/RealMouse.h"
#include "tools/testsupport/TempFolder.h"
#include "window/Docking.h"
#include "window/LyricsMain.h"

namespace {

RECT RectOf(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return r;
}

bool At(HWND hwnd, int x, int y) {
  const RECT r = RectOf(hwnd);
  return r.left == x && r.top == y;
}

// Pixels of the colour on the screen inside the window.
int CountOnScreen(HWND hwnd, COLORREF colour) {
  const uint32_t want = GetRValue(colour) << 16 | GetGValue(colour) << 8 | GetBValue(colour);
  int n = 0;
  for (uint32_t p : ScreenPixels(RectOf(hwnd))) n += p == want;
  return n;
}

// hwnd comes before other in z-order.
bool Above(HWND hwnd, HWND other) {
  for (HWND w = GetWindow(other, GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV))
    if (w == hwnd) return true;
  return false;
}

// Some passes have run since: the rescan counter moves on every pass in
// which the lyrics window is not in front.
void WaitPasses(int n) {
  const int32_t from = PlayerWndScanCount;
  PumpUntil([&] { return PlayerWndScanCount - from >= n; }, 4000);
}

}  // namespace

TEST(PlayerWatchRoad, FollowsThePlayersWindowsLikeOneOfThem) {
  TTempFolder folder;
  // Main window (40,40)-(315,156), equalizer below it, playlist (40,272)-(315,388).
  folder.Write("SetInfo\\Winamp28.ini",
               "[WindowPos]\r\nLeft=40\r\nTop=388\r\nWidth=275\r\nHeight=100\r\n");
  CreateDirectoryA((folder / "Skins").c_str(), nullptr);
  ASSERT_TRUE(WriteFixtureSkin(folder / "Skins\\Classic"));
  ASSERT_TRUE(WriteFixtureSkin(folder / "Skins\\Other"));
  constexpr COLORREF kOtherBack = RGB(0, 0x40, 0);
  folder.Write("Skins\\Other\\pledit.txt",
               "[Text]\r\nNormal=#FFFF00\r\nCurrent=#FFFFFF\r\nNormalBG=#004000\r\n");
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
  ASSERT_TRUE(PumpUntil([&] { return info.DockedWnds[0] == playlist; }));
  EXPECT_EQ(info.DockedSides[0], DOCK_BELOW);
  EXPECT_EQ(info.DockedOffsets[0], 0);
  EXPECT_EQ(info.DockedWnds[1], nullptr);
  EXPECT_EQ(info.DockSide, 0);
  EXPECT_EQ(info.PlayerColorFile, folder / "Skins\\Classic\\pledit.txt");

  // The skin's colours, painted.
  EXPECT_TRUE(PumpUntil([&] { return info.CurBackColor == kFixturePleditBack; }));
  EXPECT_EQ(info.ForeColor, kFixturePleditText);
  EXPECT_TRUE(PumpUntil([&] { return CountOnScreen(lyrics, kFixturePleditBack) > 2000; }));

  // The player moves, its docked windows with it, and the lyrics window too.
  player.Windows().MoveMain(100, 60);
  ASSERT_TRUE(At(playlist, 100, 292));
  EXPECT_TRUE(PumpUntil([&] { return At(lyrics, 100, 408); }))
      << RectOf(lyrics).left << "," << RectOf(lyrics).top;

  // The playlist moves alone: that docking ends, and the player goes on its own.
  player.Windows().MoveAlone(playlist, 500, 300);
  EXPECT_TRUE(PumpUntil([&] { return info.DockedSides[0] == 0; }));
  player.Windows().MoveMain(120, 60);
  WaitPasses(3);
  EXPECT_TRUE(At(lyrics, 100, 408));

  // Hidden and shown with the player; parked off the screen likewise.
  player.Windows().ShowAll(false);
  EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(lyrics); }));
  player.Windows().ShowAll(true);
  EXPECT_TRUE(PumpUntil([&] { return IsWindowVisible(lyrics) != 0; }));
  player.Windows().Park();
  EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(lyrics); }));
  player.Windows().Unpark(120, 60);
  EXPECT_TRUE(PumpUntil([&] { return IsWindowVisible(lyrics) != 0; }));

  // Another skin: its colour file is picked up and painted.
  player.SetSkinFolder(folder / "Skins\\Other");
  EXPECT_TRUE(PumpUntil([&] { return info.CurBackColor == kOtherBack; }));
  EXPECT_EQ(info.PlayerColorFile, folder / "Skins\\Other\\pledit.txt");
  EXPECT_EQ(info.PlayerSkinBitmap, folder / "Skins\\Other\\pledit.bmp");
  EXPECT_TRUE(PumpUntil([&] { return CountOnScreen(lyrics, kOtherBack) > 2000; }));

  // Dragged by its title bar to just right of the equalizer (120,176)-(395,292):
  // proposed at (400,180), it snaps to (395,180) and is docked there.
  HWND equalizer = player.EqualizerWnd();
  ASSERT_TRUE(At(equalizer, 120, 176));
  ASSERT_TRUE(At(lyrics, 100, 408));
  ASSERT_TRUE(StartRealDrag(100 + 60, 408 + 6, 400 + 60, 180 + 6));
  EXPECT_TRUE(PumpUntil([&] { return At(lyrics, 395, 180); }))
      << RectOf(lyrics).left << "," << RectOf(lyrics).top;
  EXPECT_TRUE(PumpUntil([&] { return GetAsyncKeyState(VK_LBUTTON) >= 0; }));
  EXPECT_TRUE(PumpUntil([&] { return !frmOrumaLyrics->FDragging; }));
  EXPECT_EQ(info.DockedWnds[0], equalizer);
  EXPECT_EQ(info.DockedSides[0], DOCK_RIGHT_OF);
  EXPECT_EQ(info.DockedOffsets[0], -4);
  EXPECT_FALSE(frmOrumaLyrics->FDragging);
  CreateDirectoryA("screenshots", nullptr);
  EXPECT_TRUE(SaveScreenshot("screenshots\\PlayerWatchDragged.bmp"));

  // A window of the player brought to the front, known by its class, has the
  // lyrics window raised above it; the player keeps the activation.
  for (HWND window : {playlist, equalizer}) {
    // On top first: the system need not reorder a window it activates.
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetForegroundWindow(window);
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == window; }));
    EXPECT_TRUE(PumpUntil([&] { return Above(lyrics, window); }));
    EXPECT_EQ(GetForegroundWindow(), window);
  }

  HostDoQuit();
}
