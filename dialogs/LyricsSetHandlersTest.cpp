// The settings dialog's edits, common dialogs and lists, driven as a user
// would: characters into the edits, the focus moved on, answers scripted.
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/IniFiles.h"
#include "core/IniSections.h"
#include "dialogs/LyricsSet.h"
#include "dialogs/LyricsSetTestSupport.h"
#include "tools/testplayer/PluginHost.h"

namespace {

// The fixture base supplies what the tests share: info holds the settings that the dialog reads
// and writes, service hands out the queued answers and records message boxes, and commands stands
// for the lyrics window. Open(page) creates the dialog and C(name) finds a control in it.
class SettingHandlers : public testing::Test, public TSettingDialogFixture {};

// A negative height asks Windows for a character height in pixels, so -16 means 16 pixels.
// lstrcpynA cuts the name to LF_FACESIZE - 1 bytes and ends it with a null, and the braces leave
// the other fields zero.
LOGFONTA Face(const char* name, LONG height, bool bold, bool italic, BYTE charset) {
  LOGFONTA lf{};
  lstrcpynA(lf.lfFaceName, name, LF_FACESIZE);
  lf.lfHeight = height;
  lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = italic;
  lf.lfCharSet = charset;
  return lf;
}

// The colour a swatch paints at its centre, drawn into a bitmap of its own so
// that no other window on the screen can stand in front of it.
COLORREF SwatchCentre(HWND button) {
  RECT r{};
  GetClientRect(button, &r);
  HDC window = GetDC(button);
  HDC dc = CreateCompatibleDC(window);
  // The bitmap is made from the window's DC, not from dc: a new memory DC holds a monochrome
  // bitmap of one pixel, and one compatible with it would lose the colour.
  HBITMAP bitmap = CreateCompatibleBitmap(window, r.right, r.bottom);
  HGDIOBJ old = SelectObject(dc, bitmap);
  // WM_PRINTCLIENT makes the button draw its client area into the given DC, so the colour read
  // back is what its paint code produces rather than a stored property.
  SendMessageA(button, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  const COLORREF c = GetPixel(dc, r.right / 2, r.bottom / 2);
  // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(button, window);
  return c;
}

}  // namespace

TEST_F(SettingHandlers, TheDigitFilterKeepsLettersOutOfEveryNumberEdit) {
  info.GcWSpaceHeight = 3;
  ASSERT_NE(Open(5), nullptr);
  for (const char* name : {"txtLineSpace", "txtDownloadFailTimes", "txtProxyPort", "txtTransparency"}) {
    TDialogControl& edit = C(name);
    edit.SetText("");
    // Of these six characters only 1 and 2 may pass. \x16 is the character that Ctrl+V sends. The
    // space after it is itself a tested character and also ends the hex escape, which would
    // otherwise swallow the 2 and read \x162.
    Type(edit, "1a-\x16 2");
    EXPECT_EQ(edit.Text(), "12") << name;
    // Backspace arrives as a character too, so a filter that let through digits alone would leave
    // "12" here.
    Type(edit, "\b");
    EXPECT_EQ(edit.Text(), "1") << name;
  }
}

TEST_F(SettingHandlers, LeavingAnIntegerEditStoresItsNumber) {
  info.GcWSpaceHeight = 3;
  info.FailTautologyTimes = 4;
  ASSERT_NE(Open(5), nullptr);
  TDialogControl& space = C("txtLineSpace");
  EXPECT_EQ(space.Text(), "3");
  // SetText changes only the edit. The number is parsed and stored when the focus moves on, which
  // Leave brings about.
  space.SetText("12");
  EXPECT_EQ(info.GcWSpaceHeight, 3);  // not before leaving
  Leave(space);
  EXPECT_EQ(info.GcWSpaceHeight, 12);

  // An empty edit counts as zero, and the 0 is written into the edit as well as into the setting.
  space.SetText("");
  Leave(space);
  EXPECT_EQ(space.Text(), "0");
  EXPECT_EQ(info.GcWSpaceHeight, 0);

  TDialogControl& fails = C("txtDownloadFailTimes");
  EXPECT_EQ(fails.Text(), "4");
  // The largest value of a 32-bit signed integer is still accepted, with no message box. One more
  // would overflow.
  fails.SetText("2147483647");
  Leave(fails);
  EXPECT_EQ(info.FailTautologyTimes, 2147483647);
  EXPECT_TRUE(service.Boxes.empty());
}

namespace {

// The text put on the clipboard and pasted into the edit, past its key filter.
bool Paste(TDialogControl& edit, const std::string& text) {
  // The edit's window opens the clipboard, and EmptyClipboard then makes it the owner, which
  // SetClipboardData needs in order to succeed.
  if (!OpenClipboard(edit.Handle())) return false;
  EmptyClipboard();
  // SetClipboardData wants movable memory, and CF_TEXT ends at a null byte, hence the extra byte.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  if (!memory) {
    CloseClipboard();
    return false;
  }
  memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
  GlobalUnlock(memory);
  const bool put = SetClipboardData(CF_TEXT, memory) != nullptr;
  // After a successful call the system owns the memory and it must not be freed here. Only a
  // refused block still belongs to this function.
  if (!put) GlobalFree(memory);
  // The clipboard must be closed before WM_PASTE, because the edit opens it for itself when it
  // handles that message.
  CloseClipboard();
  if (!put) return false;
  // Selecting from 0 to -1 marks the whole text, so the paste replaces the old number instead of
  // being inserted into it.
  SendMessageA(edit.Handle(), EM_SETSEL, 0, -1);
  SendMessageA(edit.Handle(), WM_PASTE, 0, 0);
  return true;
}

}  // namespace

