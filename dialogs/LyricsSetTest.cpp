/*
 * Checks how the settings dialog opens, shows its pages and keeps its controls in step with
 * TSetInfo. Most tests set fields of info, open the dialog, compare what the controls show, then
 * change a control and look at the field or at the commands recorded by the fixture. The order
 * matters, because the controls are filled when the dialog opens and later changes to info reach
 * them only through WM_LRC_SETTING. Filling must have no effects of its own: it neither writes a
 * field back nor runs a command. Tables of cases hold the meaning of each stored number, including
 * those outside the usual range.
 */
#include "dialogs/LyricsSet.h"

#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialogs/LyricsSetBindings.h"
#include "dialogs/LyricsSetTestSupport.h"
#include "tools/testplayer/FakePlayer.h"
#include "tools/testplayer/PluginHost.h"
#include "window/TrackChange.h"

namespace {

class SettingDialog : public testing::Test, public TSettingDialogFixture {};

// VisibleBoxes walks this whole list, so a page box left out here could stay visible without a
// test noticing.
constexpr const char* kPageBoxes[] = {
    "gbAbout",      "gbStandardSet",    "gbNetSet",       "gbOption",
    "gbLyricsShowSet", "gbFontAndColor", "gbLyricsDownload", "gbLyricsSearch",
    "gbDiskSearch", "gbLyricsLink",     "gbSkin",         "gbControl"};

std::vector<std::string> VisibleBoxes(TfrmSetting& d) {
  std::vector<std::string> out;
  for (const char* name : kPageBoxes)
    if (d.Item(name).Visible()) out.push_back(name);
  return out;
}

// TVM_GETITEMSTATE returns the state bits of the node, and the mask leaves the expanded bit alone,
// which then turns into the bool.
bool Expanded(TDialogControl& tree, HTREEITEM node) {
  return SendMessageA(tree.Handle(), TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(node),
                      TVIS_EXPANDED) & TVIS_EXPANDED;
}

}  // namespace

TEST_F(SettingDialog, OpensAsOneCaptionedDialogWithTheNineNodes) {
  TfrmSetting* d = Open(1);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(info.SettingWnd, d->Handle());
  char caption[64] = "";
  GetWindowTextA(d->Handle(), caption, sizeof caption);
  EXPECT_STREQ(caption, "参数设置");
  EXPECT_EQ(d->ClientWidth(), 640);
  EXPECT_EQ(d->ClientHeight(), 480);
  EXPECT_TRUE(d->Ready);

  TDialogControl& tree = C("vstOptionSet");
  HWND t = tree.Handle();
  // Nine nodes are the eight at the top level and the single child below the display node.
  EXPECT_EQ(SendMessageA(t, TVM_GETCOUNT, 0, 0), 9);
  std::vector<std::string> top;
  // The walk follows siblings from the root and never goes down, so the child page is missing from
  // top and is looked up separately.
  for (HTREEITEM n = TreeView_GetRoot(t); n; n = TreeView_GetNextSibling(t, n))
    top.push_back(tree.NodeText(n));
  EXPECT_EQ(top, (std::vector<std::string>{"关于本插件", "基本设置", "网络设置", "选项", "歌词显示",
                                           "歌词下载", "歌词搜索", "外观"}));
  // Node takes the position in the list of pages. Position 4 is the display page, which holds the
  // font page as its only child and starts expanded.
  HTREEITEM display = d->Node(4);
  HTREEITEM child = TreeView_GetChild(t, display);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(tree.NodeText(child), "字体及配色");
  EXPECT_EQ(TreeView_GetNextSibling(t, child), nullptr);
  EXPECT_TRUE(Expanded(tree, display));
  EXPECT_EQ(SendMessageA(t, TVM_GETINDENT, 0, 0), 19);
  // The user must not be able to rename a page, and the selected page stays marked while the focus
  // is in another control.
  EXPECT_FALSE(GetWindowLongA(t, GWL_STYLE) & TVS_EDITLABELS);
  EXPECT_TRUE(GetWindowLongA(t, GWL_STYLE) & TVS_SHOWSELALWAYS);
  EXPECT_TRUE(C("gbLinkURL").Visible());
}

