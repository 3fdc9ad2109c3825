/*
 * Drives the lyrics menu through a real form and checks the state fields, the items' marks and the
 * windows or messages that follow. Each test gets a fresh state object and form, runs commands by
 * a direct call to the dispatcher, by an item's own Click or by a key, then reads what the command
 * wrote into the state that LyricsInfo points to. The route matters: only Click passes through the
 * handlers that post to the settings dialog. A second fixture puts a plain window in that dialog's
 * place and repeats its tests with the window visible, hidden and absent, reading the posted
 * messages from the thread's queue.
 */
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/HostInterface.h"
#include "core/LrcParser.h"
#include "core/LyricsInfo.h"
#include "dialogs/DialogOpeners.h"
#include "forms/MessageBox.h"
#include "tools/testplayer/PluginHost.h"
#include "tools/testsupport/TempFolder.h"
#include "window/LyricsMain.h"
#include "window/LyricsWindowControl.h"
#include "window/TrackChange.h"

namespace {

// Not the opposite of Free: an item that is checked but still enabled, as the karaoke toggle is
// when on, is neither, so a half-done change of marks fails both.
bool Chosen(const TMenuItem* item) {
  return item->Checked && !item->Enabled;
}
bool Free(const TMenuItem* item) {
  return !item->Checked && item->Enabled;
}

// Cuts captions at 127 bytes; for a window without text, or a failed call, the buffer keeps its
// empty start value.
std::string CaptionOf(HWND hwnd) {
  char text[128] = "";
  GetWindowTextA(hwnd, text, sizeof text);
  return text;
}

// The fixture does not reset this count, so a test sets it to 0 before it installs the counter.
int messageBoxes = 0;
// Answers at once, so no modal box holds up the run.
int CountMessageBox(HWND, const std::string&, const std::string&, UINT) {
  ++messageBoxes;
  return IDOK;
}

// A lyrics window of this process on a fresh state object (a Windows Media
// Player host, so no watch thread), with two skins and two colour sets.
class MenuCommands : public testing::Test {
 protected:
  // The skin and colour files have to be there before the state and the form are made, because the
  // tests look for menu items built from them.
  void SetUp() override {
    folder.Write("Skins\\Blue\\Skin.ini", "[SkinInfo]\r\nName=Blue\r\n");
    folder.Write("Colors.xml",
                 "<?xml version=\"1.0\" encoding=\"GB2312\"?>"
                 "<colors><color id=\"ocean\" name=\"海洋\"/><color id=\"sun\" name=\"阳光\"/>"
                 "</colors>");
    LyricsInfo = nullptr;
    const std::string module = folder / "OrumaLyrics.dll";
    HostGetMainControl(nullptr, folder.Path().c_str(), module.c_str(), "10", 2);
    // The host call has to have set the global by now; the next line already writes through it.
    info = LyricsInfo;
    // Set before the form is made: the charset test expects the item for 1 to be marked from the
    // start.
    info->FontCharset = 1;
    info->HostLength = 60000;  // the lyrics' end mark comes after every line
    form = new TfrmOrumaLyrics();
    info->LyricsWnd = form->Handle();
  }
  // The message box hook outlives the fixture, so it is cleared here for the tests that follow.
  // Dialogs are closed while the form and the state still exist, and the form goes last.
  void TearDown() override {
    SetMessageBoxFunction(nullptr);
    CloseOpenDialogs();
    info->Quitting = true;
    CloseAndFreeLyricsWindow();
  }

  // Items built from files have no member of their own on the form, so they are found by Tag.
  // Gives the first match, or null when the submenu has none; callers assert on that before using
  // the item.
  TMenuItem* ItemWithTag(TMenuItem& submenu, int32_t tag) {
    for (size_t i = 0; i < submenu.Count(); ++i)
      if (submenu[i].Tag == tag) return &submenu[i];
    return nullptr;
  }
  // Goes past the item's OnClick and does not look at Enabled, so an item already in force can be
  // chosen again.
  void Choose(TMenuItem* item) { form->mnuMenuClick(*item); }
  // Sent, not posted: the command has run when this returns, and whatever it posted is already in
  // the queue.
  void Key(WORD key) { SendMessageA(form->Handle(), WM_KEYDOWN, key, 0); }

