// Dragging the lyrics window with a real mouse, and the watch's changes to it
// that must leave the player the activation.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/HostInterface.h"
#include "core/LyricsInfo.h"
#include "skin/ThemeStore.h"
#include "tools/testplayer/FakePlayer.h"
#include "tools/testplayer/HungWindow.h"
#include "tools/testplayer/PluginHost.h"
#include "tools/testsupport/RealMouse.h"
#include "tools/testsupport/TempFolder.h"
#include "window/DockRecordLock.h"
#include "window/LyricsMain.h"
#include "window/LyricsWindowControl.h"

namespace {

// Compares screen coordinates of the outer window frame, the same ones SetBounds was given for a
// top-level form.
bool At(HWND hwnd, int x, int y) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return r.left == x && r.top == y;
}

class LyricsDocking : public testing::Test {
 protected:
  void Start(int kind, const char* version = nullptr) {
    TFakePlayerOptions options;
    options.Kind = kind;
    options.VersionText = version ? version : kind == 1 ? "28" : "10";
    player = std::make_unique<TFakePlayer>(options);
    LyricsInfo = nullptr;
    const std::string module = folder / "OrumaLyrics.dll";
    HostGetMainControl(kind == 1 ? player->MainWnd() : nullptr, folder.Path().c_str(),
                       module.c_str(), options.VersionText.c_str(), kind);
    LyricsInfo->SnapDistance = 10;
    form = new TfrmOrumaLyrics();
    form->SetBounds(600, 400, 275, 100);
    form->Show();
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(form->Handle()) != 0; }));
    PumpPending();  // the paints: a real mouse finds the window where it shows
  }
  void TearDown() override {
    if (LyricsInfo) LyricsInfo->Quitting = true;
    CloseAndFreeLyricsWindow();
    ResetThemeStore();
  }

  TTempFolder folder;
  std::unique_ptr<TFakePlayer> player;
  TfrmOrumaLyrics* form = nullptr;
};

}  // namespace

TEST_F(LyricsDocking, AWindowsMediaPlayerHostsWindowIsDraggedWithoutSnapping) {
  Start(2);
  HWND lyrics = form->Handle();
  // The button goes down 60, 6 inside the window and comes up at the same point of the window's
  // new place: the mouse travels +37, -55, which takes 600, 400 to 637, 345. Kind 2 returns before
  // any snapping, so the position must match exactly.
  ASSERT_TRUE(StartRealDrag(600 + 60, 400 + 6, 637 + 60, 345 + 6));
  EXPECT_TRUE(PumpUntil([&] { return At(lyrics, 637, 345); })) << form->Left() << "," << form->Top();
}

TEST_F(LyricsDocking, ARightButtonPressStartsNoDrag) {
  Start(1);
  // Calls the handler directly, since it must return before it sets FDragging or captures the
  // mouse.
  form->VyForm1MouseDown(*form, TMouseButton::Right, 0, 10, 10);
  EXPECT_FALSE(form->FDragging);
  EXPECT_NE(GetCapture(), form->Handle());
}

TEST_F(LyricsDocking, APressOnTheTitleBarIsNotHeldByAHungWindowOfAnotherHostThread) {
  Start(1, "50");  // the classic skin's finder reads every top-level window's title
  THungWindow hung;
  const DWORD start = GetTickCount();
  form->VyForm1MouseDown(*form, TMouseButton::Left, 0, 10, 10);
  const DWORD took = GetTickCount() - start;
  form->VyForm1MouseUp(*form, TMouseButton::Left, 0, 10, 10);
  // Waiting on the hung window would take the whole hang.
  EXPECT_LT(took, hung.HangMs() / 3);
  EXPECT_EQ(LyricsInfo->DockMainWnd, player->MainWnd());
}

TEST_F(LyricsDocking, RaisingAndShowingLeaveThePlayerActive) {
  Start(1);
  HWND main = player->MainWnd();
  form->Hide();
  SetForegroundWindow(main);
  ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == main; }));
  TWatchDecisions work;
  work.SetVisible = true;
  work.RaiseAbovePlayer = true;
  form->CarryOutWatchWork(work);
  EXPECT_TRUE(PumpUntil([&] { return IsWindowVisible(form->Handle()) != 0; }));
  PumpMessages(200);  // an activation that came with the window would arrive here
  EXPECT_EQ(GetForegroundWindow(), main);
  bool above = false;  // the lyrics window comes before the player in z-order
  for (HWND w = GetWindow(main, GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV))
    above = above || w == form->Handle();
  EXPECT_TRUE(above);
}

