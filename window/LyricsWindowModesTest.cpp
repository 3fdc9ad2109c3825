/*
 * Runs the real lyrics window in this process against a fake player and checks its arrangement,
 * skin theme, saved place, title-bar buttons and colours. A test first makes the state object with
 * Host, sets the fields that stand for the user's settings, and only then creates the form,
 * because the form's own set-up already reads them. After that it calls ApplySkin or
 * ApplyColorScheme, or works the window, and reads the outcome from the form, the state object and
 * the theme globals. These globals outlive a test, so the fixture resets the theme store before
 * and after it.
 */
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "core/HostInterface.h"
#include "core/LyricsInfo.h"
#include "core/WinampIpc.h"
#include "forms/MessageBox.h"
#include "skin/BmpWriter.h"
#include "skin/ThemeStore.h"
#include "tools/testplayer/FakePlayer.h"
#include "tools/testplayer/FakePlayerSkin.h"
#include "tools/testplayer/PluginHost.h"
#include "tools/testplayer/Screenshot.h"
#include "tools/testsupport/TempFolder.h"
#include "window/ColorSchemeFiles.h"
#include "window/LyricsMain.h"
#include "window/LyricsWindowControl.h"

namespace {

// Takes the place of Shell_NotifyIconA and reports success, so the form's set-up goes on without
// an icon appearing in the notification area.
BOOL WINAPI NoShell(DWORD, PNOTIFYICONDATAA) { return TRUE; }

// Counted because the skin and colour code must fall back silently: it may run from a timer, where
// a box would interrupt the user.
int messageBoxes = 0;
// Answers at once with IDOK. A real box would run its own message loop and hold the test until
// somebody clicked.
int CountMessageBox(HWND, const std::string&, const std::string&, UINT) {
  ++messageBoxes;
  return IDOK;
}

// A lyrics window of this process, made by each test and freed after it.
class WindowModes : public testing::Test {
 protected:
  // All replacements must be in place before a test creates its form, since the constructor
  // already applies skin and colours.
  void SetUp() override {
    ResetThemeStore();
    ShellNotifyIcon = &NoShell;
    messageBoxes = 0;
    SetMessageBoxFunction(&CountMessageBox);
  }
  // Quitting has to be set before the close: only then does the form free itself, otherwise
  // closing merely hides it. The message box and icon functions go back after the close, so
  // whatever the closing form calls still reaches the replacements.
  void TearDown() override {
    if (LyricsInfo) LyricsInfo->Quitting = true;
    CloseAndFreeLyricsWindow();
    SetMessageBoxFunction(nullptr);
    ShellNotifyIcon = &Shell_NotifyIconA;
    ResetThemeStore();
  }

  // A fresh state object for a host of this kind and version.
  TLyricsInfo& Host(int kind, const char* version, HWND player = nullptr) {
    // Dropped first so that the object used afterwards is the one HostGetMainControl makes for
    // this kind and version, with no settings left from an earlier host.
    LyricsInfo = nullptr;
    const std::string module = folder / "OrumaLyrics.dll";
    HostGetMainControl(player, folder.Path().c_str(), module.c_str(), version, kind);
    return *LyricsInfo;
  }

  // What start-up does for a Winamp 2.9 or later: the frame, then the window.
  TfrmOrumaLyrics& StartInFrame(TFakePlayer& player, TLyricsInfo& info) {
    // The player answers IPC_GET_EMBEDIF with the address of a function, which can be called
    // directly because the fake player lives in this process. EmbedWnd must be set before the form
    // is created, as the form chooses between frame and floating from it. With GcWStyle 1 set
    // beforehand the form floats although the frame exists.
    embedWindowState state{};
    state.r = RECT{100, 100, 400, 220};
    auto embed = reinterpret_cast<TEmbedWindowFunc>(SendPlayer(info.PlayerWnd, 0, IPC_GET_EMBEDIF));
    info.EmbedWnd = embed(&state);
    TfrmOrumaLyrics* form = new TfrmOrumaLyrics();
    form->Show();
    ShowWindow(info.EmbedWnd, SW_SHOWNORMAL);
    return *form;
  }