TEST_F(SettingHandlers, APastedSignedNumberIsStored) {
  info.GcWSpaceHeight = 3;
  info.FailTautologyTimes = 4;
  ASSERT_NE(Open(5), nullptr);
  TDialogControl& space = C("txtLineSpace");
  // The key filter drops a typed minus sign, so pasting is the way a negative number gets into the
  // edit here. The check that follows proves the sign arrived before Leave parses it.
  ASSERT_TRUE(Paste(space, "-5"));
  ASSERT_EQ(space.Text(), "-5");
  Leave(space);
  EXPECT_EQ(info.GcWSpaceHeight, -5);
  EXPECT_EQ(space.Text(), "-5");

  TDialogControl& fails = C("txtDownloadFailTimes");
  // The smallest 32-bit value has no positive counterpart. Code that read the digits first and
  // negated them afterwards would overflow on it.
  ASSERT_TRUE(Paste(fails, "-2147483648"));
  Leave(fails);
  EXPECT_EQ(info.FailTautologyTimes, INT32_MIN);
  EXPECT_TRUE(service.Boxes.empty());
}

TEST_F(SettingHandlers, AnOverflowingNumberShowsAMessageAndKeepsTheOldValue) {
  info.GcWSpaceHeight = 3;
  ASSERT_NE(Open(5), nullptr);
  TDialogControl& space = C("txtLineSpace");
  // 9999999999 is above 2147483647, so the conversion fails. The setting stays 3, while the edit
  // keeps the rejected text and the single message box quotes it.
  space.SetText("9999999999");
  Leave(space);
  EXPECT_EQ(info.GcWSpaceHeight, 3);
  EXPECT_EQ(space.Text(), "9999999999");
  ASSERT_EQ(service.Boxes.size(), 1u);
  EXPECT_NE(service.Boxes[0].Text.find("9999999999"), std::string::npos);
  EXPECT_EQ(service.Boxes[0].Caption, "参数设置");
}

