// The lyrics window of a Windows Media Player host follows the player's
// window on every tick, and hides while it has too few lines when asked to.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "core/HostInterface.h"
#include "core/LyricsInfo.h"
#include "tools/testplayer/FakePlayer.h"
#include "tools/testplayer/PluginHost.h"
#include "tools/testsupport/TempFolder.h"
#include "window/LyricsMain.h"
#include "window/LyricsWindowControl.h"

namespace {

// A real form beside a fake player of kind 2. The tests call the timer's handler themselves
// instead of waiting for it to fire.
class Kind2Upkeep : public testing::Test {
 protected:
  void SetUp() override {
    TFakePlayerOptions options;
    options.Kind = 2;
    options.VersionText = "10";
    player = std::make_unique<TFakePlayer>(options);
    LyricsInfo = nullptr;
    const std::string module = folder / "OrumaLyrics.dll";
    // No window is passed in here; the assertion below requires that the player's window has been
    // found all the same.
    HostGetMainControl(nullptr, folder.Path().c_str(), module.c_str(), "10", 2);
    ASSERT_EQ(LyricsInfo->PlayerWnd, player->MainWnd());
    form = new TfrmOrumaLyrics();
    form->Show();
    // The flag is global to the process and one test ends with it set, so it is cleared before
    // each test.
    HiddenByUser = false;
  }
  void TearDown() override {
    // Quitting makes FormClose choose Free; without it a close only hides the window.
    LyricsInfo->Quitting = true;
    CloseAndFreeLyricsWindow();
  }

  bool Shown() const { return IsWindowVisible(form->Handle()) != 0; }
  void Tick() { form->Timer1Timer(); }
  void Lines(size_t n) { LyricsInfo->LyricsLines.assign(n, TLyricsList{}); }

  TTempFolder folder;
  std::unique_ptr<TFakePlayer> player;
  TfrmOrumaLyrics* form = nullptr;
};

}  // namespace

TEST_F(Kind2Upkeep, FollowsThePlayerWindow) {
  form->Hide();
  Tick();
  EXPECT_TRUE(Shown()) << "the player shows: so does the lyrics window";

  ShowWindow(player->MainWnd(), SW_HIDE);
  HiddenByUser = true;
  Tick();
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(HiddenByUser) << "a player that went away clears the user's Min";

  ShowWindow(player->MainWnd(), SW_SHOWNOACTIVATE);
  // Moved, not hidden: IsWindowVisible still holds, so the tick goes through PlayerParked instead
  // of the hidden branch.
  SetWindowPos(player->MainWnd(), nullptr, -3000, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  form->Show();
  Tick();
  EXPECT_FALSE(Shown()) << "a player parked off screen";

  SetWindowPos(player->MainWnd(), nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  // With the player back on screen the flag alone now keeps the window hidden, and clearing it
  // lets the next tick show it.
  HiddenByUser = true;
  Tick();
  EXPECT_FALSE(Shown()) << "hidden by the user: stays hidden";
  HiddenByUser = false;
  Tick();
  EXPECT_TRUE(Shown());
}

TEST_F(Kind2Upkeep, LeavesTheWindowAloneWhenItNeedNotFollow) {
  LyricsInfo->WithPlayerFocusMinRst = 1;
  ShowWindow(player->MainWnd(), SW_HIDE);
  Tick();
  EXPECT_TRUE(Shown());

  // The player is still hidden, so following it would hide the form; the null handle alone
  // prevents that.
  LyricsInfo->WithPlayerFocusMinRst = 0;
  LyricsInfo->PlayerWnd = nullptr;  // no player window was found at start-up
  Tick();
  EXPECT_TRUE(Shown());
}

TEST_F(Kind2Upkeep, HidesWhileThereAreFewerThanFourLines) {
  LyricsInfo->GcWHideIfNoLyrics = 1;
  // The limits meet without a gap: 3 is below 4 and hides, 4 is above 3 and shows.
  Lines(3);
  Tick();
  EXPECT_FALSE(Shown());
  Lines(4);
  Tick();
  EXPECT_TRUE(Shown());
  // Four lines are still enough to show the window, so the flag alone holds it back.
  HiddenByUser = true;
  form->Hide();
  Tick();
  EXPECT_FALSE(Shown()) << "the user's Min wins";
}

TEST_F(Kind2Upkeep, APlayerAwayKeepsTheWindowHiddenWhateverTheLines) {
  LyricsInfo->GcWHideIfNoLyrics = 1;
  Lines(10);
  Tick();
  ASSERT_TRUE(Shown());

  ShowWindow(player->MainWnd(), SW_HIDE);
  Tick();
  EXPECT_FALSE(Shown()) << "player hidden";
  // The first tick hid the window and cleared HiddenByUser, so ten lines would bring it back here
  // but for playerAway.
  Tick();
  EXPECT_FALSE(Shown()) << "player hidden, the next tick";

  ShowWindow(player->MainWnd(), SW_SHOWNOACTIVATE);
  SetWindowPos(player->MainWnd(), nullptr, -3000, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  Tick();
  EXPECT_FALSE(Shown()) << "player parked off screen";

  SetWindowPos(player->MainWnd(), nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ShowWindow(player->MainWnd(), SW_SHOWMINNOACTIVE);
  Tick();
  EXPECT_FALSE(Shown()) << "player minimised";

  ShowWindow(player->MainWnd(), SW_SHOWNOACTIVATE);
  ShowWindow(player->MainWnd(), SW_RESTORE);
  Tick();
  EXPECT_TRUE(Shown()) << "the player is back, and so are the lines";
}

TEST_F(Kind2Upkeep, EnablesFileInformationOnlyForAnExistingSong) {
  // Named before the file exists: the item follows the file on disk, not the name.
  LyricsInfo->MusicFile = folder / "song.mp3";
  Tick();
  EXPECT_FALSE(form->mnuFileInfo->Enabled);
  folder.Write("song.mp3", "x");
  Tick();
  EXPECT_TRUE(form->mnuFileInfo->Enabled);
}

TEST_F(Kind2Upkeep, KeepsThePaintBoxInItsPanelAndResolvesColoursOnce) {
  form->pnbLyrics.SetParentWindow(form->Handle());
  LyricsInfo->ColorsChanged = true;
  Tick();
  EXPECT_EQ(form->pnbLyrics.ParentWindow(), form->pnlLyrics.Handle());
  EXPECT_EQ(form->pnbLyrics.Align, TAlign::Client);
  EXPECT_FALSE(LyricsInfo->ColorsChanged);
}
