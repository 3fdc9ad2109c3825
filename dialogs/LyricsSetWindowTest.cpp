// The settings dialog with the real lyrics window behind it, opened the way
// the menu opens it; a screenshot of every page.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/HostInterface.h"
#include "core/LyricsInfo.h"
#include "dialogs/DialogOpeners.h"
#include "dialogs/LyricsSet.h"
#include "dialogs/SettingCommands.h"
#include "tools/testplayer/PluginHost.h"
#include "tools/testplayer/Screenshot.h"
#include "tools/testsupport/TempFolder.h"
#include "window/LyricsMain.h"
#include "window/LyricsWindowControl.h"

namespace {

// Runs the settings dialog against plugin state made through the host's entry point and a real
// TfrmOrumaLyrics, with no recorder in place of the commands. Tests set fields through info and
// reach the window through frmOrumaLyrics.
class SettingDialogWithLyricsWindow : public testing::Test {
 protected:
  void SetUp() override {
    LyricsInfo = nullptr;
    const std::string module = folder / "OrumaLyrics.dll";
    HostGetMainControl(nullptr, folder.Path().c_str(), module.c_str(), "10", 2);
    // info is the same object as the global, so a value a test writes here is what the dialog and
    // the lyrics window read. It has to be taken after the host call, since the global was null
    // before it.
    info = LyricsInfo;
    info->MainIniFile = folder / "SetInfo\\OrumaLyrics.ini";
    info->ChiefLrcSavePath = folder / "download\\";
    info->GcWSpaceHeight = 5;
    info->FailTautologyTimes = 3;
    info->SelectColor = 0x00FFFFFF;
    info->ForeColor = 0x0000D800;
    folder.Write("download\\keep.txt", "");
    folder.Write("Lyrics\\keep.txt", "");
    // The / binds tighter than +, so the full path of the Lyrics folder is formed first and then
    // joined into the ini text.
    folder.Write("SetInfo\\OrumaLyrics.ini",
                 "[SearchList]\r\nSearchPath1=S" + folder / "Lyrics" + "\r\n");
    folder.Write("Skins\\Blue\\Skin.ini", "[SkinInfo]\r\nName=Blue Sky\r\n");
    new TfrmOrumaLyrics();
  }
  void TearDown() override {
    // Dialogs are closed first, while the lyrics window and the state behind them still exist;
    // Quitting is set before that window is freed.
    CloseOpenDialogs();
    if (LyricsInfo) LyricsInfo->Quitting = true;
    CloseAndFreeLyricsWindow();
  }

  // What the "参数设置" command does: the page first, then the dialog.
  void OpenAtPage(uint8_t page) {
    SettingPageIndex = page;
    OpenDialog(TDialogKind::Setting);
    // Waits until the window is visible. When the dialog is already open this holds at once, so a
    // caller that expects a further effect, such as raising, must wait for it separately.
    EXPECT_TRUE(PumpUntil([&] { return info->SettingWnd && IsWindowVisible(info->SettingWnd); }));
  }

  // Matches by caption alone. The upload dialog carries the same caption, so it would be counted
  // too if it were visible. Returning TRUE keeps the enumeration going, which lets a duplicate
  // show up.
  static BOOL CALLBACK CollectSettingWindow(HWND hwnd, LPARAM data) {
    char caption[32] = "";
    GetWindowTextA(hwnd, caption, sizeof caption);
    if (IsWindowVisible(hwnd) && std::string(caption) == "参数设置")
      reinterpret_cast<std::vector<HWND>*>(data)->push_back(hwnd);
    return TRUE;
  }
  static std::vector<HWND> SettingWindows() {
    std::vector<HWND> found;
    // Only this thread's windows are looked at, so a window of another process with the same
    // caption can't upset the count.
    EnumThreadWindows(GetCurrentThreadId(), CollectSettingWindow, reinterpret_cast<LPARAM>(&found));
    return found;
  }

  TfrmSetting* Dialog() const {
    return dynamic_cast<TfrmSetting*>(TControl::FromHandle(info->SettingWnd));
  }

