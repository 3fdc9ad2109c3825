/*
 * Checks the lyrics window by two routes: some tests construct the form in the test process on a
 * state object from FreshState, others load the plug-in DLL and call its exports while TFakePlayer
 * stands in for the player. The state must exist before the form does, and start-up settings go
 * into it, or into the ini file, first. Timer ticks reach the window only while the test pumps
 * messages, so checks on painting wait in PumpUntil. Tests set Quitting before freeing the form,
 * because a plain close only hides it. The screenshot tests read pixels from the real screen, so
 * they need a desktop on which the window can be seen.
 */
#include "window/LyricsMain.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/HostInterface.h"
#include "core/LrcParser.h"
#include "core/LyricsInfo.h"
#include "core/ThisModule.h"
#include "core/catalog/LyricsReader.h"
#include "dialogs/DialogOpeners.h"
#include "forms/WindowClass.h"
#include "tools/testplayer/FakePlayer.h"
#include "tools/testplayer/PluginHost.h"
#include "tools/testplayer/Screenshot.h"
#include "tools/testsupport/TempFolder.h"
#include "tools/testsupport/TextExtent.h"
#include "window/LyricsWindowControl.h"
#include "window/TrackChange.h"

namespace {

// A fresh state object for a form made in this process.
TLyricsInfo& FreshState(const TTempFolder& folder, int kind, const char* version,
                        HWND player = nullptr) {
  // The old pointer is cleared first, so the dereference at the end can only reach a state that
  // the call below has put in place. The module path is just a name in the temp folder; no DLL is
  // written there.
  LyricsInfo = nullptr;
  const std::string module = folder / "OrumaLyrics.dll";
  HostGetMainControl(player, folder.Path().c_str(), module.c_str(), version, kind);
  return *LyricsInfo;
}

// The form of this process, made and freed around each test.
class LyricsWindow : public testing::Test {
 protected:
  // Runs after tests that have already closed the window themselves, so closing has to be harmless
  // when no form is left. The temp folder is a fixture member and outlives this call, so its files
  // are still there while the form goes.
  void TearDown() override {
    if (LyricsInfo) LyricsInfo->Quitting = true;
    CloseAndFreeLyricsWindow();
  }
  TTempFolder folder;
};

}  // namespace

TEST_F(LyricsWindow, SetsItselfUpInTheOrderOfItsCreation) {
  TLyricsInfo& info = FreshState(folder, 2, "10");
  // Set before the form is made, because set-up reads it: with 1 the tray icon stays disabled,
  // while the tray icon test further down uses 0 and gets one icon added.
  info.ShowAtTaskbarAndTray = 1;
  TfrmOrumaLyrics* form = new TfrmOrumaLyrics();
  ASSERT_EQ(frmOrumaLyrics, form);
  HWND hwnd = form->Handle();
  char title[64] = "";
  GetWindowTextA(hwnd, title, sizeof title);
  EXPECT_STREQ(title, "Oruma Lyrics1.00");
  const LONG ex = GetWindowLongA(hwnd, GWL_EXSTYLE);
  EXPECT_TRUE(ex & WS_EX_TOOLWINDOW);
  EXPECT_TRUE(ex & WS_EX_LAYERED);
  // Laid out for a client area of 277 x 123 under a caption; the skin frame
  // then takes the caption away and keeps the outer size.
  RECT laidOut{0, 0, 277, 123};
  // Grows the rectangle outwards from the client area, so left and top become negative and the
  // outer size has to be taken as right minus left and bottom minus top. The expected size follows
  // the border widths of the system the test runs on.
  AdjustWindowRectEx(&laidOut, WS_POPUP | WS_CAPTION | WS_THICKFRAME, FALSE, 0);
  EXPECT_EQ(form->Width(), laidOut.right - laidOut.left);
  EXPECT_EQ(form->Height(), laidOut.bottom - laidOut.top);
  EXPECT_EQ(GetWindowLongA(hwnd, GWL_STYLE) & WS_CAPTION, 0);
  EXPECT_FALSE(form->LyricsTrayIcon.Enable());
  ASSERT_TRUE(form->VyForm1);
  EXPECT_EQ(form->VyForm1->TitleBar().PopupMenu, &form->LyricsMenu);
  EXPECT_EQ(info.SnapDistance, 10);
  EXPECT_NE(info.LyricsReader, nullptr);
  EXPECT_TRUE(info.FontChanged);
  EXPECT_TRUE(info.TransparencyChanged);
  EXPECT_TRUE(info.ColorsChanged);
  EXPECT_EQ(info.PlayerSkinBitmap, "N");
  EXPECT_EQ(info.PlayerColorFile, "N");
  EXPECT_EQ(info.LyricsFile, "");
  EXPECT_NE(form->FBackBuffer, nullptr);
  EXPECT_NE(form->FSystemColorsXml, nullptr);
  EXPECT_FALSE(form->N4->Visible);
  EXPECT_FALSE(form->N17->Visible);
  EXPECT_EQ(form->mnuCharset->Count(), 18u);
  EXPECT_TRUE(form->mnuSkinColor->Checked);  // no Colors.xml, no colour set in force
  EXPECT_FALSE(form->Visible());             // start-up shows it
  // An answer of 1 tells Windows that the background is dealt with, so it is not erased before
  // each paint.
  EXPECT_EQ(SendMessageA(hwnd, WM_ERASEBKGND, 0, 0), 1);
}