  // Destroyed only after TearDown, so the files are still there while the form is being closed.
  TTempFolder folder;
  // The same object as LyricsInfo, kept for short access; the fixture does not delete it.
  TLyricsInfo* info = nullptr;
  TfrmOrumaLyrics* form = nullptr;
};

}  // namespace

TEST_F(MenuCommands, EachDisplayStyleIsChosenAloneAndSetsItsNumber) {
  // In the order of the dispatcher's own array, so the index is the style number: Tag 5232300
  // gives (5232300 - 5232100) / 100 = 2, the single line.
  TMenuItem* styles[] = {form->mnuMultiLineLyrics, form->mnuDoubleLineLyrics,
                         form->mnuSingleLineLyrics, form->mnuLevelScrollLyrics};
  const int32_t order[] = {3, 1, 2, 0, 0};  // the last chooses the one in force again
  for (int32_t style : order) {
    Choose(styles[style]);
    EXPECT_EQ(info->CurDspStyle, style);
    for (int32_t other = 0; other < 4; ++other)
      EXPECT_EQ(Chosen(styles[other]), other == style) << style << " " << other;
  }
  form->ClearDisplayStyleChecks(1);  // any other flag leaves the marks
  EXPECT_TRUE(Chosen(styles[0]));
  // Clearing leaves no style marked while CurDspStyle keeps its number, so whoever clears the
  // marks must choose an item afterwards.
  form->ClearDisplayStyleChecks(0);
  for (TMenuItem* item : styles) EXPECT_TRUE(Free(item));
}

TEST_F(MenuCommands, KaraokeAndTransparencyToggleTheirSettings) {
  // The command derives the new value from the item's mark, not from the field, so the two must
  // start in step for the first choice to give 1.
  ASSERT_EQ(info->GcWKaraoka, 0);
  Choose(form->mnuKaraoka);
  EXPECT_EQ(info->GcWKaraoka, 1);
  EXPECT_TRUE(form->mnuKaraoka->Checked);
  Choose(form->mnuKaraoka);
  EXPECT_EQ(info->GcWKaraoka, 0);
  EXPECT_FALSE(form->mnuKaraoka->Checked);

  const struct {
    TMenuItem* item;
    int32_t transparency;
    TMenuItem* other;
  } choices[] = {{form->mnuBackTransparency, 1, form->mnuNoTransparency},
                 {form->mnuNoTransparency, 0, form->mnuBackTransparency}};
  for (const auto& c : choices) {
    // Lowered in each round, so that the raised flag seen below comes from this choice and not
    // from the one before.
    info->TransparencyChanged = false;
    Choose(c.item);
    EXPECT_EQ(info->GcWTransparency, c.transparency);
    EXPECT_TRUE(info->TransparencyChanged);
    EXPECT_TRUE(Chosen(c.item));
    EXPECT_TRUE(Free(c.other));
  }
  // The loop ended on the item for 0 with the flag raised. An item whose Tag matches no case must
  // leave both the 0 and the lowered flag alone.
  info->TransparencyChanged = false;
  Choose(form->mnuHalfTransparency);  // hidden and without a command
  EXPECT_EQ(info->GcWTransparency, 0);
  EXPECT_FALSE(info->TransparencyChanged);
}

TEST_F(MenuCommands, ACharsetItemSetsItsCharsetAndIsTheOnlyOneChosen) {
  TMenuItem* chinese = ItemWithTag(*form->mnuCharset, 5242101);
  TMenuItem* system = ItemWithTag(*form->mnuCharset, 5241101);
  ASSERT_NE(chinese, nullptr);
  ASSERT_TRUE(Chosen(system));  // FontCharset 1, the system's default
  info->FontChanged = false;
  Choose(chinese);
  // The number is the item's Hint read as decimal text; the Tag only has to fall in the charset
  // range.
  EXPECT_EQ(info->FontCharset, 134);
  EXPECT_TRUE(info->FontChanged);
  EXPECT_TRUE(Chosen(chinese));
  // The charset command frees the whole submenu before it marks the chosen item; here there are no
  // fixed items to spare, as there are for skins and colours.
  for (size_t i = 0; i < form->mnuCharset->Count(); ++i) {
    const TMenuItem* item = &(*form->mnuCharset)[i];
    EXPECT_TRUE(item == chinese || Free(item)) << i;
  }
}