// Each of the watch's two reasons to raise the window brings it above the
// player on its own, and leaves the player active.
TEST_F(LyricsDocking, EitherRaiseOfTheWatchBringsTheWindowAboveThePlayer) {
  Start(1);
  HWND main = player->MainWnd();
  const auto above = [&] {
    for (HWND w = GetWindow(main, GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV))
      if (w == form->Handle()) return true;
    return false;
  };
  const struct {
    const char* what;
    bool TWatchDecisions::*raise;
  } cases[] = {
      {"a window of the player came to the front", &TWatchDecisions::RaiseAbovePlayer},
      {"the window comes back with its lyrics", &TWatchDecisions::BringToFront},
  };
  for (const auto& c : cases) {
    SetForegroundWindow(main);
    SetWindowPos(main, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == main && !above(); })) << c.what;
    TWatchDecisions work;
    work.*c.raise = true;
    form->CarryOutWatchWork(work);
    EXPECT_TRUE(above()) << c.what;
    PumpMessages(200);  // an activation that came with the raise would arrive here
    EXPECT_EQ(GetForegroundWindow(), main) << c.what;
  }
}

// What a pass decided about the docking record and the menu, carried out: only
// for windows still in the record, and the file item after every pass.
TEST_F(LyricsDocking, TheWatchWorkUpdatesTheDockingRecordAndTheFileInfoItem) {
  Start(1);
  TLyricsInfo& info = *LyricsInfo;
  const HWND main = player->MainWnd(), playlist = player->PlaylistWnd();
  info.DockMainWnd = main;
  info.DockMainRect = RECT{0, 0, 0, 0};
  info.DockedWnds[0] = playlist;
  info.DockedWnds[1] = nullptr;
  info.DockedSides[0] = DOCK_BELOW;
  info.DockedRects[0] = RECT{0, 0, 0, 0};
  folder.Write("song.mp3", "x");
  info.MusicFile = folder / "song.mp3";

  TWatchDecisions work;
  work.DockGeneration = DockRecordGeneration;  // decided on the record as it is now
  work.DockMainRect = TDockRect{1, 2, 3, 4};
  work.DockMainFor = reinterpret_cast<TWindowId>(main);
  work.DockedRects = {TDockedEntry{reinterpret_cast<TWindowId>(playlist), {5, 6, 7, 8}, 0, 0}};
  form->mnuFileInfo->Enabled = false;
  form->CarryOutWatchWork(work);
  EXPECT_EQ(info.DockMainRect.left, 1);
  EXPECT_EQ(info.DockMainRect.bottom, 4);
  EXPECT_EQ(info.DockedRects[0].left, 5);
  EXPECT_EQ(info.DockedRects[0].bottom, 8);
  EXPECT_EQ(info.DockedSides[0], DOCK_BELOW);
  EXPECT_TRUE(form->mnuFileInfo->Enabled);

  // Rectangles of windows the record no longer holds are dropped; an undocked
  // window's side ends.
  TWatchDecisions stale;
  stale.DockGeneration = DockRecordGeneration;
  stale.DockMainRect = TDockRect{9, 9, 9, 9};
  stale.DockMainFor = reinterpret_cast<TWindowId>(playlist);
  stale.DockedRects = {TDockedEntry{reinterpret_cast<TWindowId>(main), {9, 9, 9, 9}, 0, 0}};
  stale.Undock = {reinterpret_cast<TWindowId>(playlist)};
  DeleteFileA(info.MusicFile.c_str());
  form->CarryOutWatchWork(stale);
  EXPECT_EQ(info.DockMainRect.left, 1);
  EXPECT_EQ(info.DockedRects[0].left, 5);
  EXPECT_EQ(info.DockedSides[0], 0);
  EXPECT_EQ(info.DockedWnds[0], playlist);
  EXPECT_FALSE(form->mnuFileInfo->Enabled);
}