TEST_F(SettingHandlers, ProxyEditsWriteAtOnceAndThePortOnlyInRange) {
  info.UseProxy = 0;
  info.ProxyPort = "8080";
  info.ProxyPassword = "s3cret";
  ASSERT_NE(Open(), nullptr);
  // With UseProxy at 0 the whole proxy group is disabled, labels included. Checking rbnUseProxy
  // below enables it without reopening the dialog.
  for (const char* name : {"gbProxy", "lblProxyHost", "txtProxyHost", "lblProxyPort", "txtProxyPort",
                           "lblProxyUser", "txtProxyUser", "lblProxyPassword", "txtProxyPassword"})
    EXPECT_FALSE(C(name).Enabled()) << name;
  C("rbnUseProxy").SetChecked(true);
  EXPECT_EQ(info.UseProxy, 1);
  EXPECT_TRUE(C("txtProxyPassword").Enabled());
  EXPECT_TRUE(GetWindowLongA(C("txtProxyPassword").Handle(), GWL_STYLE) & ES_PASSWORD);

  // No Leave follows these calls: host, user and password reach the settings with the change of
  // text itself, unlike the integer edits.
  C("txtProxyHost").SetText("proxy.example");
  C("txtProxyUser").SetText("me");
  C("txtProxyPassword").SetText("n3w");
  EXPECT_EQ(info.ProxyHost, "proxy.example");
  EXPECT_EQ(info.ProxyUser, "me");
  EXPECT_EQ(info.ProxyPassword, "n3w");

  TDialogControl& port = C("txtProxyPort");
  // 0 and 65536 lie just outside the range 1 to 65535. Since the port is also written on each
  // change, a refused text has to leave the last good one, 8080, in the settings.
  for (const char* bad : {"0", "65536", "99999"}) {
    port.SetText(bad);
    EXPECT_EQ(info.ProxyPort, "8080") << bad;
  }
  // The edit still shows the last bad text, 99999. Leaving it brings one message box and puts the
  // stored 8080 back.
  Leave(port);
  ASSERT_EQ(service.Boxes.size(), 1u);
  // The message must not reveal the password that was entered above.
  EXPECT_EQ(service.Boxes[0].Text.find("n3w"), std::string::npos);
  EXPECT_EQ(port.Text(), "8080");
  port.SetText("3128");
  EXPECT_EQ(info.ProxyPort, "3128");
  // An empty port is stored as an empty string and does not count as out of range.
  port.SetText("");
  EXPECT_EQ(info.ProxyPort, "");
  C("rbnNoProxy").SetChecked(true);
  EXPECT_FALSE(C("txtProxyHost").Enabled());
  EXPECT_EQ(info.UseProxy, 0);
}