TEST_F(LyricsWindow, FinishesItsSetUpDespiteABrokenColorsXmlAndSkinFolder) {
  folder.Write("Colors.xml", "<colors><color id=\"x\" name=\"broken");
  folder.Write("Skins\\Bad\\Skin.ini", std::string("\0\0[SkinInfo]\r\nName", 20));
  folder.Write("Skins\\Ok\\Skin.ini", "[SkinInfo]\r\nName=Ok\r\n");
  TLyricsInfo& info = FreshState(folder, 2, "10");
  // Asks for a saved colour set whose only definition sits in the cut-off XML. Set-up has to drop
  // the match setting to 0 and mark the skin's own colours, and still reach the later steps that
  // create the reader and the system colours object.
  info.UsePlayerMatchColor = 1;
  info.ColorID = "x";
  TfrmOrumaLyrics* form = new TfrmOrumaLyrics();
  EXPECT_EQ(info.UsePlayerMatchColor, 0);  // the saved set is not found
  EXPECT_TRUE(form->mnuSkinColor->Checked);
  EXPECT_NE(info.LyricsReader, nullptr);
  EXPECT_EQ(info.PlayerColorFile, "N");
  EXPECT_FALSE(form->N50->Visible);
  EXPECT_NE(form->FSystemColorsXml, nullptr);
  int skins = 0;
  // Each comparison adds 0 or 1, so this counts the items with a Tag above 5224900. Two skin
  // folders were written and exactly one may end up as such an item.
  for (size_t i = 0; i < form->mnuSkin->Count(); ++i) skins += (*form->mnuSkin)[i].Tag > 5224900;
  EXPECT_EQ(skins, 1);
}