  // A Winamp wearing a classic skin; the fixture skin goes in with
  // WindowWearingTheClassicSkin.
  static TFakePlayerOptions ClassicSkinPlayer() {
    TFakePlayerOptions options;
    options.SkinKind = 1;
    return options;
  }
  // The fixture skin as the player's, and a lyrics window made to wear it
  // (WinampCreateSkin 1) for a Winamp 5.
  TfrmOrumaLyrics* WindowWearingTheClassicSkin(TFakePlayer& player) {
    // EXPECT and not ASSERT, because the ASSERT macros return without a value and this function
    // returns a pointer. The skin folder and WinampCreateSkin are both set before the constructor,
    // which builds the first theme from them.
    EXPECT_TRUE(WriteFixtureSkin(folder / "skin"));
    player.SetSkinFolder(folder / "skin");
    Host(1, "50", player.MainWnd()).WinampCreateSkin = 1;
    return new TfrmOrumaLyrics();
  }

  // A member of the fixture, so it is destroyed after TearDown and the skin and colour files
  // outlast the window that reads them.
  TTempFolder folder;
};

// One sample pixel of the loaded theme tells which bitmap it was built from. With no theme loaded
// the result is 0, which spares a read outside an empty bitmap.
uint32_t ThemePixel() { return ThemeBitmap.Width() > 0 ? ThemeBitmap.Pixel(4, 4) : 0; }

}  // namespace

// FormResize takes 3 pixels of border off the left and top margins, and both margins off the outer
// size. For margins 6, 23, 6, 10 and a form of 300 by 120 this gives left 6 - 3 = 3, top 23 - 3 =
// 20, width 300 - 6 - 6 = 288 and height 120 - 23 - 10 = 87.
TEST_F(WindowModes, FitsTheLyricsPanelIntoTheFramesMargins) {
  Host(2, "10");
  TfrmOrumaLyrics* form = new TfrmOrumaLyrics();
  ASSERT_EQ(form->VyForm1->UIStyle(), TVyUIStyle::Winamp5);
  ASSERT_EQ(form->VyForm1->WStyle(), 0);
  RECT m{};
  form->VyForm1->GetClientMargins(m);
  // Asserted, since the panel numbers below are worked out from exactly these margins.
  ASSERT_EQ(m.left, 6);
  ASSERT_EQ(m.top, 23);
  ASSERT_EQ(m.right, 6);
  ASSERT_EQ(m.bottom, 10);
  form->SetBounds(50, 50, 300, 120);  // the resize handler runs
  const RECT panel = form->pnlLyrics.BoundsRect();
  EXPECT_EQ(panel.left, 3);
  EXPECT_EQ(panel.top, 20);
  EXPECT_EQ(panel.right - panel.left, 288);
  EXPECT_EQ(panel.bottom - panel.top, 87);
  EXPECT_EQ(form->pnbLyrics.Width(), 288) << "the paint box fills the panel";
}