TEST_F(MenuCommands, ColourItemsSetTheColourSourceAndRaiseTheColourFlag) {
  // Items from Colors.xml are numbered from 5252901 in the order of the file, so ocean is 5252901
  // and sun 5252902.
  TMenuItem* ocean = ItemWithTag(*form->mnuColor, 5252901);
  TMenuItem* sun = ItemWithTag(*form->mnuColor, 5252902);
  ASSERT_NE(sun, nullptr);
  // Each step starts from the marks the previous one left, so the table moves between built-in and
  // file sets. The last goes back to the skin's colours and must empty both the id and the name.
  const struct {
    TMenuItem* item;
    int32_t match;
    const char* id;
    const char* name;
  } steps[] = {
      {form->mnuWinamp2Color, 1, "winamp2defaultcolor", ""},
      {ocean, 1, "ocean", "海洋"},
      {form->mnuWinamp5Color, 1, "winamp5defaultcolor", ""},
      {sun, 1, "sun", "阳光"},
      {form->mnuSkinColor, 0, "", ""},
  };
  TMenuItem* all[] = {form->mnuSkinColor, form->mnuWinamp2Color, form->mnuWinamp5Color, ocean, sun};
  for (const auto& step : steps) {
    info->ColorsChanged = false;
    Choose(step.item);
    EXPECT_EQ(info->UsePlayerMatchColor, step.match) << step.id;
    EXPECT_EQ(info->ColorID, step.id);
    EXPECT_EQ(info->ColorName, step.name);
    // The colour commands only raise this flag, where the skin commands call ApplySkin themselves.
    EXPECT_TRUE(info->ColorsChanged) << step.id;
    for (TMenuItem* item : all) EXPECT_EQ(Chosen(item), item == step.item) << step.id;
  }
}

TEST_F(MenuCommands, SkinItemsSetTheSkinSource) {
  TMenuItem* blue = ItemWithTag(*form->mnuSkin, 5224901);
  ASSERT_NE(blue, nullptr);
  // A built-in skin is known by its name alone and has an empty path; a skin from the folder
  // carries the full path of its ini file, taken from the item's Hint.
  const struct {
    TMenuItem* item;
    int32_t usePlayerSkin;
    std::string path, name;
  } steps[] = {
      {form->mnuWinamp2Skin, 1, "", "winamp2default"},
      {blue, 1, folder / "Skins\\Blue\\Skin.ini", "Blue"},
      {form->mnuWinamp5Skin, 1, "", "winamp5default"},
      {form->mnuPlayerSkin, 0, "", ""},
  };
  TMenuItem* all[] = {form->mnuPlayerSkin, form->mnuWinamp2Skin, form->mnuWinamp5Skin, blue};
  for (const auto& step : steps) {
    Choose(step.item);
    EXPECT_EQ(info->UsePlayerSkin, step.usePlayerSkin) << step.name;
    EXPECT_EQ(info->SkinPath, step.path);
    EXPECT_EQ(info->SkinName, step.name);
    for (TMenuItem* item : all) EXPECT_EQ(Chosen(item), item == step.item) << step.name;
  }
  // The field runs opposite to the mark: checked is 0, unchecked is 1. The command reads only the
  // mark, so both are set here to begin as a matching pair.
  info->WinampCreateSkin = 0;
  form->mnuWinampCreateSkin->Checked = true;
  Choose(form->mnuWinampCreateSkin);
  EXPECT_EQ(info->WinampCreateSkin, 1);
  EXPECT_FALSE(form->mnuWinampCreateSkin->Checked);
  Choose(form->mnuWinampCreateSkin);
  EXPECT_EQ(info->WinampCreateSkin, 0);
  EXPECT_TRUE(form->mnuWinampCreateSkin->Checked);
}

