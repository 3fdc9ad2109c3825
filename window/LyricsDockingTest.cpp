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
#include "tools/testplayer/PluginHost.h"
#include "tools/testsupport/RealMouse.h"
#include "tools/testsupport/TempFolder.h"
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
  // Kind 1 hands the player's window to the host call, while kind 2 passes null. The form gets
  // fixed bounds so that the tests can work out mouse positions from 600, 400.
  void Start(int kind) {
    TFakePlayerOptions options;
    options.Kind = kind;
    options.VersionText = kind == 1 ? "28" : "10";
    player = std::make_unique<TFakePlayer>(options);
    LyricsInfo = nullptr;
    const std::string module = folder / "OrumaLyrics.dll";
    HostGetMainControl(kind == 1 ? player->MainWnd() : nullptr, folder.Path().c_str(),
                       module.c_str(), options.VersionText.c_str(), kind);
    LyricsInfo->SnapDistance = 10;
    form = new TfrmOrumaLyrics();
    form->SetBounds(600, 400, 275, 100);
    form->Show();
    PumpMessages(100);
  }
  void TearDown() override {
    // LyricsInfo may still be null when a test ended before Start got that far.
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

TEST_F(LyricsDocking, RaisingAndShowingLeaveThePlayerActive) {
  Start(1);
  HWND main = player->MainWnd();
  // Starts hidden, so that the watch work really has to show the window and not merely raise it.
  form->Hide();
  SetForegroundWindow(main);
  // The player must be in front beforehand, or finding it active at the end would prove nothing.
  ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == main; }));
  TWatchDecisions work;
  work.SetVisible = true;
  work.RaiseAbovePlayer = true;
  form->CarryOutWatchWork(work);
  PumpMessages(100);
  EXPECT_TRUE(IsWindowVisible(form->Handle()));
  EXPECT_EQ(GetForegroundWindow(), main);
  bool above = false;  // the lyrics window comes before the player in z-order
  // GW_HWNDPREV walks upwards from the player, so meeting the lyrics window on the way means it
  // lies above.
  for (HWND w = GetWindow(main, GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV))
    above = above || w == form->Handle();
  EXPECT_TRUE(above);
}