  TTempFolder folder;
  TLyricsInfo* info = nullptr;
};

// Text that does not fit its control: the width GDI gives the caption with
// the control's own font, against the room the control leaves for it.
std::vector<std::string> CutOffTexts(TfrmSetting& dialog) {
  // One entry for each text that doesn't fit, so an empty result means success. Hidden items are
  // measured as well, since nothing here tests visibility.
  std::vector<std::string> cut;
  HDC dc = GetDC(dialog.Handle());
  for (const auto& item : dialog.Items()) {
    const TDlgKind kind = item->Kind();
    const bool boxed = kind == TDlgKind::CheckBox || kind == TDlgKind::RadioButton;
    if (!boxed && kind != TDlgKind::Label && kind != TDlgKind::LinkLabel &&
        kind != TDlgKind::Button)
      continue;
    const std::string text = item->Text();
    if (text.empty()) continue;
    RECT client{};
    GetClientRect(item->Handle(), &client);
    // The dialog's DC doesn't carry the control's font, so it is selected for the measurement and
    // the old one put back before the DC is released.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(item->Handle(), WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    // Whole lines that fit: a client height of 26 with 13-pixel text gives 2. A height of 10 gives
    // 0, which max raises to 1 below, and the height test then reports the control.
    const int lines = size.cy > 0 ? client.bottom / size.cy : 0;
    // The text is measured as one line and compared with the width of all lines together. A label
    // 265 wide with 2 lines has room for 530; a check box 120 wide with one line has 102 after its
    // 18 for the box; a button 73 wide has 65. Word breaks aren't counted, so a wrapped text close
    // to the limit may pass and still be cut.
    const int room = (client.right - (boxed ? 18 : kind == TDlgKind::Button ? 8 : 0)) *
                     std::max(lines, 1);
    if (size.cx > room || size.cy > client.bottom) cut.push_back(item->Name() + " " + std::to_string(size.cx) + "x" + std::to_string(size.cy) +
                    " in " + std::to_string(client.right) + "x" + std::to_string(client.bottom));
  }
  ReleaseDC(dialog.Handle(), dc);
  return cut;
}

// Whether window a lies above window b among the top-level windows.
bool Above(HWND a, HWND b) {
  // Walks from the top of the z-order down, so whichever window is met first is the higher one. If
  // neither is found the answer is false.
  for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
    if (w == a) return true;
    if (w == b) return false;
  }
  return false;
}

}  // namespace

TEST_F(SettingDialogWithLyricsWindow, OpensOnceIsRaisedAgainAndClosesWithEsc) {
  OpenAtPage(0);
  ASSERT_EQ(SettingWindows().size(), 1u);
  HWND hwnd = info->SettingWnd;
  ASSERT_NE(hwnd, nullptr);
  EXPECT_EQ(SettingWindows()[0], hwnd);
  RECT client{};
  GetClientRect(hwnd, &client);
  EXPECT_EQ(client.right, 640);
  EXPECT_EQ(client.bottom, 480);
  TfrmSetting* dialog = Dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(SendMessageA(dialog->Item("vstOptionSet").Handle(), TVM_GETCOUNT, 0, 0), 9);
  EXPECT_EQ(dialog->VisiblePage(), 0);

  // Another page chosen while it is open only raises it; it keeps its page.
  dialog->Item("vstOptionSet").SelectNode(dialog->Node(3));
  OpenAtPage(0);
  EXPECT_EQ(SettingWindows(), std::vector<HWND>{hwnd});
  EXPECT_EQ(info->SettingWnd, hwnd);
  EXPECT_EQ(Dialog()->VisiblePage(), 3);

  // Esc in an edit closes it.
  dialog->Item("vstOptionSet").SelectNode(dialog->Node(2));
  HWND edit = dialog->Item("txtProxyHost").Handle();
  // A disabled window can't take the focus, so the edit is enabled whatever the proxy settings
  // made of it.
  EnableWindow(edit, TRUE);
  SetFocus(edit);
  // Sent messages bypass the message loop, where TranslateMessage would turn the key into a
  // character, so both are sent by hand.
  SendMessageA(edit, WM_KEYDOWN, VK_ESCAPE, 0);
  SendMessageA(edit, WM_CHAR, 27, 0);
  PumpUntil([&] { return !info->SettingWnd; });
  EXPECT_EQ(info->SettingWnd, nullptr);
  // The saved handle is needed here because the field has been cleared by now.
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_TRUE(SettingWindows().empty());
}