TEST_F(LyricsWindow, ComesUpAlwaysOnTopWhenSaved) {
  TLyricsInfo& info = FreshState(folder, 2, "10");
  // Both the menu check and the topmost style must follow from the saved value, and the value must
  // still be 1 afterwards: a set-up that applied it by toggling could leave it at 0.
  info.GcWShowTop = 1;
  TfrmOrumaLyrics* form = new TfrmOrumaLyrics();
  EXPECT_TRUE(form->mnuShowTop->Checked);
  EXPECT_TRUE(GetWindowLongA(form->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(info.GcWShowTop, 1);
}

TEST_F(LyricsWindow, AnswersItsOwnMessagesAfterPassingThemOn) {
  FreshState(folder, 2, "10");
  TfrmOrumaLyrics* form = new TfrmOrumaLyrics();
  std::vector<UINT> passed;
  TWndMethod old = form->FOldWindowProc;
  // Wraps the procedure that the form passes messages on to, recording the form's own three
  // message numbers and then calling the real one. The list checked below shows that each of the
  // three messages sent reaches it exactly once, although the form also acts on them.
  form->FOldWindowProc = [&](TMessage& m) {
    if (m.Msg >= 1881 && m.Msg <= 1883) passed.push_back(m.Msg);
    old(m);
  };
  LyricsInfo->CurDspStyle = 3;
  // The last argument selects which setting the window rereads: 2 the display style, 4 the
  // transparency, and 5, in the colour test below, the colour source. SendMessageA returns only
  // when the message has been handled, so the menu can be checked at once.
  SendMessageA(form->Handle(), WM_LRC_SETTING, 0, 2);
  EXPECT_TRUE(form->mnuLevelScrollLyrics->Checked);
  LyricsInfo->GcWTransparency = 1;
  SendMessageA(form->Handle(), WM_LRC_SETTING, 0, 4);
  EXPECT_TRUE(form->mnuBackTransparency->Checked);
  SendMessageA(form->Handle(), WM_LRC_DOWNLOAD, 0, 0);
  EXPECT_EQ(passed, (std::vector<UINT>{1882, 1882, 1883}));
  // The wrapper holds references to locals of this test. It must be taken out before the test
  // returns, because TearDown destroys the form later and messages sent then would run it with
  // those locals gone.
  form->FOldWindowProc = old;
}

TEST_F(LyricsWindow, CloseHidesTheFloatingWindowAndKeepsItsVisibleProperty) {
  FreshState(folder, 2, "10");
  TfrmOrumaLyrics* form = new TfrmOrumaLyrics();
  HWND hwnd = form->Handle();
  ShowLyricsWindow(true);
  ASSERT_TRUE(IsWindowVisible(hwnd));
  SendMessageA(hwnd, WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(hwnd));
  EXPECT_FALSE(IsWindowVisible(hwnd));
  // The form's Visible property and the window's real state part here: closing hides the handle
  // but leaves the property true. Code that needs to know whether the user can see the window has
  // to ask IsWindowVisible.
  EXPECT_TRUE(form->Visible());
  EXPECT_EQ(frmOrumaLyrics, form);
}

TEST_F(LyricsWindow, ExitByItsShortcutHidesTheWindowAndMarksTheExit) {
  FreshState(folder, 2, "10");
  TfrmOrumaLyrics* form = new TfrmOrumaLyrics();
  ShowLyricsWindow(true);
  // Bit 29 of the last argument is the flag for a held Alt key, which makes this F4 arrive as
  // Alt+F4. Unlike the plain close in the test above, this is expected to set ExitRequested as
  // well.
  SendMessageA(form->Handle(), WM_SYSKEYDOWN, VK_F4, LPARAM(1) << 29);  // Alt+F4
  EXPECT_TRUE(LyricsInfo->ExitRequested);
  EXPECT_FALSE(IsWindowVisible(form->Handle()));
  EXPECT_TRUE(form->Visible());
}

// The settings dialog changed where the colours come from: the window takes
// that scheme and marks its item; matched to a Winamp 2.9 or later, the scheme
// of the skin kind the player wears.
TEST_F(LyricsWindow, TheColourSettingTakesTheSchemeOfThePlayersSkinKind) {
  const struct {
    const char* what;
    int kind;
    const char* version;
    LRESULT skinKind;
    int32_t matched;
    const char* colorId;
  } cases[] = {
      {"Winamp 5 wearing a classic skin", 1, "50", 1, 1, "winamp2defaultcolor"},
      {"Winamp 5 wearing a modern skin", 1, "50", 0, 1, "winamp5defaultcolor"},
      {"Winamp 2.8", 1, "28", 0, 1, "winamp2defaultcolor"},
      {"Windows Media Player", 2, "10", 0, 1, "winamp2defaultcolor"},
      {"the skin's own colours", 1, "50", 0, 0, ""},
  };
  // The fake player is local to one round and the form is closed at the end of each round, so no
  // form outlives the player window it was given. TearDown would come too late, as it runs once
  // after all the rounds.
  for (const auto& c : cases) {
    TFakePlayerOptions options;
    options.Kind = c.kind;
    options.VersionText = c.version;
    options.SkinKind = c.skinKind;
    TFakePlayer player(options);
    TLyricsInfo& info =
        FreshState(folder, c.kind, c.version, c.kind == 1 ? player.MainWnd() : nullptr);
    TfrmOrumaLyrics* form = new TfrmOrumaLyrics();
    info.UsePlayerMatchColor = c.matched;
    // A value that no row expects, so a message that left the scheme alone would fail in each
    // case. In the last row matching is off and the id must be emptied, which marks the skin's own
    // colours.
    info.ColorID = "blue";
    SendMessageA(form->Handle(), WM_LRC_SETTING, 0, 5);
    EXPECT_EQ(info.ColorID, c.colorId) << c.what;
    EXPECT_EQ(info.UsePlayerMatchColor, c.matched) << c.what;
    const std::string id = c.colorId;
    EXPECT_EQ(form->mnuSkinColor->Checked, id.empty()) << c.what;
    EXPECT_EQ(form->mnuWinamp2Color->Checked, id == "winamp2defaultcolor") << c.what;
    EXPECT_EQ(form->mnuWinamp5Color->Checked, id == "winamp5defaultcolor") << c.what;
    info.Quitting = true;
    CloseAndFreeLyricsWindow();
  }
}

TEST_F(LyricsWindow, SitsInsideThePlayersFrameAndCloseHidesTheFrame) {
  TFakePlayer player(TFakePlayerOptions{});
  TLyricsInfo& info = FreshState(folder, 1, "50", player.MainWnd());
  HWND frame = CreateWindowExA(0, "STATIC", "frame", WS_POPUP | WS_VISIBLE, 50, 50, 300, 150,
                               nullptr, nullptr, nullptr, nullptr);
  // The frame goes into the state before the form is made, because the form is expected to be its
  // child as soon as the constructor returns.
  info.EmbedWnd = frame;
  ASSERT_TRUE(IsEmbeddedMode());
  TfrmOrumaLyrics* form = new TfrmOrumaLyrics();
  HWND hwnd = form->Handle();
  EXPECT_EQ(GetParent(hwnd), frame);
  // Inside the frame the paint box hangs directly on the form instead of on the panel. The switch
  // to the mini style below must put it back on the panel, and must do so without recreating the
  // form's handle.
  EXPECT_EQ(GetParent(form->pnbLyrics.Handle()), hwnd);
  ShowLyricsWindow(true);
  SendMessageA(hwnd, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindowVisible(frame));
  EXPECT_TRUE(form->Visible());
  EXPECT_EQ(form->Handle(), hwnd);

  info.GcWStyle = 1;  // mini style: floating, on the same handle
  form->ApplySkin(1);
  EXPECT_EQ(GetParent(hwnd), nullptr);
  EXPECT_EQ(form->Handle(), hwnd);
  EXPECT_EQ(GetParent(form->pnbLyrics.Handle()), form->pnlLyrics.Handle());
  // The fake player is a local and is destroyed when this body ends, before TearDown runs, so the
  // form is closed here while the player and the frame still exist.
  info.Quitting = true;
  CloseAndFreeLyricsWindow();
  DestroyWindow(frame);
}

TEST_F(LyricsWindow, QuitFreesTheFormAndEverythingItRegistered) {
  FreshState(folder, 2, "10");
  TfrmOrumaLyrics* form = new TfrmOrumaLyrics();
  HWND hwnd = form->Handle();
  HWND box = form->pnbLyrics.Handle();
  LyricsInfo->Quitting = true;
  CloseAndFreeLyricsWindow();
  EXPECT_EQ(frmOrumaLyrics, nullptr);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_FALSE(IsWindow(box));
  WNDCLASSA wc;
  // Windows refuses to unregister a class while a window of it remains. Finding neither class
  // therefore also shows that no form window and no timer window was left behind.
  EXPECT_FALSE(GetClassInfoA(ThisModule(), "TfrmOrumaLyrics", &wc));
  EXPECT_FALSE(GetClassInfoA(ThisModule(), "OrumaTimer", &wc));
}

TEST_F(LyricsWindow, TheTimerPaintsAndTheWindowFollowsTheLongestLine) {
  TLyricsInfo& info = FreshState(folder, 2, "10");
  TfrmOrumaLyrics* form = new TfrmOrumaLyrics();
  info.FontNM = "宋体";
  info.FontSize = 9;
  info.LyricsLines = {MakeLyricsLine("一", 0), MakeLyricsLine("一二三", 10000),
                      MakeLyricsLine("", 60000)};
  info.AutoRegulateW = 1;
  info.MaxLineLength = 60;
  // 15000 ms lies between the second line at 10000 and the empty one at 60000, so the longest of
  // the three lines is the current one.
  info.HostPosition = 15000;
  const int w = TextExtentAt96Dpi("s", "宋体", 9, BYTE(info.FontCharset)).cx;
  ASSERT_GT(w, 0);  // the box holds (60 + 2) of them
  ShowLyricsWindow(true);
  // The result of the wait is not checked here; after a timeout the expectations below fail and
  // report the actual widths. With a character 6 pixels wide, for example, the box and the back
  // buffer must both reach 62 * 6 = 372.
  PumpUntil([&] { return form->FBackBuffer && form->pnbLyrics.ClientWidth() == 62 * w; });
  ASSERT_NE(form->FBackBuffer, nullptr);
  EXPECT_EQ(form->pnbLyrics.ClientWidth(), 62 * w);
  EXPECT_EQ(form->FBackBuffer->Width(), 62 * w);
}

// The DLL as the player loads it: close, Exit and quit through the exports.
TEST(LyricsWindowExports, CloseAndExitHideTheWindowAndQuitLeavesNothingBehind) {
  // Each round makes its own folder, player and plug-in host, so all that could carry over is what
  // the DLL leaves in the process.
  for (int round = 0; round < 2; ++round) {  // the second load finds nothing left over
    TTempFolder folder;
    TFakePlayerOptions options;
    options.Kind = 2;
    options.VersionText = "10";
    TFakePlayer player(options);
    TPluginHost plugin;
    ASSERT_TRUE(plugin.Load());
    const std::string module = folder / "OrumaLyrics.dll";
    plugin.GetMainControl(player.MainWnd(), folder.Path().c_str(), module.c_str(), "10", 2);
    HWND hwnd = plugin.DoInit();
    ASSERT_NE(hwnd, nullptr);
    // The show is not finished when DoInit returns, so the test pumps until it happens. The later
    // hides and shows take effect within the call and are checked at once.
    EXPECT_TRUE(PumpUntil([&] { return IsWindowVisible(hwnd) != 0; }));
    SendMessageA(hwnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindowVisible(hwnd));
    EXPECT_TRUE(IsWindow(hwnd));
    plugin.DoShowLyricsWindow();
    EXPECT_TRUE(IsWindowVisible(hwnd));
    SendMessageA(hwnd, WM_SYSKEYDOWN, VK_F4, LPARAM(1) << 29);
    EXPECT_FALSE(IsWindowVisible(hwnd));
    plugin.DoShowLyricsWindow();
    EXPECT_TRUE(IsWindowVisible(hwnd));
    plugin.DoQuit();
    EXPECT_FALSE(IsWindow(hwnd));
    plugin.Unload();
    // The module's own reference goes once this loop, the host's, runs again.
    EXPECT_TRUE(PumpUntil([] { return GetModuleHandleA("OrumaLyrics.dll") == nullptr; }));
    WNDCLASSA wc;
    EXPECT_FALSE(GetClassInfoA(GetModuleHandleA(nullptr), "TfrmOrumaLyrics", &wc));
  }
}

TEST(LyricsWindowExports, CloseInThePlayersFrameHidesTheFrame) {
  TTempFolder folder;
  TFakePlayer player(TFakePlayerOptions{});  // Winamp 5, classic skin, answers 505
  TPluginHost plugin;
  ASSERT_TRUE(plugin.Load());
  const std::string module = folder / "OrumaLyrics.dll";
  plugin.GetMainControl(player.MainWnd(), folder.Path().c_str(), module.c_str(), "50", 1);
  HWND hwnd = plugin.DoInit();
  // Start-up must have made the player open exactly one frame; the index below relies on it.
  // Closing the inner window then has to hide this outer frame, and the show export has to bring
  // the frame back.
  ASSERT_EQ(player.Frames().size(), 1u);
  HWND frame = player.Frames()[0];
  EXPECT_EQ(GetParent(hwnd), frame);
  EXPECT_TRUE(PumpUntil([&] { return IsWindowVisible(frame) != 0; }));
  SendMessageA(hwnd, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindowVisible(frame));
  plugin.DoShowLyricsWindow();
  EXPECT_TRUE(IsWindowVisible(frame));
  plugin.DoQuit();
  EXPECT_FALSE(IsWindow(hwnd));
  plugin.Unload();
}

namespace {

// What the screen shows inside a window, pixel by pixel (0x00RRGGBB).
struct TScreenArea {
  RECT Rect{};
  TBackBuffer Pixels;
  // Copies from the screen rather than from the window's own drawing surface, so the colour key
  // has already been applied and anything lying on top is captured too. The rectangle is also
  // known for a hidden window, which is how the backdrop at its place gets recorded.
  void Capture(HWND hwnd) {
    GetWindowRect(hwnd, &Rect);
    Pixels.SetSize(Rect.right - Rect.left, Rect.bottom - Rect.top);
    HDC screen = GetDC(nullptr);
    BitBlt(Pixels.Canvas().DC(), 0, 0, Pixels.Width(), Pixels.Height(), screen, Rect.left,
           Rect.top, SRCCOPY);
    ReleaseDC(nullptr, screen);
  }
  // Counts exact matches only. Blended shades at the edges of letters are left out, so callers
  // compare with low limits such as 20 and 10.
  int Count(uint32_t pixel) const {
    int n = 0;
    for (int y = 0; y < Pixels.Height(); ++y)
      for (int x = 0; x < Pixels.Width(); ++x) n += Pixels.Pixel(x, y) == pixel;
    return n;
  }
};

// Written as red, green, blue from the high byte down, like the captured pixels. A Windows
// COLORREF has red in the low byte, so these values can't be passed to GDI calls as they are.
constexpr uint32_t kForePixel = 0x00D800, kSelectPixel = 0xFFFFFF, kKeyPixel = 0xFF02FF;

// A plain window of the test's own behind the lyrics window, so that what
// shows through is one known colour that this thread paints.
class TBackdrop {
 public:
  // The same colour as the brush below, in the other byte order: RGB(0x3A, 0x5F, 0x7C) gives
  // 0x7C5F3A, while a captured pixel reads 0x3A5F7C. Change the two together, or the wait for the
  // backdrop never succeeds.
  static constexpr uint32_t kPixel = 0x3A5F7C;
  explicit TBackdrop(const RECT& under) {
    brush_ = CreateSolidBrush(RGB(0x3A, 0x5F, 0x7C));
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    // DefWindowProcA fills the window with this brush when it handles the erase message, so the
    // backdrop needs no paint code but does need this thread to pump messages.
    wc.hbrBackground = brush_;
    wc.lpszClassName = kClass;
    RegisterClassA(&wc);
    // Added on all four sides: for a window of 330 x 150 the backdrop measures 530 x 350 and
    // starts 100 pixels further left and up.
    const int margin = 100;  // room for the window to grow with its lyrics
    hwnd_ = CreateWindowExA(
        WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, kClass, "", WS_POPUP | WS_VISIBLE,
        under.left - margin, under.top - margin, under.right - under.left + 2 * margin,
        under.bottom - under.top + 2 * margin, nullptr, nullptr, wc.hInstance, nullptr);
  }
  ~TBackdrop() {
    // The window has to go first, since the class can't be unregistered while a window of it
    // exists.
    if (hwnd_) DestroyWindow(hwnd_);
    UnregisterClassA(kClass, GetModuleHandleA(nullptr));
    DeleteObject(brush_);
  }
  // The object owns its window and class, and a copy would release both a second time.
  TBackdrop(const TBackdrop&) = delete;
  TBackdrop& operator=(const TBackdrop&) = delete;

 private:
  static constexpr char kClass[] = "LyricsMainTestBackdrop";
  HBRUSH brush_ = nullptr;
  HWND hwnd_ = nullptr;
};

// The first number of the pair is the display style, the second the transparency setting.
class LyricsWindowScreen : public testing::TestWithParam<std::pair<int, int>> {};

}  // namespace

// The window as a Windows Media Player host drives it: the loader pushes the
// file, its length and the position; the track check finds the lyrics file
// beside the song; the timer paints. One screenshot per display style.
TEST_P(LyricsWindowScreen, ShowsTheLyricsInEachDisplayStyle) {
  const int style = GetParam().first, transparency = GetParam().second;
  TTempFolder folder;
  // Must be written before DoInit so that start-up finds it. The file name matches the kind and
  // version passed below: 2 with "10" here, while the embedded test passes 1 with "50" and writes
  // Winamp50.ini.
  folder.Write("SetInfo\\WMP10.ini",
               "[WindowPos]\r\nLeft=120\r\nTop=120\r\nWidth=330\r\nHeight=150\r\n"
               "[WindowInfo]\r\nCurDspStyle=" + std::to_string(style) +
                   "\r\nGcWKaraoka=1\r\nGcWTransparency=" + std::to_string(transparency) +
                   "\r\nFontSize=12\r\nCanAutoDownloadLyrics=1\r\n"
                   "[NetInfo]\r\nUseInternetLink=1\r\n");
  const std::string song = folder / "music\\歌手 - 歌名.mp3";
  // The contents don't matter; what counts is that the .lrc file shares the folder and base name
  // of the song.
  folder.Write("music\\歌手 - 歌名.mp3", "not really sound");
  folder.Write("music\\歌手 - 歌名.lrc",
               "[00:00.00]第一行 first line\r\n[00:10.00]第二行 second line\r\n"
               "[00:20.00]第三行 third line\r\n[00:30.00]第四行 fourth\r\n");
  TFakePlayerOptions options;
  options.Kind = 2;
  options.VersionText = "10";
  TFakePlayer player(options);
  TPluginHost plugin;
  ASSERT_TRUE(plugin.Load());
  const std::string module = folder / "OrumaLyrics.dll";
  plugin.GetMainControl(player.MainWnd(), folder.Path().c_str(), module.c_str(), "10", 2);
  HWND hwnd = plugin.DoInit();
  ASSERT_NE(hwnd, nullptr);
  RECT place{};
  GetWindowRect(hwnd, &place);
  TBackdrop backdrop(place);
  // The backdrop was created topmost after the lyrics window and would cover it. This call puts
  // the lyrics window above it without moving, resizing or activating it.
  SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

  // What is behind the window, once it is hidden: the backdrop.
  ShowWindow(hwnd, SW_HIDE);
  TScreenArea before;
  // Waits until every captured pixel has the backdrop colour. A capture taken earlier could still
  // hold the lyrics window or the desktop and would spoil the comparison below.
  EXPECT_TRUE(PumpUntil([&] {
    before.Capture(hwnd);
    return before.Count(TBackdrop::kPixel) == before.Pixels.Width() * before.Pixels.Height();
  }));

  // The number in front selects what is pushed: 1 the file, 2 its length in seconds, 3 the
  // position in seconds. Position 15.0 lies between the lines at 10 and 20 seconds.
  plugin.DoExecute(1, 0, song.c_str());
  plugin.DoExecute(2, 60, "");
  plugin.DoExecute(3, 15.0, "");  // halfway through the second line
  plugin.DoShowLyricsWindow();
  TScreenArea after;
  // The track check has loaded the lyrics and a paint shows them; with the
  // colour key what is behind shows through once the key is in force.
  auto seeThrough = [&] {
    // As the first capture is the backdrop colour throughout, the pixels that agree are those
    // where the backdrop is seen through the window.
    int same = 0;
    for (int y = 0; y < after.Pixels.Height(); ++y)
      for (int x = 0; x < after.Pixels.Width(); ++x)
        same += after.Pixels.Pixel(x, y) == before.Pixels.Pixel(x, y);
    return same;
  };
  // Lyrics, paint and colour key arrive at different moments, so the capture is repeated until all
  // are there; without transparency the last condition is skipped. A timeout is not reported here:
  // the screenshot is still saved, and the expectations after it then fail.
  PumpUntil([&] {
    after.Capture(hwnd);
    const bool drawn = after.Count(kForePixel) > 20 && after.Count(kSelectPixel) > 10;
    return drawn && (transparency != 1 ||
                     seeThrough() > after.Pixels.Width() * after.Pixels.Height() / 2);
  });
  CreateDirectoryA("screenshots", nullptr);
  const std::string shot = "screenshots\\LyricsStyle" + std::to_string(style) + "Transparency" +
                           std::to_string(transparency) + ".bmp";
  EXPECT_TRUE(SaveScreenshot(shot));

  const int pixels = after.Pixels.Width() * after.Pixels.Height();
  ASSERT_GT(pixels, 0);
  EXPECT_GT(after.Count(kForePixel), 20);    // the other lines and the unsung part
  EXPECT_GT(after.Count(kSelectPixel), 10);  // the sweep over the sung part
  if (transparency == 1) {
    EXPECT_EQ(after.Count(kKeyPixel), 0);      // the key colour is never seen
    EXPECT_GT(seeThrough(), pixels / 2);       // the backdrop shows through the background
  } else {
    EXPECT_GT(after.Count(0x000000), pixels / 2);  // the black background
  }
  // The window is destroyed before the DLL is unloaded, because its window procedure is code
  // inside that DLL.
  plugin.DoQuit();
  plugin.Unload();
}

// Five runs: styles 0 to 3 without transparency, then style 0 with it. The pair goes into the file
// name, so {0, 1} saves LyricsStyle0Transparency1.bmp and no run overwrites another's picture.
INSTANTIATE_TEST_SUITE_P(Styles, LyricsWindowScreen,
                         testing::Values(std::pair{0, 0}, std::pair{1, 0}, std::pair{2, 0},
                                         std::pair{3, 0}, std::pair{0, 1}));

// Winamp 5 with its defaults: the window sits inside the player's frame, which
// it fills, and the track check asks the player for the song and the position.
TEST(LyricsWindowScreenEmbedded, ShowsTheLyricsInsideThePlayersFrame) {
  TTempFolder folder;
  folder.Write("SetInfo\\Winamp50.ini",
               "[WindowPos]\r\nLeft=120\r\nTop=120\r\nWidth=330\r\nHeight=150\r\n"
               "[WindowInfo]\r\nGcWKaraoka=1\r\nFontSize=12\r\nCanAutoDownloadLyrics=1\r\n"
               "[NetInfo]\r\nUseInternetLink=1\r\n");
  const std::string song = folder / "music\\歌手 - 歌名.mp3";
  folder.Write("music\\歌手 - 歌名.mp3", "not really sound");
  folder.Write("music\\歌手 - 歌名.lrc",
               "[00:00.00]第一行 first line\r\n[00:10.00]第二行 second line\r\n"
               "[00:20.00]第三行 third line\r\n");
  TFakePlayer player(TFakePlayerOptions{});
  player.Play(song);
  player.Pause();
  // In milliseconds, unlike the seconds pushed through DoExecute. The song is paused, and 15000
  // falls within the second line, so both the sung and the unsung colour should appear.
  player.Seek(15000);
  TPluginHost plugin;
  ASSERT_TRUE(plugin.Load());
  const std::string module = folder / "OrumaLyrics.dll";
  plugin.GetMainControl(player.MainWnd(), folder.Path().c_str(), module.c_str(), "50", 1);
  HWND hwnd = plugin.DoInit();
  ASSERT_EQ(player.Frames().size(), 1u);
  HWND frame = player.Frames()[0];
  // The frame is raised rather than the lyrics window, which is its child and moves up with it.
  SetWindowPos(frame, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  TScreenArea area;
  PumpUntil([&] {
    area.Capture(hwnd);
    return area.Count(kForePixel) > 20 && area.Count(kSelectPixel) > 10;
  });
  EXPECT_EQ(GetParent(hwnd), frame);
  RECT client{}, inner{};
  GetClientRect(frame, &client);
  GetWindowRect(hwnd, &inner);
  // A client rectangle starts at 0, 0, so its right edge is already the width.
  EXPECT_EQ(inner.right - inner.left, client.right);  // fills the frame
  CreateDirectoryA("screenshots", nullptr);
  EXPECT_TRUE(SaveScreenshot("screenshots\\LyricsEmbedded.bmp"));
  EXPECT_GT(area.Count(kForePixel), 20);
  EXPECT_GT(area.Count(kSelectPixel), 10);
  plugin.DoQuit();
  plugin.Unload();
}

namespace {

// At namespace scope because the replacement below is a plain function pointer and can't carry a
// list of its own.
std::vector<NOTIFYICONDATAA> ShellAdds;

BOOL WINAPI RecordShellAdd(DWORD message, PNOTIFYICONDATAA data) {
  // Copies the structure, as the caller's may be gone after the call. The icon in it remains a
  // mere handle, so tests must read its image while the form still exists.
  if (message == NIM_ADD) ShellAdds.push_back(*data);
  return TRUE;
}

// An icon's colour image as 32-bit pixels, top row first; empty without one.
struct TIconImage {
  LONG Width = 0, Height = 0;
  std::vector<uint32_t> Pixels;
  // Two empty images compare equal, so a test has to make sure that one side has pixels before
  // equality proves anything.
  bool operator==(const TIconImage&) const = default;
};

TIconImage ImageOf(HICON icon) {
  TIconImage image;
  ICONINFO info{};
  // A missing icon, or one without a colour bitmap, gives an empty image instead of a failure
  // here.
  if (!icon || !GetIconInfo(icon, &info)) return image;
  BITMAP bm{};
  if (info.hbmColor && GetObjectA(info.hbmColor, sizeof bm, &bm)) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = bm.bmWidth;
    // A negative height asks for the rows from the top down. At 32 bits a row needs no padding, so
    // a 16 x 16 icon fills exactly 256 entries.
    bi.bmiHeader.biHeight = -bm.bmHeight;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    image.Width = bm.bmWidth;
    image.Height = bm.bmHeight;
    image.Pixels.resize(size_t(bm.bmWidth) * bm.bmHeight);
    HDC dc = GetDC(nullptr);
    GetDIBits(dc, info.hbmColor, 0, bm.bmHeight, image.Pixels.data(), &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
  }
  // GetIconInfo creates both bitmaps for the caller, so they are deleted here; the icon itself
  // stays with whoever passed it in.
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return image;
}

// The plug-in's icon as this module's resource holds it, at the given size.
TIconImage ResourceIcon(int size) {
  // Loaded without the shared flag, so this copy belongs to the function and is destroyed once its
  // pixels have been read.
  HICON icon = static_cast<HICON>(
      LoadImageA(ThisModule(), "OrumaIcon", IMAGE_ICON, size, size, 0));
  TIconImage image = ImageOf(icon);
  if (icon) DestroyIcon(icon);
  return image;
}

class LyricsWindowIcon : public LyricsWindow {
 protected:
  void SetUp() override {
    ShellAdds.clear();
    // Has to be in place before a test makes its form, because the form adds its tray icon during
    // construction.
    ShellNotifyIcon = &RecordShellAdd;
  }
  // Dialogs close first, then the form, and the real shell function comes back last, so tray calls
  // made while the form is being freed still go to the recorder.
  void TearDown() override {
    CloseOpenDialogs();
    LyricsWindow::TearDown();
    ShellNotifyIcon = &Shell_NotifyIconA;
  }
  // The small icon the dialog of that kind shows in its title bar.
  TIconImage DialogIcon(TDialogKind kind, HWND TSetInfo::*field, const char* screenshot) {
    LyricsInfo->UseInternetLink = 1;  // the banner's local page, no probe
    OpenDialog(kind);
    // The caller names the state field that holds the dialog's handle, so one helper can serve
    // different dialogs. It must be read after OpenDialog has filled it.
    HWND dialog = LyricsInfo->*field;
    EXPECT_NE(dialog, nullptr);
    // ASSERT_NE can't be used in a function that returns a value, so the check is followed by an
    // explicit return; the empty image then fails the caller's comparison too.
    if (!dialog) return {};
    SetForegroundWindow(dialog);
    EXPECT_TRUE(PumpUntil([&] { return GetForegroundWindow() == dialog; }));
    // Repaints the title bar and frame at once, so that the screenshot shows the icon and not a
    // half-drawn dialog.
    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
    PumpPending();
    if (screenshot) {
      CreateDirectoryA("screenshots", nullptr);
      EXPECT_TRUE(SaveScreenshot(screenshot));
    }
    // The pixels are read before the dialog closes, because the handle it returns need not outlive
    // it.
    TIconImage image =
        ImageOf(reinterpret_cast<HICON>(SendMessageA(dialog, WM_GETICON, ICON_SMALL, 0)));
    CloseOpenDialogs();
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(dialog); }));
    return image;
  }
};

}  // namespace