TEST_F(MenuCommands, MiniStyleChosenTwiceOnlyRepairsTheEnabling) {
  ASSERT_EQ(info->GcWStyle, 0);
  Choose(form->mnuMiniStyle);
  EXPECT_EQ(info->GcWStyle, 1);
  EXPECT_TRUE(Chosen(form->mnuMiniStyle));
  EXPECT_TRUE(Free(form->mnuStandardStyle));
  form->mnuMiniStyle->Enabled = true;  // the enabling out of step
  form->mnuStandardStyle->Enabled = false;
  // The style is already 1, so SetWindowStyle returns early: it sets Enabled on both items and
  // neither touches Checked nor applies the skin again.
  Choose(form->mnuMiniStyle);
  EXPECT_EQ(info->GcWStyle, 1);
  EXPECT_TRUE(Chosen(form->mnuMiniStyle));
  EXPECT_TRUE(form->mnuStandardStyle->Enabled);
  Choose(form->mnuStandardStyle);
  EXPECT_EQ(info->GcWStyle, 0);
  EXPECT_TRUE(Chosen(form->mnuStandardStyle));
  EXPECT_TRUE(Free(form->mnuMiniStyle));
}

TEST_F(MenuCommands, OffsetItemsShiftByHalfASecondWithoutBound) {
  Choose(form->mnuDown);
  Choose(form->mnuDown);
  EXPECT_EQ(info->TimeOffset, 1000);
  // Three steps up from 1000 give 1000 - 1500 = -500: the shift passes through zero and may be
  // negative.
  Choose(form->mnuUp);
  Choose(form->mnuUp);
  Choose(form->mnuUp);
  EXPECT_EQ(info->TimeOffset, -500);
  info->TimeOffset = 2147483500;  // the integer's end holds
  // 2147483500 + 500 is 2147484000, beyond the 32-bit range. The sum is made in 64 bits and then
  // held at 2147483647 instead of wrapping to a negative shift.
  Choose(form->mnuDown);
  EXPECT_EQ(info->TimeOffset, 2147483647);
}