TEST_F(WindowModes, BuildsTheThemeFromTheClassicSkinOnceForTheSameSkin) {
  TFakePlayer player(ClassicSkinPlayer());
  TfrmOrumaLyrics* form = WindowWearingTheClassicSkin(player);
  TLyricsInfo& info = *LyricsInfo;
  EXPECT_EQ(form->VyForm1->UIStyle(), TVyUIStyle::Winamp2Skin);
  EXPECT_EQ(CurrentTheme.ThemeName, "WINAMP2SKIN");
  EXPECT_EQ(SkinFileName, folder / "skin\\pledit.bmp");
  // Kept for comparison: while this colour stays, the theme has not been built anew.
  const uint32_t built = ThemePixel();
  EXPECT_EQ(built, PixelFromColorRef(kFixtureSkinColor));
  EXPECT_EQ(info.PlayerSkinBitmap, "N") << "set by the creation after the skin";

  form->ApplySkin(1);  // "N" is no path: built again
  EXPECT_EQ(info.PlayerSkinBitmap, folder / "skin\\pledit.bmp");
  EXPECT_EQ(CurrentTheme.ThemeName, "WINAMP2SKIN");
  EXPECT_EQ(GetParent(form->Handle()), nullptr);
  EXPECT_TRUE(form->Visible()) << "floating: the form is shown";
  // Topmost, so that no other window covers the form in the screenshot.
  SetWindowPos(form->Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  PumpPending();  // the paints, before the screenshot
  CreateDirectoryA("screenshots", nullptr);
  EXPECT_TRUE(SaveScreenshot("screenshots\\WindowModeClassicSkinTheme.bmp"));

  // The bitmap changes on disk; the same skin is not read again...
  folder.Write("skin\\pledit.bmp", WriteBmp24(TBitmap32(280, 186, 0x00204080)));
  folder.Write("skin\\titlebar.bmp", WriteBmp24(TBitmap32(344, 87, 0x00204080)));
  // The player names the same folder, PlayerSkinBitmap holds the same path and the frame still
  // shows the theme built from it, so ApplyPlayerClassicSkin returns before reading any bitmap.
  form->ApplySkin(1);
  EXPECT_EQ(ThemePixel(), built);
  // ...unless a rebuild is asked for.
  form->RebuildPlayerSkinTheme = true;
  // The flag skips that early return. ApplySkin copies it and clears it at the start, so one
  // request gives one rebuild.
  form->ApplySkin(1);
  EXPECT_EQ(ThemePixel(), 0x00204080u);
  EXPECT_FALSE(form->RebuildPlayerSkinTheme);

  // No "pledit.bmp" in the skin folder: the built-in Winamp 2 theme.
  player.SetSkinFolder(folder / "elsewhere");
  form->ApplySkin(1);
  EXPECT_EQ(form->VyForm1->UIStyle(), TVyUIStyle::Winamp2);
  EXPECT_EQ(messageBoxes, 0);
}

// ApplySkin recognises a closed window by the form still counting as visible while its window, or
// the player's frame around it, lacks the visible style. The test carries that state through both
// changes, from the frame to floating and back.
TEST_F(WindowModes, ASkinChangeNeverShowsAWindowTheUserClosed) {
  TFakePlayer player(TFakePlayerOptions{});
  TLyricsInfo& info = Host(1, "50", player.MainWnd());
  TfrmOrumaLyrics& form = StartInFrame(player, info);
  HWND frame = info.EmbedWnd;
  ASSERT_EQ(GetParent(form.Handle()), frame);
  // In the frame, closing hides the player's frame and leaves the form's own Visible set.
  SendMessageA(form.Handle(), WM_CLOSE, 0, 0);
  ASSERT_FALSE(IsWindowVisible(frame));

  info.GcWStyle = 1;
  form.ApplySkin(1);
  EXPECT_EQ(GetParent(form.Handle()), nullptr);
  EXPECT_FALSE(IsWindowVisible(form.Handle()));
  EXPECT_FALSE(IsWindowVisible(frame));
  EXPECT_TRUE(form.Visible()) << "closed, not hidden by the program";

  info.GcWStyle = 0;
  // The form's window gets its visible style back here, but IsWindowVisible also looks at the
  // parents, so it stays off screen as long as the frame is hidden. Showing the frame alone is
  // then enough to bring it back.
  form.ApplySkin(1);
  EXPECT_EQ(GetParent(form.Handle()), frame);
  EXPECT_FALSE(IsWindowVisible(frame));
  ShowWindow(frame, SW_SHOWNORMAL);  // what showing the window again does
  EXPECT_TRUE(IsWindowVisible(form.Handle()));
}

// Moved or sized inside the player's frame by someone else, the window fills
// the frame again at the lyrics timer's next tick.
TEST_F(WindowModes, AWindowMovedInsideThePlayersFrameFillsItAgain) {
  TFakePlayer player(TFakePlayerOptions{});
  TLyricsInfo& info = Host(1, "50", player.MainWnd());
  TfrmOrumaLyrics& form = StartInFrame(player, info);
  ASSERT_EQ(GetParent(form.Handle()), info.EmbedWnd);
  RECT client{};
  GetClientRect(info.EmbedWnd, &client);
  // The bounds are relative to the parent, so a window that fills the frame starts at 0, 0 and
  // ends at the client size.
  const auto fills = [&] {
    const RECT r = form.BoundsRect();
    return r.left == 0 && r.top == 0 && r.right == client.right && r.bottom == client.bottom;
  };
  ASSERT_TRUE(PumpUntil(fills));
  // Each case breaks just one of the four comparisons in FitToPlayerFrame. In a client area 300
  // wide, "one to the right" places the window at 1 with width 299, so its right edge stays at 300
  // and only the left one is wrong.
  const struct {
    const char* what;
    int left, top, right, bottom;
  } cases[] = {
      {"one to the right", 1, 0, client.right, client.bottom},
      {"one down", 0, 1, client.right, client.bottom},
      {"one narrower", 0, 0, client.right - 1, client.bottom},
      {"one lower", 0, 0, client.right, client.bottom - 1},
  };
  for (const auto& c : cases) {
    SetWindowPos(form.Handle(), nullptr, c.left, c.top, c.right - c.left, c.bottom - c.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // Checked before messages are pumped: the timer's tick comes through the message loop, so
    // nothing can have put the window back yet.
    ASSERT_FALSE(fills()) << c.what;
    EXPECT_TRUE(PumpUntil(fills)) << c.what;
  }
}

// The rectangle of a minimised window lies far off screen, so SaveGeometry has to take the normal
// position from the window placement. That one is relative to the work area: with a taskbar 40
// pixels high at the top it says 50 for the top, and adding 40 gives the 90 expected here.
TEST_F(WindowModes, SavesTheNormalPlaceOfAMinimisedWindow) {
  TFakePlayer player(TFakePlayerOptions{});
  TLyricsInfo& info = Host(1, "50", player.MainWnd());
  // Set before the form is made, so it floats from the start and the saved place is its own, not
  // that of the frame.
  info.GcWStyle = 1;
  TfrmOrumaLyrics& form = StartInFrame(player, info);
  ASSERT_EQ(GetParent(form.Handle()), nullptr);
  form.SetBounds(140, 90, 300, 130);
  ShowWindow(form.Handle(), SW_MINIMIZE);
  ASSERT_TRUE(IsIconic(form.Handle()));
  form.ApplySkin(1);
  EXPECT_EQ(info.WindowLeft, 140);
  EXPECT_EQ(info.WindowTop, 90);
  EXPECT_EQ(info.WindowWidth, 300);
  EXPECT_EQ(info.WindowHeight, 130);
}

TEST_F(WindowModes, TitleBarButtonsCloseAndHide) {
  TFakePlayer player(TFakePlayerOptions{});
  TLyricsInfo& info = Host(1, "50", player.MainWnd());
  info.GcWStyle = 1;
  TfrmOrumaLyrics& form = StartInFrame(player, info);
  TVyTitleBar& bar = form.VyForm1->TitleBar();
  ASSERT_TRUE(bar.OnCloseBtnsClick && bar.OnMinBtnsClick && bar.OnMiniBtnsClick);

  // The handlers ignore the button index. Closing hides the window but leaves the form counted as
  // visible, whereas the minimise button below really hides the form and sets HiddenByUser.
  bar.OnCloseBtnsClick(bar, 1);
  EXPECT_FALSE(IsWindowVisible(form.Handle()));
  EXPECT_TRUE(form.Visible());

  form.Show();
  HiddenByUser = false;
  bar.OnMinBtnsClick(bar, 3);
  EXPECT_TRUE(HiddenByUser);
  EXPECT_FALSE(form.Visible());
  EXPECT_FALSE(IsWindowVisible(form.Handle()));
  // SetUp does not reset this global, so it is cleared here for the tests that follow.
  HiddenByUser = false;

  // The mini button switches between the two styles; only the value 1 is mini.
  bar.OnMiniBtnsClick(bar, 2);
  EXPECT_EQ(info.GcWStyle, 0);
  EXPECT_TRUE(form.mnuStandardStyle->Checked && !form.mnuStandardStyle->Enabled);
  bar.OnMiniBtnsClick(bar, 2);
  EXPECT_EQ(info.GcWStyle, 1);
  EXPECT_TRUE(form.mnuMiniStyle->Checked && !form.mnuMiniStyle->Enabled);
  // A value that is neither style counts as not mini, so the button goes to mini.
  info.GcWStyle = 2;
  bar.OnMiniBtnsClick(bar, 2);
  EXPECT_EQ(info.GcWStyle, 1);
}

TEST_F(WindowModes, ColoursFollowThePlayersClassicSkinFile) {
  TFakePlayerOptions options;
  options.SkinKind = 1;
  TFakePlayer player(options);
  TLyricsInfo& info = Host(1, "50", player.MainWnd());
  TfrmOrumaLyrics* form = new TfrmOrumaLyrics();
  // The skin file writes red first, while the state object holds red in the lowest byte: #FF0000
  // becomes 0x000000FF and #0000FF becomes 0x00FF0000.
  struct Case {
    const char* what;
    const char* file;  // null: no file
    TColorTriple expected;
  } cases[] = {
      {"hash and six digits", "[text]\r\nNormalBG=#FF0000\r\nNormal=#00FF00\r\nCurrent=#0000FF\r\n",
       {0x000000FF, 0x0000FF00, 0x00FF0000}},
      {"no hash, not hexadecimal, missing key",
       "[Text]\r\nNormalBG=FF0000\r\nNormal=#GG0000\r\n", ClassicColors},
      {"a missing file", nullptr, ClassicColors},
  };
  for (const Case& c : cases) {
    // Removes the file of the case before, without which the missing-file case would read old
    // colours.
    DeleteFileA((folder / "pledit.txt").c_str());
    if (c.file) folder.Write("pledit.txt", c.file);
    info.PlayerColorFile = folder / "pledit.txt";
    // A starting value in all four fields, so a colour that the scheme failed to set would still
    // show it.
    info.BackColor = info.CurBackColor = info.ForeColor = info.SelectColor = 0x123456;
    form->ApplyColorScheme();
    EXPECT_EQ((TColorTriple{info.BackColor, info.ForeColor, info.SelectColor}), c.expected) << c.what;
    EXPECT_EQ(info.CurBackColor, info.BackColor) << c.what;
  }
}

TEST_F(WindowModes, ColoursFollowThePlayersModernSkinFile) {
  TFakePlayerOptions options;
  options.SkinKind = 0;  // a modern skin
  TFakePlayer player(options);
  ASSERT_TRUE(WriteFixtureSkin(folder / "skin"));
  TLyricsInfo& info = Host(1, "50", player.MainWnd());
  TfrmOrumaLyrics* form = new TfrmOrumaLyrics();
  info.PlayerColorFile = folder / "skin\\xml\\system-colors.xml";
  form->ApplyColorScheme();
  EXPECT_EQ(info.BackColor, kFixtureModernBack);
  EXPECT_EQ(info.ForeColor, kFixtureModernText);
  EXPECT_EQ(info.SelectColor, kFixtureModernCurrent);

  // The fixture's colours are in force at this point, so the built-in modern set must replace them
  // rather than the old ones staying.
  folder.Write("skin\\xml\\system-colors.xml", "<broken");
  form->ApplyColorScheme();
  EXPECT_EQ((TColorTriple{info.BackColor, info.ForeColor, info.SelectColor}), ModernColors);
  info.PlayerColorFile = folder / "missing.xml";
  form->ApplyColorScheme();
  EXPECT_EQ((TColorTriple{info.BackColor, info.ForeColor, info.SelectColor}), ModernColors);
  EXPECT_EQ(messageBoxes, 0) << "a damaged file is reported nowhere";
}

TEST_F(WindowModes, ANamedSetComesFromColorsXmlOrFallsBackToTheSkin) {
  folder.Write("Colors.xml",
               "<sets><color id=\"Night\" name=\"夜\" backcolor=\"#000080\" forecolor=\"1,2,3\"/>"
               "<color id=\"WINAMP5DEFAULTCOLOR\" name=\"mine\" backcolor=\"9,9,9\"/></sets>");
  TLyricsInfo& info = Host(2, "10");
  TfrmOrumaLyrics* form = new TfrmOrumaLyrics();
  info.UsePlayerMatchColor = 1;

  info.ColorID = "winamp2defaultcolor";
  form->ApplyColorScheme();
  EXPECT_EQ((TColorTriple{info.BackColor, info.ForeColor, info.SelectColor}), ClassicColors);
  // Colors.xml holds an entry under this very id, with back colour 9,9,9, yet the built-in set
  // wins.
  info.ColorID = "winamp5defaultcolor";
  form->ApplyColorScheme();
  EXPECT_EQ((TColorTriple{info.BackColor, info.ForeColor, info.SelectColor}), ModernColors);
  info.ColorID = "Winamp5Default";  // the file's entry, not the built-in set
  form->ApplyColorScheme();
  EXPECT_EQ(info.BackColor, 0x00090909u);
  EXPECT_EQ(info.ForeColor, ClassicColors.Fore) << "a missing attribute: the player's default";
  info.ColorID = "night";
  form->ApplyColorScheme();
  // The two notations differ: "#000080" is taken as the number it spells, but "1,2,3" is red,
  // green, blue and becomes 0x00030201.
  EXPECT_EQ(info.BackColor, 0x00000080u);
  EXPECT_EQ(info.ForeColor, 0x00030201u);
  EXPECT_EQ(info.UsePlayerMatchColor, 1);

  // A set the file does not hold: the colours follow the skin, the menu says so.
  TMenuItem* night = nullptr;
  // The item is found by its hint, which is in lower case although the file spells the id "Night".
  for (size_t i = 0; i < form->mnuColor->Count(); ++i)
    if ((*form->mnuColor)[i].Hint == "night") night = &(*form->mnuColor)[i];
  ASSERT_NE(night, nullptr);
  night->Checked = true;
  night->Enabled = false;
  form->mnuWinamp5Color->Checked = true;  // marks out of step: every set item is freed
  form->mnuWinamp5Color->Enabled = false;
  form->mnuSkinColor->Checked = false;
  form->mnuSkinColor->Enabled = true;
  // An id that is found nowhere must switch UsePlayerMatchColor off and clear both id and name, so
  // that settings and menu agree on following the skin.
  info.ColorID = "gone";
  info.ColorName = "gone";
  form->ApplyColorScheme();
  EXPECT_EQ(info.UsePlayerMatchColor, 0);
  EXPECT_EQ(info.ColorID, "");
  EXPECT_EQ(info.ColorName, "");
  EXPECT_TRUE(form->mnuSkinColor->Checked);
  EXPECT_FALSE(form->mnuSkinColor->Enabled);
  EXPECT_FALSE(night->Checked);
  EXPECT_TRUE(night->Enabled);
  EXPECT_FALSE(form->mnuWinamp5Color->Checked);
  EXPECT_TRUE(form->mnuWinamp5Color->Enabled);
  EXPECT_TRUE(form->mnuColorSet->Enabled) << "the browse item is no colour set";
  EXPECT_EQ((TColorTriple{info.BackColor, info.ForeColor, info.SelectColor}), ClassicColors);
}

// A colour a set leaves out is the player's own: classic or modern by its skin.
TEST_F(WindowModes, ANamedSetsMissingColoursAreThoseOfThePlayersSkinKind) {
  folder.Write("Colors.xml", "<sets><color id=\"half\" name=\"半\" backcolor=\"9,9,9\"/></sets>");
  const struct {
    long skinKind;
    TColorTriple expected;
  } cases[] = {
      {1, {0x00090909, ClassicColors.Fore, ClassicColors.Select}},
      {0, {0x00090909, ModernColors.Fore, ModernColors.Select}},
  };
  // Each round needs its own player, state object and form, as the skin kind belongs to the
  // player.
  for (const auto& c : cases) {
    TFakePlayerOptions options;
    options.SkinKind = c.skinKind;
    TFakePlayer player(options);
    TLyricsInfo& info = Host(1, "50", player.MainWnd());
    TfrmOrumaLyrics* form = new TfrmOrumaLyrics();
    info.UsePlayerMatchColor = 1;
    info.ColorID = "half";
    form->ApplyColorScheme();
    EXPECT_EQ((TColorTriple{info.BackColor, info.ForeColor, info.SelectColor}), c.expected)
        << "skin kind " << c.skinKind;
    EXPECT_EQ(info.UsePlayerMatchColor, 1);
    // Frees the form while its player still exists and before the next Host call replaces the
    // state object. TearDown then finds no window left to close.
    info.Quitting = true;
    CloseAndFreeLyricsWindow();
  }
}

TEST_F(WindowModes, ABrokenColorsXmlFallsBackQuietlyAndTransparencyStays) {
  folder.Write("Colors.xml", "<sets><color id=\"night\"");
  TLyricsInfo& info = Host(2, "10");
  TfrmOrumaLyrics* form = new TfrmOrumaLyrics();
  info.UsePlayerMatchColor = 1;
  info.ColorID = "night";
  info.GcWTransparency = 1;
  // Cleared so that the check below proves the colour scheme set it, even on the way through the
  // fallback.
  info.TransparencyChanged = false;
  form->ApplyColorScheme();
  EXPECT_EQ(info.UsePlayerMatchColor, 0);
  EXPECT_EQ((TColorTriple{info.BackColor, info.ForeColor, info.SelectColor}), ClassicColors);
  EXPECT_TRUE(info.TransparencyChanged) << "the next paint puts the transparent key back";
  EXPECT_EQ(messageBoxes, 0);
}

// If this player were asked, its answer 0 would pass for a modern skin and the missing colours
// would be the modern ones. The classic colours and the message log together show that the version
// alone decided.
TEST_F(WindowModes, AWinampBefore29WearsAClassicSkinAndIsNeverAskedItsKind) {
  TFakePlayerOptions options;
  options.VersionText = "28";
  options.SkinKind = 0;  // what a player that does not know the request answers
  TFakePlayer player(options);
  folder.Write("pledit.txt", "[text]\r\nNormalBG=#FF0000\r\n");
  folder.Write("Colors.xml", "<sets><color id=\"night\" name=\"夜\" backcolor=\"#000080\"/></sets>");
  TLyricsInfo& info = Host(1, "28", player.MainWnd());
  info.UsePlayerMatchColor = 1;
  info.ColorID = "night";
  TfrmOrumaLyrics* form = new TfrmOrumaLyrics();
  // The saved set, its missing colours those of a classic skin.
  EXPECT_EQ(info.BackColor, 0x00000080u);  // "#" and digits: the value as written
  EXPECT_EQ(info.ForeColor, ClassicColors.Fore);
  EXPECT_EQ(info.SelectColor, ClassicColors.Select);
  form->ApplyColorScheme();
  EXPECT_EQ(info.BackColor, 0x00000080u);  // "#" and digits: the value as written
  EXPECT_EQ(info.ForeColor, ClassicColors.Fore);

  // Following the skin: its "pledit.txt".
  info.UsePlayerMatchColor = 0;
  info.PlayerColorFile = folder / "pledit.txt";
  form->ApplyColorScheme();
  EXPECT_EQ(info.BackColor, 0x000000FFu) << "red, from the skin's pledit.txt";
  EXPECT_EQ(info.ForeColor, ClassicColors.Fore);
  EXPECT_EQ(info.SelectColor, ClassicColors.Select);
  // Searching backwards from position 0 can match only at the very start of the line, so a 633
  // further along, among the parameters, does not count.
  for (const std::string& line : player.Log())
    EXPECT_NE(line.rfind("633 ", 0), 0u) << "asked its skin kind: " << line;
}

// ApplySkin clears the request before it chooses a look. Left standing, it would force a needless
// rebuild when the frame next wore the player's classic skin.
TEST_F(WindowModes, ARebuildAskedForIsUsedUpWhicheverLookTheFrameTakes) {
  TFakePlayer player(ClassicSkinPlayer());
  TfrmOrumaLyrics* form = WindowWearingTheClassicSkin(player);
  TLyricsInfo& info = *LyricsInfo;
  form->ApplySkin(1);
  ASSERT_EQ(form->VyForm1->UIStyle(), TVyUIStyle::Winamp2Skin);

  // Asked for while the frame wears an own skin: used up there, not later.
  info.UsePlayerSkin = 1;
  info.SkinName = "winamp5default";
  form->RebuildPlayerSkinTheme = true;
  form->ApplySkin(1);
  EXPECT_EQ(form->VyForm1->UIStyle(), TVyUIStyle::Winamp5);
  EXPECT_FALSE(form->RebuildPlayerSkinTheme);
  form->RebuildPlayerSkinTheme = true;
  info.UsePlayerSkin = 0;
  info.WinampCreateSkin = 0;
  info.GcWStyle = 1;  // the mini style in the built-in look of a classic skin
  form->ApplySkin(1);
  EXPECT_EQ(form->VyForm1->UIStyle(), TVyUIStyle::Winamp2);
  EXPECT_FALSE(form->RebuildPlayerSkinTheme);
}