TEST_F(LyricsWindowIcon, TheTrayIconShowsThePluginsOwnIconFromItsFirstAppearance) {
  TLyricsInfo& info = FreshState(folder, 2, "10");
  info.ShowAtTaskbarAndTray = 0;
  TfrmOrumaLyrics* form = new TfrmOrumaLyrics();
  // Exactly one add is allowed, and it must already carry the right icon: adding with a stock icon
  // and changing it afterwards would fail here.
  ASSERT_EQ(ShellAdds.size(), 1u);
  EXPECT_EQ(ShellAdds[0].hIcon, form->LyricsTrayIcon.Icon());
  const TIconImage shown = ImageOf(ShellAdds[0].hIcon);
  EXPECT_EQ(shown.Width, GetSystemMetrics(SM_CXSMICON));
  EXPECT_FALSE(shown.Pixels.empty());
  EXPECT_EQ(shown, ResourceIcon(GetSystemMetrics(SM_CXSMICON)));
  EXPECT_NE(shown, ImageOf(LoadIconA(nullptr, MAKEINTRESOURCEA(32512))));  // IDI_APPLICATION
}

TEST_F(LyricsWindowIcon, DialogsShowTheTrayIconWhileTheWindowExistsAndTheModulesIconAfter) {
  FreshState(folder, 2, "10");
  TfrmOrumaLyrics* form = new TfrmOrumaLyrics();
  const TIconImage tray = ImageOf(form->LyricsTrayIcon.Icon());
  // Guards the comparison below, which would also pass if both images were empty.
  ASSERT_FALSE(tray.Pixels.empty());
  EXPECT_EQ(DialogIcon(TDialogKind::UpLoad, &TSetInfo::UploadWnd, "screenshots\\DialogIcon.bmp"),
            tray);
  // A different tray icon is what the next dialog shows.
  form->LyricsTrayIcon.SetIcon(LoadIconA(nullptr, MAKEINTRESOURCEA(32516)));  // IDI_INFORMATION
  const TIconImage information = ImageOf(form->LyricsTrayIcon.Icon());
  EXPECT_EQ(DialogIcon(TDialogKind::UpLoad, &TSetInfo::UploadWnd, nullptr), information);

  // Only the form goes; the state object stays, since DialogIcon writes to it and reads the
  // dialog's handle from it.
  LyricsInfo->Quitting = true;
  CloseAndFreeLyricsWindow();
  ASSERT_EQ(frmOrumaLyrics, nullptr);
  // Without the window: this module's first icon, at the default size.
  EXPECT_EQ(DialogIcon(TDialogKind::UpLoad, &TSetInfo::UploadWnd, nullptr),
            ResourceIcon(GetSystemMetrics(SM_CXICON)));
}