TEST_F(MenuCommands, AlwaysOnTopTogglesTheTopmostBand) {
  const HWND hwnd = form->Handle();
  Choose(form->mnuShowTop);
  EXPECT_EQ(info->GcWShowTop, 1);
  EXPECT_TRUE(form->mnuShowTop->Checked);
  // Asks the window itself, since the field and the mark would change even if SetWindowPos had
  // failed.
  EXPECT_TRUE(GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
  Choose(form->mnuShowTop);
  EXPECT_EQ(info->GcWShowTop, 0);
  EXPECT_FALSE(form->mnuShowTop->Checked);
  EXPECT_FALSE(GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(MenuCommands, SettingsItemsOpenTheDialogAtTheirPage) {
  // Pages 0, 4 and 10 each appear twice, because different submenus lead to the same page.
  const struct {
    TMenuItem* item;
    int page;
  } cases[] = {
      {form->mnuOptionSet, 0}, {form->N9, 4},  {form->N10, 1},  {form->N11, 10},
      {form->N12, 7},          {form->N13, 6}, {form->N41, 10}, {form->N46, 4},
      {form->mnuColorSet, 5},  {form->N31, 0},
  };
  for (const auto& c : cases) {
    Choose(c.item);
    EXPECT_EQ(SettingPageIndex, c.page) << c.item->Caption;
    ASSERT_TRUE(IsWindow(info->SettingWnd)) << c.item->Caption;
    EXPECT_EQ(CaptionOf(info->SettingWnd), "参数设置");
    // Closed in each round, because an open dialog would only be raised and the next item would
    // not make a new one. Closing must also clear the handle in the state.
    CloseOpenDialogs();
    EXPECT_EQ(info->SettingWnd, nullptr);
  }
}

TEST_F(MenuCommands, AnOpenDialogIsRaisedAndAGoneOneIsMadeAgain) {
  Choose(form->mnuOptionSet);
  const HWND settings = info->SettingWnd;
  // Minimised so that raising shows: the second choice must restore this same window, not make
  // another.
  ShowWindow(settings, SW_MINIMIZE);
  Choose(form->N12);
  EXPECT_EQ(info->SettingWnd, settings);
  EXPECT_FALSE(IsIconic(settings));
  EXPECT_EQ(SettingPageIndex, 7);  // written; the open dialog keeps its page

  const struct {
    TMenuItem* item;
    // A pointer to member lets one loop check four handle fields; it works on info because
    // TLyricsInfo has the members of TSetInfo.
    HWND TSetInfo::*field;
    const char* caption;
  } dialogs[] = {
      {form->mnuDownload, &TSetInfo::DownloadWnd, "下载歌词"},
      {form->N4, &TSetInfo::UploadWnd, "参数设置"},
      {form->N2, &TSetInfo::LinkWnd, "歌词关联"},
      {form->mnuFileInfo, &TSetInfo::FileInfoWnd, "文件信息"},
  };
  for (const auto& d : dialogs) {
    Choose(d.item);
    const HWND first = info->*d.field;
    ASSERT_TRUE(IsWindow(first)) << d.caption;
    EXPECT_EQ(CaptionOf(first), d.caption);
    Choose(d.item);
    EXPECT_EQ(info->*d.field, first) << d.caption;
    // Sent, so the window is destroyed and its field cleared by the time the checks below run.
    SendMessageA(first, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(info->*d.field, nullptr) << d.caption;
  }

  // A handle left behind by a window that is gone.
  const HWND gone =
      CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  DestroyWindow(gone);
  // The handle is not null but names no window, so a test against null alone would take the dialog
  // for open and make none.
  info->DownloadWnd = gone;
  Choose(form->mnuDownload);
  EXPECT_NE(info->DownloadWnd, gone);
  EXPECT_TRUE(IsWindow(info->DownloadWnd));
}

TEST_F(MenuCommands, SavingTheShiftWritesTheFileAndRunsTheLinesFromIt) {
  folder.Write("a.lrc", "[ti:x]\r\n[00:10.00]one\r\n[00:20.00]two\r\n");
  info->LyricsFile = folder / "a.lrc";
  info->LoadLyrics();
  info->TimeOffset = 1000;
  // The shift moves into the file as an Offset tag and the lines are read again: 10000 - 1000 =
  // 9000 and 20000 - 1000 = 19000. TimeOffset must then be 0, or the same second would count
  // twice.
  Choose(form->N21);
  EXPECT_EQ(folder.Read("a.lrc"), "[ti:x]\r\n[00:10.00]one\r\n[Offset:1000]\r\n[00:20.00]two\r\n");
  EXPECT_EQ(info->TimeOffset, 0);
  // The title line and a blank line, then the lines a second earlier.
  ASSERT_EQ(info->LyricsLines.size(), 5u);
  EXPECT_EQ(info->LyricsLines[2].Time, 9000);
  EXPECT_EQ(info->LyricsLines[3].Time, 19000);

  // SaveShift returns at a zero offset before it touches the file, so no second Offset tag
  // appears.
  Choose(form->N21);  // no shift: nothing written
  EXPECT_EQ(folder.Read("a.lrc"), "[ti:x]\r\n[00:10.00]one\r\n[Offset:1000]\r\n[00:20.00]two\r\n");
}

TEST_F(MenuCommands, AFailedSaveIsReportedOnceAndTheShiftStays) {
  const std::string original = "[00:10.00]one\r\n";
  folder.Write("a.lrc", original);
  info->LyricsFile = folder / "a.lrc";
  // A read-only file makes the write fail without any change to the code under test.
  SetFileAttributesA(info->LyricsFile.c_str(), FILE_ATTRIBUTE_READONLY);
  messageBoxes = 0;
  SetMessageBoxFunction(CountMessageBox);
  info->TimeOffset = 500;
  Choose(form->N21);
  // Lifted again before the checks, since Windows refuses to delete a read-only file and the
  // temporary folder has to be removed.
  SetFileAttributesA(info->LyricsFile.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(messageBoxes, 1);
  // The shift is kept after a failure, so it stays in force and can be saved again.
  EXPECT_EQ(info->TimeOffset, 500);
  EXPECT_EQ(folder.Read("a.lrc"), original);
}

TEST_F(MenuCommands, ReloadReadsTheFileAgainAfterAnOutsideEdit) {
  folder.Write("a.lrc", "[00:10.00]one\r\n");
  info->LyricsFile = folder / "a.lrc";
  info->LoadLyrics();
  info->AddTitleLines();
  folder.Write("a.lrc", "[00:10.00]one\r\n[00:20.00]two\r\n");
  Choose(form->N26);
  ASSERT_EQ(info->LyricsLines.size(),
            5u);  // the title line and a blank line in front, the end mark behind
  EXPECT_EQ(info->LyricsLines[2].Text, "one");
  EXPECT_EQ(info->LyricsLines[3].Text, "two");
  // The reload must replace the lines, not add to them: two title lines, two lyrics and the end
  // mark make 5 again.
  Choose(form->N26);
  EXPECT_EQ(info->LyricsLines.size(), 5u);

  DeleteFileA(info->LyricsFile.c_str());  // gone: only the title lines are left
  Choose(form->N26);
  // With no lyrics read there is no end mark either.
  EXPECT_EQ(info->LyricsLines.size(), 2u);
}

TEST_F(MenuCommands, TheTrayIconsDoubleClickBringsTheWindowBack) {
  // Hidden by a direct system call, not through the form, which is why both the window and the
  // form's own Visible are checked afterwards.
  ShowWindow(form->Handle(), SW_HIDE);
  ASSERT_TRUE(form->LyricsTrayIcon.OnDblClick);
  form->LyricsTrayIcon.OnDblClick();
  EXPECT_TRUE(IsWindowVisible(form->Handle()));
  EXPECT_TRUE(form->Visible());
  // Windows grants the foreground only under its own conditions, so this needs a desktop session
  // where the test process may take it.
  EXPECT_EQ(GetForegroundWindow(), form->Handle());
}

TEST_F(MenuCommands, AltF4RunsOneExitAndNoSecondClose) {
  ShowLyricsWindow(true);
  int closes = 0;
  auto close = form->OnClose;
  // Counts each close and still runs the form's real handler, which hides the window.
  form->OnClose = [&](TCloseAction& action) {
    ++closes;
    close(action);
  };
  // Bit 29 of the LParam says that Alt is held. If FormKeyDown left the key in place, the default
  // handling of Alt+F4 would post a close command, which the pumping below would deliver as a
  // second close.
  SendMessageA(form->Handle(), WM_SYSKEYDOWN, VK_F4, LPARAM(1) << 29);
  PumpMessages(200);  // a close the system posted would arrive here
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(info->ExitRequested);
  EXPECT_FALSE(IsWindowVisible(form->Handle()));
  // The counting handler refers to locals of this test, and TearDown closes the form after they
  // are gone, so the real handler must be back by then.
  form->OnClose = close;
}

// WM_LRC_SETTING to the settings dialog: only from an item's own handler, only
// to a visible dialog, and for colours only when the colour source changed.
namespace {

enum class TDialogState { Visible, Hidden, Absent };

// The window is made in all three states; for Absent only the field in the state is null.
class SettingNotice : public MenuCommands, public testing::WithParamInterface<TDialogState> {
 protected:
  void SetUp() override {
    MenuCommands::SetUp();
    // Belongs to this thread, so what is posted to it waits in this thread's queue, where the test
    // can take it out before any window procedure sees it.
    dialog = CreateWindowExA(0, "STATIC", "参数设置", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                             nullptr, nullptr);
    // Shown without activation, so the lyrics form is not disturbed.
    if (GetParam() == TDialogState::Visible) ShowWindow(dialog, SW_SHOWNOACTIVATE);
    info->SettingWnd = GetParam() == TDialogState::Absent ? nullptr : dialog;
  }
  void TearDown() override {
    // Cleared before the base TearDown, which closes open dialogs by way of the state and must not
    // find this plain window there.
    info->SettingWnd = nullptr;
    DestroyWindow(dialog);
    MenuCommands::TearDown();
  }
  // Every 1882 posted on this thread since the last call, as its LParams.
  std::vector<LPARAM> Posted() {
    std::vector<LPARAM> seen;
    MSG msg;
    // The filter takes this one message and leaves the others queued. The null window covers every
    // window of the thread, so a notice sent to the wrong one is found and fails the check below.
    // Removing them makes the next call start empty.
    while (PeekMessageA(&msg, nullptr, WM_LRC_SETTING, WM_LRC_SETTING, PM_REMOVE)) {
      EXPECT_EQ(msg.hwnd, dialog);
      EXPECT_EQ(msg.wParam, 0u);
      seen.push_back(msg.lParam);
    }
    return seen;
  }
  HWND dialog = nullptr;
};

}  // namespace

TEST_P(SettingNotice, IsPostedByTheHandlersOnlyToAVisibleDialog) {
  const bool visible = GetParam() == TDialogState::Visible;
  // The numbers are the ones the handlers pass on: 1 for on top, 2 for the display style, 3 for
  // karaoke, 4 for transparency and 5 for the colour source.
  const struct {
    TMenuItem* item;
    LPARAM what;
  } rows[] = {
      {form->mnuShowTop, 1},           {form->mnuDoubleLineLyrics, 2},
      {form->mnuSingleLineLyrics, 2},  {form->mnuLevelScrollLyrics, 2},
      {form->mnuMultiLineLyrics, 2},   {form->mnuKaraoka, 3},
      {form->mnuBackTransparency, 4},  {form->mnuNoTransparency, 4},
      {form->mnuWinamp2Color, 5},      {form->mnuSkinColor, 5},
      {form->mnuWinamp5Color, 5},      {ItemWithTag(*form->mnuColor, 5252902), 5},
  };
  for (const auto& row : rows) {
    ASSERT_NE(row.item, nullptr);
    // The colour items tell only of a change of colour source: start from the other one.
    TMenuItem* otherSource =
        row.item == form->mnuSkinColor ? form->mnuWinamp2Color : form->mnuSkinColor;
    if (row.what == 5) form->mnuMenuClick(*otherSource);
    row.item->Click();  // as the menu runs it
    EXPECT_EQ(Posted(), visible ? std::vector<LPARAM>{row.what} : std::vector<LPARAM>{})
        << row.item->Caption;
    // Back to the other source once more: otherwise the silence after the direct call could come
    // from an unchanged source and would prove nothing about the route.
    if (row.what == 5) form->mnuMenuClick(*otherSource);
    form->mnuMenuClick(*row.item);  // a direct call
    EXPECT_EQ(Posted(), std::vector<LPARAM>{}) << row.item->Caption;
  }
  // FormKeyDown finds the item and calls the dispatcher itself, past the item's handler, so even a
  // visible dialog hears nothing.
  for (WORD key : {WORD('T'), WORD('M'), WORD('G')}) {
    Key(key);
    EXPECT_EQ(Posted(), std::vector<LPARAM>{}) << key;
  }
}

TEST_P(SettingNotice, SaysNothingWhenOnlyTheColourSetChanges) {
  form->mnuWinamp2Color->Click();
  // The first click may change the source from skin to colour set and post a 5; it is thrown away
  // here so the loop starts from an empty queue.
  Posted();
  TMenuItem* ocean = ItemWithTag(*form->mnuColor, 5252901);
  for (TMenuItem* item : {form->mnuWinamp5Color, form->mnuWinamp2Color, ocean}) {
    item->Click();
    EXPECT_EQ(Posted(), std::vector<LPARAM>{}) << item->Caption;
  }
  // Shows that the clicks did run and that the silence was not due to commands without effect.
  EXPECT_EQ(info->ColorID, "ocean");
  // UsePlayerMatchColor goes from 1 to 0 here, a change of source, so the notice is due again.
  form->mnuSkinColor->Click();
  const bool visible = GetParam() == TDialogState::Visible;
  EXPECT_EQ(Posted(), visible ? std::vector<LPARAM>{5} : std::vector<LPARAM>{});
}

INSTANTIATE_TEST_SUITE_P(DialogVisibleHiddenOrAbsent, SettingNotice,
                         testing::Values(TDialogState::Visible, TDialogState::Hidden,
                                         TDialogState::Absent));
