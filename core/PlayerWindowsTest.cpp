// The finders on a real desktop: the snapshot sees the player's windows by
// their lower-cased classes and titles, and the table is written as it says.
#include "core/PlayerWindows.h"

#include <windows.h>

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "core/HostInterface.h"
#include "core/LyricsInfo.h"
#include "tools/testplayer/FakePlayer.h"
#include "tools/testplayer/HungWindow.h"
#include "tools/testsupport/TempFolder.h"

namespace {

// Nothing is built before Start runs, so each test calls it first with the player version and skin
// kind it needs. From then on the fake player and the plug-in's own start-up code work together on
// real windows.
class PlayerWindows : public testing::Test {
 protected:
  void Start(const char* version, LRESULT skinKind) {
    TFakePlayerOptions options;
    options.VersionText = version;
    options.SkinKind = skinKind;
    player = std::make_unique<TFakePlayer>(options);
    // The pointer left by an earlier Start is dropped first. The tests dereference LyricsInfo
    // straight after Start, so the host call must have set it again by then.
    LyricsInfo = nullptr;
    const std::string module = folder / "OrumaLyrics.dll";
    HostGetMainControl(player->MainWnd(), folder.Path().c_str(), module.c_str(), version, 1);
  }

  std::vector<HWND> Table() const {
    std::vector<HWND> t;
    // The copy ends at the first zero handle, the table's end mark. The kDockSlots bound keeps the
    // loop inside the array even if no mark was written.
    for (int i = 0; i < kDockSlots && LyricsInfo->PlayerWnds[i]; ++i)
      t.push_back(LyricsInfo->PlayerWnds[i]);
    return t;
  }