TEST_F(SettingDialog, OpensAtThePageTheMenuAskedFor) {
  const struct {
    // The page number is not the position of a node: the skin page is 10 although it is the ninth
    // node, and 8 has no node at all.
    int page;
    const char* node;    // selected node's text, null: none
    const char* box;     // the only visible page, null: none
  } cases[] = {
      {0, "关于本插件", "gbAbout"},       {1, "基本设置", "gbStandardSet"},
      {4, "歌词显示", "gbLyricsShowSet"}, {5, "字体及配色", "gbFontAndColor"},
      {6, "歌词下载", "gbLyricsDownload"}, {7, "歌词搜索", "gbLyricsSearch"},
      {10, "外观", "gbSkin"},              {8, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    // A page without a node is looked at as created: once shown, the tree
    // control itself selects its first node when it gets the focus.
    TfrmSetting* d = c.node ? Open(c.page) : OpenHidden(c.page);
    ASSERT_NE(d, nullptr) << c.page;
    TDialogControl& tree = C("vstOptionSet");
    HTREEITEM selected = tree.SelectedNode();
    if (c.node) {
      ASSERT_NE(selected, nullptr) << c.page;
      EXPECT_EQ(tree.NodeText(selected), c.node) << c.page;
      EXPECT_EQ(VisibleBoxes(*d), std::vector<std::string>{c.box}) << c.page;
      EXPECT_EQ(d->VisiblePage(), c.page);
    } else {
      EXPECT_EQ(selected, nullptr) << c.page;
      EXPECT_EQ(VisibleBoxes(*d), std::vector<std::string>{}) << c.page;
      // -1 says that no page is shown. It goes with an empty selection and with all boxes hidden.
      EXPECT_EQ(d->VisiblePage(), -1);
    }
    EXPECT_TRUE(Expanded(tree, d->Node(4))) << c.page;
  }
}

// The page tree has the keyboard from the start: the arrow keys walk the pages.
TEST_F(SettingDialog, OpensWithTheKeyboardOnThePageTree) {
  TfrmSetting* d = Open(4);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(GetFocus(), C("vstOptionSet").Handle());
  // The display node is expanded, so the next visible node below it is its child. One press of the
  // down key therefore leads from page 4 to page 5.
  SendMessageA(GetFocus(), WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(d->VisiblePage(), 5);  // "字体及配色", below "歌词显示"
}

TEST_F(SettingDialog, ChoosingANodeShowsItsPageAndOnlyThat) {
  TfrmSetting* d = Open(0);
  ASSERT_NE(d, nullptr);
  TDialogControl& tree = C("vstOptionSet");
  // The page number for each node in tree order. The step from 7 to 10 is why the index cannot be
  // used as the page.
  const int pages[] = {0, 1, 2, 3, 4, 5, 6, 7, 10};
  for (size_t i = 0; i < d->OptionSets().size(); ++i) {
    tree.SelectNode(d->Node(i));
    EXPECT_EQ(d->VisiblePage(), pages[i]);
    // One visible box after each step proves that the page before it was hidden, not merely
    // covered.
    EXPECT_EQ(VisibleBoxes(*d).size(), 1u);
  }
}

// Every check box: the field's value, the state it shows, and the field after a click.
TEST_F(SettingDialog, FillsEveryCheckBoxFromItsFlagAndAClickWritesItBack) {
  // field is a pointer to a member, so one loop can set and read a different setting in each row.
  // The rows show both senses of a flag: Winamp2Load is ticked at 0 and writes 1 when unticked,
  // while AutoRegulateW is ticked at 1. Other numbers are covered as well: only 1 unticks
  // Foobar2000Load, so 2 is ticked, and only 1 ticks AutoRegulateW, so 2 is not.
  const struct {
    const char* control;
    int32_t TSetInfo::*field;
    int32_t value;
    bool checked;
    int32_t afterClick;
  } rows[] = {
      {"chkWinamp2", &TSetInfo::Winamp2Load, 0, true, 1},
      {"chkWinamp2", &TSetInfo::Winamp2Load, 1, false, 0},
      {"chkWinamp5", &TSetInfo::Winamp5Load, 0, true, 1},
      {"chkWinamp5", &TSetInfo::Winamp5Load, 1, false, 0},
      {"chkFoobar2000", &TSetInfo::Foobar2000Load, 2, true, 1},
      {"chkRealOne", &TSetInfo::RealOneLoad, 1, false, 0},
      {"chkQCDPlayer", &TSetInfo::QCDLoad, 0, true, 1},
      {"chkItunes", &TSetInfo::ITunesLoad, 1, false, 0},
      {"chkJukebox", &TSetInfo::JukeBoxLoad, 0, true, 1},
      {"chkWmp9", &TSetInfo::WMPLoad, 1, false, 0},
      {"chkWithWinampFocus", &TSetInfo::WithPlayerFocusMinRst, 0, true, 1},
      {"chkWithWinampFocus", &TSetInfo::WithPlayerFocusMinRst, 1, false, 0},
      {"chkAutoReSizeW", &TSetInfo::AutoRegulateW, 1, true, 0},
      {"chkAutoReSizeW", &TSetInfo::AutoRegulateW, 0, false, 1},
      {"chkAutoReSizeW", &TSetInfo::AutoRegulateW, 2, false, 1},
      {"chkMiniAutoReSizeH", &TSetInfo::AutoRegulateH, 0, true, 1},
      {"chkMiniAutoReSizeH", &TSetInfo::AutoRegulateH, 1, false, 0},
      {"chkNoLyricsHideWindow", &TSetInfo::GcWHideIfNoLyrics, 1, true, 0},
      {"chkNoLyricsHideWindow", &TSetInfo::GcWHideIfNoLyrics, 0, false, 1},
      {"chkAutoDownloadLyrics", &TSetInfo::CanAutoDownloadLyrics, 0, true, 1},
      {"chkAutoDownloadLyrics", &TSetInfo::CanAutoDownloadLyrics, 1, false, 0},
      {"chkMultiLyricsDlg", &TSetInfo::MultiShowDownloadDlg, 0, true, 1},
      {"chkMultiLyricsDlg", &TSetInfo::MultiShowDownloadDlg, 1, false, 0},
      {"chkSaveLyricsAtMusic", &TSetInfo::LrcDownloadToPath, 1, true, 0},
      {"chkSaveLyricsAtMusic", &TSetInfo::LrcDownloadToPath, 0, false, 1},
      {"chkAutoSearchFromMp3", &TSetInfo::SearchLrcFromMp3, 0, true, 1},
      {"chkAutoSearchFromMp3", &TSetInfo::SearchLrcFromMp3, 1, false, 0},
      {"chkMagnetic", &TSetInfo::MagneticPlayer, 0, true, 1},
      {"chkMagnetic", &TSetInfo::MagneticPlayer, 1, false, 0},
  };
  for (const auto& r : rows) {
    info.*r.field = r.value;
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(C(r.control).Checked(), r.checked) << r.control << " " << r.value;
    // Setting a check mark while filling must not count as a click. With Foobar2000Load at 2 the
    // box is ticked, and a write back would turn the 2 into 0.
    EXPECT_EQ(info.*r.field, r.value) << r.control << ": filling wrote it back";
    C(r.control).SetChecked(!r.checked);
    EXPECT_EQ(info.*r.field, r.afterClick) << r.control << " " << r.value;
  }
  // Every plain check box of the table is in the rows above.
  for (const TCheckBinding& b : SettingCheckBoxes) {
    bool listed = false;
    // The std::string makes this a comparison of the characters. Two const char pointers would be
    // compared as addresses.
    for (const auto& r : rows) listed |= std::string(r.control) == b.Control;
    EXPECT_TRUE(listed || !b.Plain) << b.Control;
  }
}

TEST_F(SettingDialog, OnlyWinamp2AndWinamp5LoadFlagsAreShown) {
  ASSERT_NE(Open(1), nullptr);
  EXPECT_TRUE(C("chkWinamp2").Visible());
  EXPECT_TRUE(C("chkWinamp5").Visible());
  // These boxes exist and keep working with their fields, as the table test shows, but the page
  // does not display them.
  for (const char* hidden : {"chkFoobar2000", "chkRealOne", "chkQCDPlayer", "chkItunes",
                             "chkJukebox", "chkWmp9"})
    EXPECT_FALSE(C(hidden).Visible()) << hidden;
  info.Winamp2Load = 0;
  info.Winamp5Load = 0;
  ASSERT_NE(Open(1), nullptr);
  // Unticking writes 1, since the load flags are ticked at 0. The flag of the other player must
  // stay as it was.
  C("chkWinamp5").SetChecked(false);
  EXPECT_EQ(info.Winamp5Load, 1);
  EXPECT_EQ(info.Winamp2Load, 0);
}

// Every radio group: the field's value, the button it selects, and the field
// after a click on another button.
TEST_F(SettingDialog, FillsEveryRadioGroupFromItsFieldAndAClickWritesItsValue) {
  // Numbers that no button stands for fall back to the button of value 0: an alignment of 9
  // selects rbnAlignCenter, -3 selects rbnExistsCancel and a link setting of 5 selects
  // rbnInternetLink.
  const struct {
    int32_t TSetInfo::*field;
    int32_t value;
    const char* selected;
    const char* click;
    int32_t afterClick;
  } rows[] = {
      {&TSetInfo::UseInternetLink, 1, "rbnNoLink", "rbnInternetLink", 0},
      {&TSetInfo::UseInternetLink, 0, "rbnInternetLink", "rbnNoLink", 1},
      {&TSetInfo::UseInternetLink, 5, "rbnInternetLink", "rbnNoLink", 1},
      {&TSetInfo::UseProxy, 1, "rbnUseProxy", "rbnNoProxy", 0},
      {&TSetInfo::UseProxy, 0, "rbnNoProxy", "rbnUseProxy", 1},
      {&TSetInfo::ShowAtTaskbarAndTray, 1, "rbnNoShow", "rbnShowSystembar", 0},
      {&TSetInfo::ShowAtTaskbarAndTray, 0, "rbnShowSystembar", "rbnNoShow", 1},
      {&TSetInfo::CurDspAlign, 1, "rbnAlignLeft", "rbnAlignRight", 2},
      {&TSetInfo::CurDspAlign, 2, "rbnAlignRight", "rbnAlignCenter", 0},
      {&TSetInfo::CurDspAlign, 9, "rbnAlignCenter", "rbnAlignLeft", 1},
      {&TSetInfo::LrcExistsToDo, 1, "rbnExistsRename", "rbnExistsOvercast", 2},
      {&TSetInfo::LrcExistsToDo, 2, "rbnExistsOvercast", "rbnExistsCancel", 0},
      {&TSetInfo::LrcExistsToDo, 0, "rbnExistsCancel", "rbnExistsRename", 1},
      {&TSetInfo::LrcExistsToDo, -3, "rbnExistsCancel", "rbnExistsRename", 1},
  };
  for (const auto& r : rows) {
    info.*r.field = r.value;
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(C(r.selected).Checked()) << r.selected << " " << r.value;
    EXPECT_FALSE(C(r.click).Checked()) << r.click << " " << r.value;
    // The fallback changes only what is shown. The stored 9 stays 9 until the user picks a button.
    EXPECT_EQ(info.*r.field, r.value);
    C(r.click).SetChecked(true);
    // Choosing one button has to clear the other of its group, as a click would.
    EXPECT_FALSE(C(r.selected).Checked()) << r.selected;
    EXPECT_EQ(info.*r.field, r.afterClick) << r.click;
  }
}

// The controls that run the lyrics window's commands instead of writing.
TEST_F(SettingDialog, DisplayControlsRunTheLyricsWindowsCommands) {
  using Cmd = TSettingCommand;
  // In these rows the click must leave the field alone and run exactly one command. The style 7
  // has no button of its own and shows as rbnLyricsMultiLine. A null in selected means there is no
  // button to check, as for chkShowTop at 0.
  const struct {
    int32_t TSetInfo::*field;
    int32_t value;
    const char* selected;
    const char* click;
    Cmd command;
  } rows[] = {
      {&TSetInfo::CurDspStyle, 0, "rbnLyricsMultiLine", "rbnLyricsSingle", Cmd::SingleLine},
      {&TSetInfo::CurDspStyle, 1, "rbnLyricsDouble", "rbnLyricsMultiLine", Cmd::MultiLine},
      {&TSetInfo::CurDspStyle, 2, "rbnLyricsSingle", "rbnLyricsDouble", Cmd::DoubleLine},
      {&TSetInfo::CurDspStyle, 3, "rbnLyricsLevelScroll", "rbnLyricsSingle", Cmd::SingleLine},
      {&TSetInfo::CurDspStyle, 7, "rbnLyricsMultiLine", "rbnLyricsLevelScroll", Cmd::LevelScroll},
      {&TSetInfo::GcWTransparency, 0, "rbnNoTransparency", "rbnTransparencyUseBG",
       Cmd::BackTransparency},
      {&TSetInfo::GcWTransparency, 1, "rbnTransparencyUseBG", "rbnNoTransparency",
       Cmd::NoTransparency},
      {&TSetInfo::GcWShowTop, 0, nullptr, "chkShowTop", Cmd::ShowTop},
      {&TSetInfo::GcWShowTop, 1, "chkShowTop", "chkShowTop", Cmd::ShowTop},
  };
  for (const auto& r : rows) {
    info.*r.field = r.value;
    ASSERT_NE(Open(), nullptr);
    if (r.selected) {
      EXPECT_TRUE(C(r.selected).Checked()) << r.selected << " " << r.value;
    }
    // Clearing the record first makes sure that the single command expected below comes from the
    // click.
    commands.Ran.clear();
    TDialogControl& c = C(r.click);
    // A radio button can only be clicked on, while a check box is turned to the opposite of what
    // it shows.
    c.SetChecked(c.Kind() == TDlgKind::RadioButton ? true : !c.Checked());
    EXPECT_EQ(commands.Ran, std::vector<Cmd>{r.command}) << r.click;
    EXPECT_EQ(info.*r.field, r.value) << r.click << ": the command writes, not the dialog";
  }
}

TEST_F(SettingDialog, TheHiddenTransparencyChoiceLeavesNoVisibleButtonSelected) {
  // The value 2 belongs to rbnSetTransparency, which is hidden. It is still the one that is
  // checked, so both visible buttons are clear.
  info.GcWTransparency = 2;
  info.TransparencyValue = 180;
  ASSERT_NE(Open(4), nullptr);
  EXPECT_FALSE(C("rbnNoTransparency").Checked());
  EXPECT_FALSE(C("rbnTransparencyUseBG").Checked());
  EXPECT_TRUE(C("rbnSetTransparency").Checked());
  EXPECT_FALSE(C("rbnSetTransparency").Visible());
  EXPECT_FALSE(C("txtTransparency").Visible());
  // The edit is enabled by the choice of its radio button, whether or not it can be seen, and
  // choosing another button disables it again.
  EXPECT_TRUE(C("txtTransparency").Enabled());
  EXPECT_EQ(C("txtTransparency").Text(), "180");
  C("rbnNoTransparency").SetChecked(true);
  EXPECT_FALSE(C("txtTransparency").Enabled());
  EXPECT_EQ(commands.Ran, std::vector<TSettingCommand>{TSettingCommand::NoTransparency});
}

TEST_F(SettingDialog, TheKaraokeBoxRunsItsCommandOnlyWhenItDiffersFromTheMenu) {
  info.GcWKaraoka = 0;
  ASSERT_NE(Open(4), nullptr);
  // The command is a switch, so running it while box and menu agree would turn the setting the
  // wrong way. Here the box goes on and the menu is already on, so nothing runs.
  commands.CheckMarks.insert(TSettingCommand::Karaoka);  // the menu already shows it on
  C("chkKaraoka").SetChecked(true);
  EXPECT_TRUE(commands.Ran.empty());
  commands.CheckMarks.clear();
  // Now both are off and again nothing runs. Only the next call makes them differ, box on and menu
  // off, and the command runs once.
  C("chkKaraoka").SetChecked(false);
  EXPECT_TRUE(commands.Ran.empty());
  C("chkKaraoka").SetChecked(true);
  EXPECT_EQ(commands.Ran, std::vector<TSettingCommand>{TSettingCommand::Karaoka});
}

TEST_F(SettingDialog, TheColourSourceBoxFollowsTheSkinOrTheBuiltInSet) {
  using Cmd = TSettingCommand;
  // The box is the reverse of this field: 1 leaves it unticked and 0 ticks it.
  info.UsePlayerMatchColor = 1;
  ASSERT_NE(Open(5), nullptr);
  EXPECT_FALSE(C("chkUseCurrentFontAndColor").Checked());
  C("chkUseCurrentFontAndColor").SetChecked(true);
  EXPECT_EQ(commands.Ran, std::vector<Cmd>{Cmd::SkinColor});
  EXPECT_TRUE(info.FontChanged);

  // A Windows Media Player host: no colour command, but the font is applied again.
  commands.Ran.clear();
  info.FontChanged = false;
  // The mark now says on, so unticking the box does make a difference. That no command runs is due
  // to the host and not to the comparison with the menu.
  commands.CheckMarks.insert(Cmd::SkinColor);
  C("chkUseCurrentFontAndColor").SetChecked(false);
  EXPECT_TRUE(commands.Ran.empty());
  EXPECT_TRUE(info.FontChanged);

  // An old Winamp: its built-in colours without asking the player.
  info.PlayerKind = 1;
  // 28 is below 2.9, so the Winamp 2 colours are taken directly. The test gives no player window,
  // which shows that none is needed.
  info.PlayerVersion = 28;
  C("chkUseCurrentFontAndColor").SetChecked(true);  // equals the menu's mark: nothing
  EXPECT_TRUE(commands.Ran.empty());
  // The box goes off while the menu's mark is still on. They differ, so this time the command
  // runs.
  C("chkUseCurrentFontAndColor").SetChecked(false);
  EXPECT_EQ(commands.Ran, std::vector<Cmd>{Cmd::Winamp2Color});
}

// A Winamp from 2.9 on is asked for its skin kind: the built-in set of that kind.
TEST_F(SettingDialog, TheColourSourceBoxTakesTheBuiltInSetOfThePlayersSkinKind) {
  using Cmd = TSettingCommand;
  // Kind 1 gives the Winamp 2 colours and the other kinds tried, 0 and 2, give the Winamp 5
  // colours. The answer decides and not the version: 50 and 29 both appear with either result.
  const struct {
    const char* version;
    int32_t playerVersion;
    long skinKind;
    Cmd command;
  } cases[] = {
      {"50", 50, 1, Cmd::Winamp2Color},
      {"50", 50, 0, Cmd::Winamp5Color},
      {"29", 29, 1, Cmd::Winamp2Color},
      {"29", 29, 2, Cmd::Winamp5Color},
  };
  for (const auto& c : cases) {
    TFakePlayerOptions options;
    options.VersionText = c.version;
    options.SkinKind = c.skinKind;
    // The fake player has to live until the box has been changed, because the dialog asks its
    // window for the skin kind at that moment.
    TFakePlayer player(options);
    info.PlayerKind = 1;
    info.PlayerVersion = c.playerVersion;
    info.PlayerWnd = player.MainWnd();
    info.UsePlayerMatchColor = 0;
    ASSERT_NE(Open(5), nullptr);
    commands.Ran.clear();
    // The mark is on and the box starts ticked, so unticking it below differs from the menu and
    // leads to a command.
    commands.CheckMarks = {Cmd::SkinColor};
    C("chkUseCurrentFontAndColor").SetChecked(false);
    EXPECT_EQ(commands.Ran, std::vector<Cmd>{c.command}) << c.version << " " << c.skinKind;
    Close();
    // The player's window goes away at the end of this round, so the dialog is closed and the
    // handle cleared before that.
    info.PlayerWnd = nullptr;
  }
}

TEST_F(SettingDialog, UncheckingMagneticEmptiesTheDockedListAndCheckingSnapsOnlyForWinamp) {
  info.MagneticPlayer = 0;
  // The slot gets a made-up handle and a nonzero side, so that the checks below can tell an
  // emptied slot from one that was empty all along.
  info.DockedWnds[0] = reinterpret_cast<HWND>(0x1234);
  info.DockedSides[0] = 3;
  ASSERT_NE(Open(), nullptr);
  C("chkMagnetic").SetChecked(false);
  EXPECT_EQ(info.DockedWnds[0], nullptr);
  EXPECT_EQ(info.DockedSides[0], 0);
  C("chkMagnetic").SetChecked(true);
  EXPECT_EQ(commands.Snaps, 0);  // Windows Media Player host
  info.PlayerKind = 1;
  // The box is still ticked from the step before. It must be unticked first, or ticking it would
  // change nothing and there would be no snap to count.
  C("chkMagnetic").SetChecked(false);
  C("chkMagnetic").SetChecked(true);
  EXPECT_EQ(commands.Snaps, 1);
  // Ticked is stored as 0 here, so the field ends where it began.
  EXPECT_EQ(info.MagneticPlayer, 0);
}

TEST_F(SettingDialog, TheTrayChoiceAddsOrRemovesTheIconBeforeWritingTheFlag) {
  info.ShowAtTaskbarAndTray = 0;
  ASSERT_NE(Open(), nullptr);
  // Opening the dialog selects a tray button, and that alone must not add or remove the icon.
  EXPECT_TRUE(commands.TrayIcon.empty());
  C("rbnNoShow").SetChecked(true);
  C("rbnShowSystembar").SetChecked(true);
  // false stands for the icon being removed by rbnNoShow and true for it being added by
  // rbnShowSystembar, once each and in the order of the clicks.
  EXPECT_EQ(commands.TrayIcon, (std::vector<bool>{false, true}));
  EXPECT_EQ(info.ShowAtTaskbarAndTray, 0);
}

TEST_F(SettingDialog, RefreshesOnlyTheControlsThatTheMessageNames) {
  ASSERT_NE(Open(4), nullptr);
  // A picture of the controls that the message can refresh, so one comparison shows both that the
  // named one changed and that the others did not.
  struct TShown {
    bool showTop, karaoke, skinColours;
    const char* style;
    bool useBg;
    bool operator==(const TShown& o) const {
      // style is a plain pointer, so it is wrapped in a std::string to compare the names
      // themselves.
      return showTop == o.showTop && karaoke == o.karaoke && skinColours == o.skinColours &&
             std::string(style) == o.style && useBg == o.useBg;
    }
  };
  auto shown = [&] {
    const char* style = "";
    for (const TRadioChoice& c : kStyleChoices)
      if (C(c.Control).Checked()) style = c.Control;
    return TShown{C("chkShowTop").Checked(), C("chkKaraoka").Checked(),
                  C("chkUseCurrentFontAndColor").Checked(), style,
                  C("rbnTransparencyUseBG").Checked()};
  };
  // skinColours is true although UsePlayerMatchColor is 0, because that box shows the reverse of
  // its field.
  const TShown before{false, false, true, "rbnLyricsMultiLine", false};
  ASSERT_TRUE(shown() == before);
  // Each lParam from 1 to 5 moves a single member away from before. 0 and 6 lie just outside that
  // range and must change nothing.
  const struct {
    LPARAM lParam;
    TShown after;
  } cases[] = {
      {1, {true, false, true, "rbnLyricsMultiLine", false}},
      {2, {false, false, true, "rbnLyricsLevelScroll", false}},
      {3, {false, true, true, "rbnLyricsMultiLine", false}},
      {4, {false, false, true, "rbnLyricsMultiLine", true}},
      {5, {false, false, false, "rbnLyricsMultiLine", false}},
      {0, before},
      {6, before},
  };
  for (const auto& c : cases) {
    // The fields go back to 0 before the dialog is opened, so each case starts from the picture in
    // before and not from the case ahead of it.
    info.GcWShowTop = 0, info.CurDspStyle = 0, info.GcWKaraoka = 0, info.GcWTransparency = 0;
    info.UsePlayerMatchColor = 0;
    ASSERT_NE(Open(4), nullptr);
    // All five fields change behind the dialog's back. A message that refreshed too much would
    // therefore show up as a second difference.
    info.GcWShowTop = 1, info.CurDspStyle = 3, info.GcWKaraoka = 1, info.GcWTransparency = 1;
    info.UsePlayerMatchColor = 1;
    commands.Ran.clear();
    // SendMessageA returns only after the dialog has handled the message, so the controls can be
    // read at once.
    SendMessageA(dialog_->Handle(), WM_LRC_SETTING, 0, c.lParam);
    EXPECT_TRUE(shown() == c.after) << c.lParam;
    // Refreshing changes the same boxes and buttons whose clicks run commands, so it has to work
    // without setting those off.
    EXPECT_TRUE(commands.Ran.empty()) << c.lParam;
    // Ready must be true again after the refresh, for messages with an unknown number too.
    EXPECT_TRUE(dialog_->Ready);
    EXPECT_EQ(info.GcWShowTop, 1);
    EXPECT_EQ(info.CurDspStyle, 3);
    EXPECT_EQ(info.UsePlayerMatchColor, 1);
  }
}

TEST_F(SettingDialog, TheAssociationsListShowsLinkDbsSongsUpToItsBoundInFileOrder) {
  // 2,001 songs and one section that names neither a song nor a first link.
  std::string text = "[nothing1]\r\nlk1=x.lrc\r\n";
  for (int i = 0; i < 2001; ++i) {
    const std::string n = std::to_string(i);
    text += "[song" + n + "]\r\nMusicFile=C:\\m\\" + n + ".mp3\r\nfl1=C:\\l\\" + n + ".lrc\r\n";
  }
  ASSERT_TRUE(folder.Write("Link.db", text));
  ASSERT_NE(Open(1), nullptr);
  TDialogControl& list = C("vstLyricsLink");
  // Filled in slices after the dialog opened.
  ASSERT_TRUE(PumpUntil([&] { return list.RowCount() >= 1999; }));
  // Pumping on for a while gives a further slice the chance to arrive. Without it a list that goes
  // past its limit could still pass the check for exactly 1,999.
  PumpMessages(50);
  ASSERT_EQ(list.RowCount(), 1999);  // the first 2,000 sections, one without a row
  // Row 0 holds the first song, so the section without a song leaves no blank row in front of it.
  EXPECT_EQ(list.RowText(0, 0), "C:\\m\\0.mp3");
  EXPECT_EQ(list.RowText(0, 1), "C:\\l\\0.lrc");
  EXPECT_EQ(list.RowText(1998, 0), "C:\\m\\1998.mp3");
}