TEST_F(SettingDialogWithLyricsWindow, ItsCommandsReachTheLyricsWindow) {
  // Starts from off, so checking the box is a real change. The result is then looked for in the
  // setting, the menu's check mark and the window's own style.
  info->GcWShowTop = 0;
  OpenAtPage(0);
  TfrmSetting* dialog = Dialog();
  ASSERT_NE(dialog, nullptr);
  dialog->Item("chkShowTop").SetChecked(true);
  EXPECT_EQ(info->GcWShowTop, 1);
  EXPECT_TRUE(frmOrumaLyrics->mnuShowTop->Checked);
  EXPECT_TRUE(GetWindowLongA(frmOrumaLyrics->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  dialog->Item("chkShowTop").SetChecked(false);
  EXPECT_EQ(info->GcWShowTop, 0);

  // The painter's font is the one the font dialog starts from.
  TFont font;
  ASSERT_TRUE(SettingCommands().GetLyricsFont(font));
  EXPECT_EQ(font.Name, frmOrumaLyrics->FBackBuffer->Canvas().Font.Name);
}

// Asked for again while another dialog covers it, it comes up over that one.
TEST_F(SettingDialogWithLyricsWindow, OpenedAgainItIsRaisedAboveTheDialogCoveringIt) {
  OpenAtPage(0);
  HWND setting = info->SettingWnd;
  ASSERT_NE(setting, nullptr);
  info->UseInternetLink = 1;  // the upload dialog's banner: the local page, no probe
  OpenDialog(TDialogKind::UpLoad);
  ASSERT_TRUE(PumpUntil([&] { return info->UploadWnd && IsWindowVisible(info->UploadWnd); }));
  HWND upload = info->UploadWnd;
  // Without this order to begin with, the last check could pass though nothing was raised.
  ASSERT_TRUE(Above(upload, setting));
  OpenAtPage(3);
  EXPECT_EQ(info->SettingWnd, setting);
  EXPECT_TRUE(PumpUntil([&] { return Above(setting, upload); }));
}

TEST_F(SettingDialogWithLyricsWindow, ASwatchKeepsItsColourUnderTheMouseAndWhilePressed) {
  OpenAtPage(5);
  TfrmSetting* dialog = Dialog();
  ASSERT_NE(dialog, nullptr);
  // The colour is read from the screen, so the dialog has to be in front; a window over the swatch
  // would be sampled instead.
  SetForegroundWindow(dialog->Handle());
  EXPECT_TRUE(PumpUntil([&] { return GetForegroundWindow() == dialog->Handle(); }));
  HWND swatch = dialog->Item("btnLowColor").Handle();
  auto centre = [&] {
    // Paints any invalid area at once, so the pixel read below is the current one.
    UpdateWindow(swatch);
    RECT r{};
    GetWindowRect(swatch, &r);
    HDC screen = GetDC(nullptr);
    const COLORREF c = GetPixel(screen, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    ReleaseDC(nullptr, screen);
    return c;
  };
  // This is the ForeColor given in SetUp. A COLORREF is 0x00BBGGRR, so it is green at 0xD8 with no
  // red or blue.
  EXPECT_EQ(centre(), 0x0000D800u);
  // The pointer is parked in the corner first, so that going to the swatch is a real move even if
  // it already lay there.
  SetCursorPos(0, 0);
  RECT r{};
  GetWindowRect(swatch, &r);
  SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  // centre() paints what the hover and the press made invalid; the pauses let
  // what they posted arrive. The colour must stay (nothing more may change).
  SendMessageA(swatch, WM_MOUSEMOVE, 0, MAKELPARAM(4, 4));
  PumpMessages(50);
  EXPECT_EQ(centre(), 0x0000D800u);
  // BM_SETSTATE gives the pressed look without a click notification, so the button's action isn't
  // run.
  SendMessageA(swatch, BM_SETSTATE, TRUE, 0);
  PumpMessages(50);
  EXPECT_EQ(centre(), 0x0000D800u);
  SendMessageA(swatch, BM_SETSTATE, FALSE, 0);
}

TEST_F(SettingDialogWithLyricsWindow, EveryPageFitsItsTextsAndIsPhotographed) {
  OpenAtPage(0);
  TfrmSetting* dialog = Dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(CutOffTexts(*dialog), std::vector<std::string>{});
  // Relative to the current directory. The result is ignored because the call also fails when the
  // folder already exists.
  CreateDirectoryA("screenshots", nullptr);
  for (size_t i = 0; i < dialog->OptionSets().size(); ++i) {
    dialog->Item("vstOptionSet").SelectNode(dialog->Node(i));
    SetForegroundWindow(dialog->Handle());
    // i counts the tree's nodes, while the page number comes from the option set; the wait and the
    // file name go by the page.
    const int page = dialog->OptionSets()[i].PageIndex;
    EXPECT_TRUE(PumpUntil([&] {
      return dialog->VisiblePage() == page && GetForegroundWindow() == dialog->Handle();
    }));
    PumpPending();  // the paints, before the screenshot
    EXPECT_TRUE(SaveScreenshot("screenshots\\Settings-" + std::to_string(page) + ".bmp"));
  }
}

// Each of the dialog's commands runs its own menu item, which writes the
// setting, and reads that item's check mark back.
TEST_F(SettingDialogWithLyricsWindow, EachCommandRunsItsOwnMenuItem) {
  using Cmd = TSettingCommand;
  // The rows run in order on one state. MultiLine expects 0 and follows LevelScroll's 3, so a
  // command that did nothing would be noticed. Both Winamp rows expect 1, and only colorId tells
  // them apart; a null colorId skips that check.
  const struct {
    Cmd command;
    int32_t TSetInfo::*field;
    int32_t value;
    const char* colorId;  // for the colour sources
  } rows[] = {
      {Cmd::DoubleLine, &TSetInfo::CurDspStyle, 1, nullptr},
      {Cmd::SingleLine, &TSetInfo::CurDspStyle, 2, nullptr},
      {Cmd::LevelScroll, &TSetInfo::CurDspStyle, 3, nullptr},
      {Cmd::MultiLine, &TSetInfo::CurDspStyle, 0, nullptr},
      {Cmd::BackTransparency, &TSetInfo::GcWTransparency, 1, nullptr},
      {Cmd::NoTransparency, &TSetInfo::GcWTransparency, 0, nullptr},
      {Cmd::Winamp2Color, &TSetInfo::UsePlayerMatchColor, 1, "winamp2defaultcolor"},
      {Cmd::Winamp5Color, &TSetInfo::UsePlayerMatchColor, 1, "winamp5defaultcolor"},
      {Cmd::SkinColor, &TSetInfo::UsePlayerMatchColor, 0, ""},
      {Cmd::Karaoka, &TSetInfo::GcWKaraoka, 1, nullptr},
      {Cmd::ShowTop, &TSetInfo::GcWShowTop, 1, nullptr},
  };
  // These two commands toggle, so they must start at 0 for the first run to give 1; the second
  // runs after the loop bring them back to 0.
  info->GcWKaraoka = info->GcWShowTop = 0;
  for (const auto& r : rows) {
    SettingCommands().Run(r.command);
    EXPECT_EQ(info->*r.field, r.value) << static_cast<int>(r.command);
    if (r.colorId) {
      EXPECT_EQ(info->ColorID, r.colorId);
    }
    EXPECT_TRUE(SettingCommands().IsChecked(r.command)) << static_cast<int>(r.command);
  }
  SettingCommands().Run(Cmd::Karaoka);
  EXPECT_EQ(info->GcWKaraoka, 0);
  EXPECT_FALSE(SettingCommands().IsChecked(Cmd::Karaoka));
  SettingCommands().Run(Cmd::ShowTop);
  EXPECT_EQ(info->GcWShowTop, 0);
}