  TTempFolder folder;
  std::unique_ptr<TFakePlayer> player;
};

TEST_F(PlayerWindows, TheSnapshotListsTheTopLevelWindowsLowerCased) {
  Start("50", 1);
  TPlayerWindowGroup& w = player->Windows();
  // The last two arguments come back as Visible and HasChild. The two windows use opposite pairs,
  // so facts that were swapped or constant would fail.
  HWND frame = w.Make("BaseWindow_RootWnd", "Main Window", RECT{0, 0, 100, 100}, true, false);
  HWND hidden = w.Make("Winamp Gen", "Gen", RECT{0, 0, 100, 100}, false, true);
  const TDesktopSnapshot d = TakeDesktopSnapshot(*LyricsInfo, true);
  // The lookup goes by handle because a real desktop also lists windows of other programs. It
  // gives end() for a missing window, hence the ASSERT before each first use of a result.
  auto find = [&](HWND h) {
    return std::find_if(d.TopLevel.begin(), d.TopLevel.end(),
                        [&](const TTopWindowFacts& f) { return f.Handle == WindowId(h); });
  };
  ASSERT_NE(find(frame), d.TopLevel.end());
  EXPECT_EQ(find(frame)->Class, "basewindow_rootwnd");
  EXPECT_EQ(find(frame)->Title, "main window");
  EXPECT_TRUE(find(frame)->Visible);
  EXPECT_FALSE(find(frame)->HasChild);
  ASSERT_NE(find(hidden), d.TopLevel.end());
  EXPECT_FALSE(find(hidden)->Visible);
  EXPECT_TRUE(find(hidden)->HasChild);
  EXPECT_EQ(d.Playlist.Handle, WindowId(player->PlaylistWnd()));
  EXPECT_TRUE(d.Playlist.Visible);
  EXPECT_FALSE(d.MiniBrowser.Visible);
}

TEST_F(PlayerWindows, AHungWindowOfAnotherThreadIsListedByItsTitleWithoutWaitingForIt) {
  Start("50", 1);
  THungWindow hung("\xB2\xA5\xB7\xC5 Main Window");  // 播放 Main Window
  const DWORD start = GetTickCount();
  const TDesktopSnapshot d = TakeDesktopSnapshot(*LyricsInfo, true);
  // The unsigned subtraction stays right when the tick count wraps. Staying below a third of the
  // hang time shows that the snapshot did not wait for the window's thread to answer.
  EXPECT_LT(GetTickCount() - start, hung.HangMs() / 3);
  auto found = std::find_if(d.TopLevel.begin(), d.TopLevel.end(), [&](const TTopWindowFacts& f) {
    return f.Handle == WindowId(hung.Handle());
  });
  ASSERT_NE(found, d.TopLevel.end());
  // Only the ASCII letters are lowered; the four bytes of the two Chinese characters must come
  // through unchanged.
  EXPECT_EQ(found->Title, "\xB2\xA5\xB7\xC5 main window");
  EXPECT_TRUE(found->Visible);
}

TEST_F(PlayerWindows, TwelveGenFramesFillTheTableUpToItsEndMark) {
  Start("50", 1);
  // Twelve frames alone exceed the nine entries that kDockSlots leaves beside the end mark, so the
  // finder has to stop early.
  for (int i = 0; i < 12; ++i)
    player->Windows().Make("Winamp Gen", "", RECT{400, 10 * i, 500, 10 * i + 50}, true, true);
  FindDockingTargets();
  EXPECT_EQ(LyricsInfo->DockMainWnd, player->MainWnd());
  const std::vector<HWND> t = Table();
  ASSERT_EQ(t.size(), 9u);
  EXPECT_EQ(t[0], player->PlaylistWnd());
  EXPECT_EQ(t[1], player->EqualizerWnd());
  EXPECT_EQ(LyricsInfo->PlayerWnds[9], nullptr);
}

TEST_F(PlayerWindows, AModernSkinDocksToItsMainFrameNotToThePlayer) {
  Start("50", 0);
  TPlayerWindowGroup& w = player->Windows();
  HWND main = w.Make("BaseWindow_RootWnd", "Player Window", RECT{0, 0, 100, 100}, true, true);
  HWND other = w.Make("BaseWindow_RootWnd", "Playlist", RECT{0, 100, 100, 200}, true, true);
  FindDockingTargets();
  EXPECT_EQ(LyricsInfo->DockMainWnd, main);
  // The main frame is not listed as its own docking target, and the player's classic windows are
  // absent too.
  EXPECT_EQ(Table(), std::vector<HWND>{other});
}

TEST_F(PlayerWindows, OldPlayerDocksToItsVisibleWindowsOnly) {
  Start("28", 1);
  ShowWindow(player->PlaylistWnd(), SW_HIDE);
  ShowWindow(player->MiniBrowserWnd(), SW_SHOWNOACTIVATE);
  FindDockingTargets();
  const TLyricsInfo& info = *LyricsInfo;
  EXPECT_EQ(info.DockMainWnd, player->MainWnd());
  // The hidden playlist leaves no gap: the visible windows move up, so the end mark directly
  // follows the last of them.
  EXPECT_EQ(info.PlayerWnds[0], player->MiniBrowserWnd());
  EXPECT_EQ(info.PlayerWnds[1], player->EqualizerWnd());
  EXPECT_EQ(info.PlayerWnds[2], nullptr);
}

TEST_F(PlayerWindows, AsksForTheSkinKindFromVersion50Only) {
  struct Case {
    const char* version;
    LRESULT skinKind;
    bool asked;
    bool playerIsMain;  // FindModernSkinWindows docks to no player window
  } cases[] = {{"28", 0, false, true}, {"29", 0, false, true}, {"49", 0, false, true},
               {"50", 1, true, true}, {"50", 0, true, false}};
  for (const Case& c : cases) {
    // Assigning the new player would destroy the old one only after the new one was built. The
    // reset keeps two sets of player windows from existing at once.
    player.reset();
    Start(c.version, c.skinKind);
    // Messages logged during start-up are discarded, so only those caused by FindDockingTargets
    // count.
    player->ClearLog();
    FindDockingTargets();
    bool asked = false;
    // rfind with position 0 is a starts-with test, and the space after the number keeps a longer
    // number from matching.
    for (const std::string& line : player->Log()) asked |= line.rfind("633 ", 0) == 0;
    EXPECT_EQ(asked, c.asked) << c.version;
    EXPECT_EQ(LyricsInfo->DockMainWnd == player->MainWnd(), c.playerIsMain) << c.version;
  }
}

TEST_F(PlayerWindows, Versions29To49NeverAskTheSkinKind) {
  Start("40", 0);  // the player shows a modern skin: still the classic finder
  player->ClearLog();
  FindDockingTargets();
  for (const std::string& line : player->Log()) EXPECT_NE(line.rfind("633 ", 0), 0u) << line;
  EXPECT_EQ(LyricsInfo->DockMainWnd, player->MainWnd());
  EXPECT_EQ(Table().front(), player->PlaylistWnd());
}

TEST_F(PlayerWindows, AllHiddenLeavesOnlyTheEndMark) {
  Start("28", 1);
  // Stale values are planted because a fresh table is already zero and would pass even if nothing
  // were written. Slot 1 is not checked afterwards, since readers stop at the mark in slot 0.
  LyricsInfo->PlayerWnds[0] = LyricsInfo->PlayerWnds[1] = HWND(0x1234);
  LyricsInfo->PlayerWndRects[0] = RECT{1, 2, 3, 4};
  player->Windows().ShowAll(false);
  FindDockingTargets();
  EXPECT_EQ(LyricsInfo->PlayerWnds[0], nullptr);
  EXPECT_EQ(LyricsInfo->PlayerWndRects[0].right, 0);
  EXPECT_EQ(LyricsInfo->DockMainWnd, player->MainWnd());
}

}  // namespace