TEST_F(SettingHandlers, TheFontDialogSetsThePaintersFontAndTheSettings) {
  commands.HasFont = true;
  commands.Font.Name = "宋体";
  commands.Font.Charset = 134;
  commands.Font.SetSize(9);
  ASSERT_NE(Open(5), nullptr);

  // This font is 16 pixels high. At 96 dots per inch that is 16 * 72 / 96 = 12 points, the
  // FontSize expected below, while the painter's font keeps the height -16.
  service.Fonts.push_back(TScriptedDialogService::TFontAnswer{Face("黑体", -16, true, true, 134), 0});
  SendMessageA(C("btnSelectFont").Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(service.CommonDialogs, 1);
  // One entry means the font dialog was asked for once, and false that it was opened without its
  // effects.
  EXPECT_EQ(service.FontEffects, std::vector<bool>{false});
  EXPECT_EQ(info.FontNM, "黑体");
  EXPECT_EQ(info.FontCharset, 134);
  EXPECT_EQ(info.FontSize, 12);
  EXPECT_EQ(info.FontBold, 1);
  EXPECT_EQ(info.FontItalic, 1);
  EXPECT_TRUE(info.FontChanged);
  EXPECT_EQ(commands.Font.Name, "黑体");
  EXPECT_EQ(commands.Font.Height, -16);

  // Cancelled: the settings are those of the font the painter already had.
  info.FontChanged = false;
  service.Fonts.push_back(std::nullopt);
  SendMessageA(C("btnSelectFont").Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(service.CommonDialogs, 2);
  EXPECT_EQ(info.FontNM, "黑体");
  EXPECT_EQ(info.FontSize, 12);
  // The flag was cleared before this second run, so it can only have been set by the cancelled
  // dialog.
  EXPECT_TRUE(info.FontChanged);
}

// Without the painter's font the dialog starts from the font settings; a
// cancel then gives them back as they were.
TEST_F(SettingHandlers, TheFontDialogStartsFromTheSettingsWithoutThePaintersFont) {
  // The four pairs cover both flags on their own, together and off, so that a mix-up of bold and
  // italic shows in the first two.
  const struct {
    int32_t bold, italic;
  } cases[] = {{0, 1}, {1, 0}, {1, 1}, {0, 0}};
  for (const auto& c : cases) {
    // Each round ends with HasFont true, as asserted below, so it has to be cleared again or the
    // next round would start from the painter's font.
    commands.HasFont = false;
    info.FontNM = "黑体";
    // 136 differs from the 134 that the defaults button sets, so a charset replaced by the default
    // would be noticed.
    info.FontCharset = 136;
    info.FontSize = 12;
    info.FontBold = c.bold;
    info.FontItalic = c.italic;
    ASSERT_NE(Open(5), nullptr);
    service.Fonts.push_back(std::nullopt);
    SendMessageA(C("btnSelectFont").Handle(), BM_CLICK, 0, 0);
    SCOPED_TRACE(testing::Message() << "bold " << c.bold << " italic " << c.italic);
    EXPECT_EQ(info.FontNM, "黑体");
    EXPECT_EQ(info.FontCharset, 136);
    EXPECT_EQ(info.FontSize, 12);
    EXPECT_EQ(info.FontBold, c.bold);
    EXPECT_EQ(info.FontItalic, c.italic);
    // Even a cancelled dialog leaves the painter with a font, the one built from the settings.
    ASSERT_TRUE(commands.HasFont);
    EXPECT_EQ(commands.Font.Name, "黑体");
    EXPECT_EQ(commands.Font.Bold, c.bold == 1);
    EXPECT_EQ(commands.Font.Italic, c.italic == 1);
    Close();
  }
}

TEST_F(SettingHandlers, TheColourDialogSetsTheSwatchAndItsColourOnlyWhenConfirmed) {
  info.SelectColor = 0x00FFFFFF;
  // A COLORREF is laid out as 0x00BBGGRR, so 0x0000D800 is a green of 0xD8 with no red or blue.
  info.ForeColor = 0x0000D800;
  info.BackColor = 0;
  info.CurBackColor = 16712447;  // the transparent key stands in for the background
  ASSERT_NE(Open(5), nullptr);
  EXPECT_EQ(C("btnLightColor").Color(), 0x00FFFFFFu);
  EXPECT_EQ(C("btnLowColor").Color(), 0x0000D800u);
  // The swatch shows BackColor, here 0, and not CurBackColor, which holds a different value.
  EXPECT_EQ(C("btnBackground").Color(), 0u);

  service.Colors.push_back(0x00123456);
  SendMessageA(C("btnLowColor").Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(info.ForeColor, 0x00123456u);
  EXPECT_EQ(C("btnLowColor").Color(), 0x00123456u);
  EXPECT_TRUE(info.FontChanged);

  info.FontChanged = false;
  service.Colors.push_back(std::nullopt);
  SendMessageA(C("btnLightColor").Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(info.SelectColor, 0x00FFFFFFu);
  EXPECT_EQ(C("btnLightColor").Color(), 0x00FFFFFFu);
  EXPECT_TRUE(info.FontChanged);  // the window applies its font again all the same
  EXPECT_EQ(service.CommonDialogs, 2);
}

TEST_F(SettingHandlers, ANewBackgroundUnderBackgroundTransparencyRenewsTheKeyColour) {
  info.GcWTransparency = 1;
  ASSERT_NE(Open(5), nullptr);
  // The flag is cleared after opening, so a true below comes from the click and not from filling
  // the dialog.
  info.TransparencyChanged = false;
  service.Colors.push_back(0x00302010);
  SendMessageA(C("btnBackground").Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(info.BackColor, 0x00302010u);
  EXPECT_EQ(info.CurBackColor, 0x00302010u);
  EXPECT_TRUE(info.TransparencyChanged);

  // With transparency off the background can still be chosen, but the window has no key colour to
  // apply again, so the flag stays false.
  info.GcWTransparency = 0;
  info.TransparencyChanged = false;
  service.Colors.push_back(0x00000080);
  SendMessageA(C("btnBackground").Handle(), BM_CLICK, 0, 0);
  EXPECT_FALSE(info.TransparencyChanged);
}

TEST_F(SettingHandlers, TheDefaultsButtonSetsTheDefaultsAndShowsThem) {
  // 9 and this colour both differ from the defaults, so the checks below fail if the button leaves
  // either untouched.
  info.GcWSpaceHeight = 9;
  info.ForeColor = 0x00112233;
  ASSERT_NE(Open(5), nullptr);
  TDialogControl& space = C("txtLineSpace");
  space.SetFocus();
  SendMessageA(C("btnDefaultFontAndColor").Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(info.GcWSpaceHeight, 5);
  EXPECT_EQ(info.FontCharset, 134);
  EXPECT_EQ(info.FontSize, 9);
  EXPECT_EQ(info.FontBold, 0);
  EXPECT_EQ(info.FontItalic, 0);
  EXPECT_EQ(info.FontNM, "宋体");
  EXPECT_EQ(info.ForeColor, 0x0000D800u);
  EXPECT_EQ(info.BackColor, 0u);
  EXPECT_EQ(info.CurBackColor, 0u);
  EXPECT_EQ(info.SelectColor, 0x00FFFFFFu);
  EXPECT_TRUE(info.FontChanged);
  EXPECT_EQ(space.Text(), "5");
  EXPECT_EQ(C("btnLowColor").Color(), 0x0000D800u);
  // Leaving the edit stores its text. Because the button also rewrote that text to 5, the old 9
  // does not come back.
  Leave(space);
  EXPECT_EQ(info.GcWSpaceHeight, 5);
}

TEST_F(SettingHandlers, EachSwatchPaintsItsOwnColourAtOpeningAndAfterTheDefaults) {
  // The three colours differ from each other, so a swatch that painted its neighbour's colour
  // would be caught.
  info.SelectColor = 0x00102030;
  info.ForeColor = 0x00405060;
  info.BackColor = 0x00708090;
  info.CurBackColor = 0x00708090;
  ASSERT_NE(Open(5), nullptr);
  const struct {
    const char* swatch;
    COLORREF opened, defaults;
  } cases[] = {
      {"btnLightColor", 0x00102030, 0x00FFFFFF},
      {"btnLowColor", 0x00405060, 0x0000D800},
      {"btnBackground", 0x00708090, 0x00000000},
  };
  // The pixel is compared, not only the Color property: a property could be right while the button
  // on screen still shows the old colour.
  for (const auto& c : cases) EXPECT_EQ(SwatchCentre(C(c.swatch).Handle()), c.opened) << c.swatch;
  SendMessageA(C("btnDefaultFontAndColor").Handle(), BM_CLICK, 0, 0);
  for (const auto& c : cases) {
    EXPECT_EQ(SwatchCentre(C(c.swatch).Handle()), c.defaults) << c.swatch;
    EXPECT_EQ(C(c.swatch).Color(), c.defaults) << c.swatch;
  }
}

TEST_F(SettingHandlers, TheSaveFolderButtonTakesAnExistingFolderWithItsBackslash) {
  info.ChiefLrcSavePath = folder / "download\\";
  CreateDirectoryA(info.ChiefLrcSavePath.c_str(), nullptr);
  CreateDirectoryA((folder / "歌词").c_str(), nullptr);
  ASSERT_NE(Open(6), nullptr);
  TDialogControl& button = C("btnLyricsSavePath");
  EXPECT_EQ(button.Text(), info.ChiefLrcSavePath);
  // The answers are used in order: a cancel, a folder that does not exist, an empty string and at
  // last an existing folder. The first three must leave the path alone.
  service.Folders = {std::nullopt, folder / "gone", std::string(), folder / "歌词"};
  for (int i = 0; i < 3; ++i) {
    SendMessageA(button.Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(info.ChiefLrcSavePath, folder / "download\\") << i;
  }
  SendMessageA(button.Handle(), BM_CLICK, 0, 0);
  // The answer has no trailing backslash. The dialog adds it before storing the path and showing
  // it on the button.
  EXPECT_EQ(info.ChiefLrcSavePath, folder / "歌词\\");
  EXPECT_EQ(button.Text(), folder / "歌词\\");
}

TEST_F(SettingHandlers, TheSearchFolderListFollowsSearchListAndWritesEveryChange) {
  folder.Write("Lyrics\\Sub\\x.txt", "");
  folder.Write("More\\x.txt", "");
  folder.Write("New\\x.txt", "");
  // The letter before each path tells whether its row is ticked: S for ticked, N for not. The /
  // operator binds tighter than +, so each path is joined to the test folder before the text is
  // put together.
  folder.Write("SetInfo\\OrumaLyrics.ini", "[SearchList]\r\nSearchPath1=S" + folder / "Lyrics" +
                                               "\r\nSearchPath2=N" + folder / "Gone" +
                                               "\r\nSearchPath3=N" + folder / "More" + "\r\n");
  ASSERT_NE(Open(7), nullptr);
  TDialogControl& list = C("clbSearchPath");
  // Gone does not exist and gets no row, so row 1 belongs to SearchPath3. Row numbers and key
  // numbers must not be taken for each other.
  ASSERT_EQ(list.RowCount(), 2);
  EXPECT_EQ(list.RowText(0, 0), folder / "Lyrics");
  EXPECT_TRUE(list.RowChecked(0));
  EXPECT_FALSE(list.RowChecked(1));
  EXPECT_EQ(list.SelectedRow(), 0);
  auto value = [&](const char* key) {
    return IniReadString(info.MainIniFile, "SearchList", key, "");
  };

  // The user ticks the second row: it is now searched with its sub-folders.
  ListView_SetCheckState(list.Handle(), 1, TRUE);
  EXPECT_EQ(value("SearchPath3"), "S" + folder / "More");
  ListView_SetCheckState(list.Handle(), 0, FALSE);
  EXPECT_EQ(value("SearchPath1"), "N" + folder / "Lyrics");

  // A folder that differs only in case adds nothing; a new one an unchecked row.
  service.Folders = {folder / "MORE", folder / "New"};
  SendMessageA(C("btnAddSearchPath").Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(list.RowCount(), 2);
  SendMessageA(C("btnAddSearchPath").Handle(), BM_CLICK, 0, 0);
  ASSERT_EQ(list.RowCount(), 3);
  EXPECT_EQ(list.RowText(2, 0), folder / "New");
  EXPECT_FALSE(list.RowChecked(2));
  // Four keys: the three from the file, with Gone still among them, and one for New. The refused
  // MORE added none.
  EXPECT_EQ(IniSectionKeys(info.MainIniFile, "SearchList").size(), 4u);

  // Deleting the selected row removes its entry and stops its search at once.
  list.SelectRow(0);
  SendMessageA(C("btnDelSearchPath").Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(list.RowCount(), 2);
  EXPECT_EQ(value("SearchPath1"), "");
  // The list in memory keeps its folders with a trailing backslash, so the comparison needs one
  // too.
  EXPECT_EQ(std::count(info.SearchFolders.begin(), info.SearchFolders.end(), folder / "Lyrics\\"), 0);
  EXPECT_EQ(value("SearchPath2"), "N" + folder / "Gone");  // the missing one stays
  // With no row selected the delete button does nothing.
  list.SelectRow(-1);
  SendMessageA(C("btnDelSearchPath").Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(list.RowCount(), 2);
}

TEST_F(SettingHandlers, TheAssociationPageListsEachSongWithItsFirstLink) {
  // Section a has its link under fl2 while lk1 comes earlier, and a.lrc is the one shown. Section
  // b names no song and gets no row. Section c has its link before MusicFile, so the order of the
  // keys must not matter.
  folder.Write("Link.db",
               "[a]\r\nMusicFile=C:\\a.mp3\r\nlk1=x.lrc\r\nfl2=a.lrc\r\n"
               "[b]\r\nul1=y.lrc\r\n"
               "[c]\r\nfl1=c.lrc\r\nMusicFile=C:\\c.mp3\r\n");
  ASSERT_NE(Open(1), nullptr);
  TDialogControl& list = C("vstLyricsLink");
  ASSERT_EQ(list.RowCount(), 2);
  EXPECT_EQ(list.RowText(0, 0), "C:\\a.mp3");
  EXPECT_EQ(list.RowText(0, 1), "a.lrc");
  EXPECT_EQ(list.RowText(1, 0), "C:\\c.mp3");
  EXPECT_EQ(list.RowText(1, 1), "c.lrc");
  const struct {
    const char* text;
    int width, format;
  } columns[] = {{"音乐文件目录", 200, LVCFMT_LEFT}, {"第一关联歌词文件", 200, LVCFMT_CENTER}};
  for (int i = 0; i < 2; ++i) {
    char text[64] = "";
    LVCOLUMNA column{};
    // The mask selects the fields that the list fills in. The text also needs a buffer and its
    // size, or nothing can be copied back.
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    column.pszText = text;
    column.cchTextMax = sizeof text;
    ASSERT_TRUE(SendMessageA(list.Handle(), LVM_GETCOLUMNA, i, reinterpret_cast<LPARAM>(&column)));
    EXPECT_STREQ(text, columns[i].text);
    EXPECT_EQ(column.cx, columns[i].width);
    // fmt can carry other bits besides the alignment, so only the alignment part is compared.
    EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, columns[i].format);
  }
}

TEST_F(SettingHandlers, TheSkinsListShowsTheInstalledSkinsByName) {
  folder.Write("Skins\\Blue\\Skin.ini",
               "[SkinInfo]\r\nName=  Blue Sky \r\nDesigner= Ann \r\nExplain=Calm\r\n");
  // This name is a marker that the list shows as "Winamp5 Default". Blank has a name of spaces
  // only and NoIni has no Skin.ini, so neither gets a row.
  folder.Write("Skins\\W5\\Skin.ini", "[SkinInfo]\r\nName=WINAMP5DEFAULT\r\n");
  folder.Write("Skins\\Blank\\Skin.ini", "[SkinInfo]\r\nName=   \r\n");
  folder.Write("Skins\\NoIni\\skin.bmp", "");
  ASSERT_NE(Open(10), nullptr);
  TDialogControl& list = C("lstSkinList");
  std::vector<std::string> rows;
  for (int i = 0; i < list.ItemCount(); ++i) rows.push_back(list.ItemText(i));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], "默认外观");
  // Only the built-in look has a fixed place, the first. The others are sorted here so that the
  // test does not depend on the order in which the folders are found.
  std::sort(rows.begin() + 1, rows.end());
  EXPECT_EQ(rows[1], "Blue Sky");
  EXPECT_EQ(rows[2], "Winamp5 Default");
  EXPECT_EQ(list.ItemIndex(), 0);
  // Two infos stand against three rows: the built-in look has a row but no TSkinInfo, so a row
  // number is not an index into this list.
  ASSERT_EQ(dialog_->SkinInfos().size(), 2u);
  const auto& skins = dialog_->SkinInfos();
  const auto blue = std::find_if(skins.begin(), skins.end(),
                                 [](const TSkinInfo& s) { return s.Designer == "Ann"; });
  ASSERT_NE(blue, skins.end());
  EXPECT_EQ(blue->Explain, "Calm");
  EXPECT_EQ(blue->IniFile, folder / "Skins\\Blue\\Skin.ini");
}

TEST_F(SettingHandlers, TheAboutPageNamesThisProductAndItsAddresses) {
  ASSERT_NE(Open(0), nullptr);
  const std::string about = C("memPlugInfo").Text();
  // rfind with position 0 can match only at the start, so this checks that the text begins with
  // the product line.
  EXPECT_EQ(about.rfind("Oruma歌词秀 (Oruma Lyrics)\r\n", 0), 0u);
  EXPECT_EQ(std::count(about.begin(), about.end(), '\n'), 10);
  EXPECT_EQ(C("lblPlugVersion").Text(), "1.00");
  EXPECT_EQ(C("lblInternet").Text(), "http://www.oruma.example/");
  EXPECT_EQ(C("lblEmail").Text(), "support@oruma.example");
}

TEST_F(SettingHandlers, TheExitButtonClosesTheDialog) {
  ASSERT_NE(Open(0), nullptr);
  SendMessageA(C("btnExitSet").Handle(), BM_CLICK, 0, 0);
  // Messages are pumped until the handle is cleared, so the window may go away after the click has
  // returned.
  PumpUntil([&] { return !info.SettingWnd; });
  EXPECT_EQ(info.SettingWnd, nullptr);
}
