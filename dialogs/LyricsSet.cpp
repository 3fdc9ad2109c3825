// The settings dialog: creation, filling every page from the state object,
// the page switch and the refresh on WM_LRC_SETTING.
#include "dialogs/LyricsSet.h"

#include <iterator>

#include "core/Folders.h"
#include "core/IniFiles.h"
#include "core/IniFileCache.h"
#include "core/LyricsInfo.h"
#include "core/StringHelpers.h"
#include "dialogs/DialogCommon.h"
#include "dialogs/DialogOpeners.h"
#include "dialogs/LinkAddress.h"
#include "dialogs/LyricsSetBindings.h"
#include "dialogs/LyricsSetLayout.h"
#include "dialogs/SettingLists.h"
#include "window/LyricsMain.h"
#include "window/LyricsMenuSetup.h"
#include "window/SkinNames.h"
#include "window/TrackChange.h"

namespace {

constexpr const char* kLanguageNames[] = {"Chinese(简体)"};
constexpr const char* kMusicLanguageNames[] = {"Chinese(简体)"};

constexpr const char* kAboutLines[] = {
    "Oruma歌词秀 (Oruma Lyrics)",
    "她是一个现今流行的播放器的插件，现在只支持Winamp播放器。",
    "支持的播放器类型：",
    "Winamp2.04以上版本，除Winamp3",
    "在随后的版本将支持大多的现今流行的播放器",
    "",
    "开发：Oruma 工作室",
    "网络支持：Oruma 歌词网 (lyrics.oruma.example)",
    "Thank you for using Oruma Lyrics!",
    "",
    "更多信息请访问 Oruma 工作室的主页。",
};

// Bounds of the file-fed lists, so a huge folder or file cannot hold the player.
constexpr size_t kMaxLinkSections = 2000;
// The associations list is filled in slices of this many milliseconds.
constexpr DWORD kLinkRowsSliceMs = 40;
// Our own message: the next slice of the associations list.
constexpr UINT WM_LRC_LINK_ROWS = WM_APP + 0x261;

// The controls the proxy choice enables and disables.
constexpr const char* kProxyControls[] = {
    "gbProxy",      "lblProxyHost",     "txtProxyHost",    "lblProxyPort",   "txtProxyPort",
    "lblProxyUser", "txtProxyUser",     "lblProxyPassword", "txtProxyPassword"};

}  // namespace

// FInfo is a reference to the state object, so LyricsInfo must be set before a form is
// constructed. FSearchFolders is built from FInfo, and members are initialised in the order of
// their declaration, so FInfo has to be declared first.
TfrmSetting::TfrmSetting() : FInfo(*LyricsInfo), FSearchFolders(FInfo) { FormCreate(); }

void TfrmSetting::FormCreate() {
  const TDialogArgs args = PluginDialogArgs("参数设置", 640, 480, &TSetInfo::SettingWnd, false);
  if (!CreateDialogForm(args, SettingLayout, SettingLayoutCount)) return;
  // Comes before BuildTree(), which selects the start node and counts on the selection handler to
  // show that node's page.
  BindHandlers();
  BuildTree();
  FillPages();
  // Set last, when every page has been filled from the state.
  Ready = true;
}

void TfrmSetting::BuildTree() {
  TDialogControl& tree = Item("vstOptionSet");
  SendMessageA(tree.Handle(), TVM_SETINDENT, 19, 0);
  FOptionSets = BuildOptionSetNodes();
  FNodes.clear();
  for (size_t i = 0; i < FOptionSets.size(); ++i) {
    const TOptionSet& set = FOptionSets[i];
    // A parent has to stand before its children in FOptionSets, because its tree item is looked up
    // among those already added: a set with Parent 0 takes FNodes[0]. A negative Parent puts the
    // node at the top level.
    HTREEITEM parent = set.Parent >= 0 ? FNodes[set.Parent] : TVI_ROOT;
    // The index travels as the node's data, and ShowSelectedPage() uses it to find the set again.
    FNodes.push_back(tree.AddNode(parent, set.Caption, static_cast<LPARAM>(i)));
  }
  // Selecting the start node shows its page; a page without a node shows none.
  const int start = NodeOfPage(FOptionSets, SettingPageIndex);
  if (start >= 0) {
    tree.SelectNode(FNodes[start]);
    tree.SetFocus();
  }
  tree.ExpandAll();
}

void TfrmSetting::ShowSelectedPage() {
  TDialogControl& tree = Item("vstOptionSet");
  HTREEITEM node = tree.SelectedNode();
  if (!node) return;
  const LPARAM index = tree.NodeData(node);
  if (index < 0 || static_cast<size_t>(index) >= FOptionSets.size()) return;
  // All pages are hidden first, so that just the selected one is visible, as VisiblePage() expects
  // when it takes the first visible page.
  for (const TSettingPageRow& row : SettingPageRows) Item(row.BoxName).SetVisible(false);
  // Two steps: the node's index gives the option set, and its PageIndex gives the row that names
  // the page's box.
  Item(SettingPageRows[FOptionSets[index].PageIndex].BoxName).SetVisible(true);
}

int TfrmSetting::VisiblePage() const {
  for (int i = 0; i < kSettingPageCount; ++i)
    if (Item(SettingPageRows[i].BoxName).Visible()) return i;
  // No page is visible, for instance when the start page has no node.
  return -1;
}

void TfrmSetting::SetSwatch(const char* name, COLORREF color) { Item(name).SetColor(color); }

// Sets a check box from the state field its binding points to; Sense decides how the value maps to
// a mark. A name without a binding is ignored.
void TfrmSetting::ShowFlag(const char* checkBox) {
  if (const TCheckBinding* b = CheckBindingOf(checkBox))
    Item(b->Control).SetChecked(CheckedFromFlag(FInfo.*b->Field, b->Sense));
}

void TfrmSetting::EnableProxy(bool enabled) {
  for (const char* name : kProxyControls) Item(name).SetEnabled(enabled);
}

// Meant to run once per form: the lists and columns are appended to, so a second call would double
// them.
void TfrmSetting::FillPages() {
  TLyricsInfo& info = FInfo;

  // Page 0, about
  std::string about;
  // The line break goes before each line except the first, so the text does not end with an empty
  // line.
  for (size_t i = 0; i < std::size(kAboutLines); ++i)
    about += (i ? "\r\n" : "") + std::string(kAboutLines[i]);
  Item("memPlugInfo").SetText(about);
  Item("lblPlugVersion").SetText("1.00");
  Item("lblInternet").SetText(kMakerHomePage);
  Item("lblEmail").SetText(kMakerEmail);
  Item("lblInternet").SetColor(RGB(0, 0, 255));
  Item("lblEmail").SetColor(RGB(0, 0, 255));

  // Page 1, basic
  for (const char* name : kLanguageNames) Item("cmbLanguage").AddItem(name);
  for (const char* name : kMusicLanguageNames) Item("cmbMusicLanguage").AddItem(name);
  Item("cmbLanguage").SetItemIndex(0);
  Item("cmbMusicLanguage").SetItemIndex(0);

  // Every check box and radio group that shows a setting (pages 1 to 7).
  for (const TCheckBinding& b : SettingCheckBoxes) ShowFlag(b.Control);
  // SelectedChoice() turns the stored value into an index into the group's choices, and the
  // control at that index is checked.
  for (const TRadioBinding& g : SettingRadioGroups)
    Item(g.Choices[SelectedChoice(g.Choices, g.Count, info.*g.Field)].Control).SetChecked(true);

  // Page 2, network
  Item("txtProxyHost").SetText(info.ProxyHost);
  Item("txtProxyPort").SetText(info.ProxyPort);
  Item("txtProxyUser").SetText(info.ProxyUser);
  Item("txtProxyPassword").SetText(info.ProxyPassword);
  EnableProxy(info.UseProxy == 1);

  // Page 4, lyrics display: the edit of the hidden "2" choice
  Item("txtTransparency").SetText(std::to_string(info.TransparencyValue));
  Item("txtTransparency").SetEnabled(info.GcWTransparency == 2);

  // Page 5, font and colours
  Item("txtLineSpace").SetText(std::to_string(info.GcWSpaceHeight));
  SetSwatch("btnLightColor", info.SelectColor);
  SetSwatch("btnLowColor", info.ForeColor);
  SetSwatch("btnBackground", info.BackColor);

  // Page 6, lyrics download
  Item("btnLyricsSavePath").SetText(info.ChiefLrcSavePath);
  Item("txtDownloadFailTimes").SetText(std::to_string(info.FailTautologyTimes));

  // Pages 7, 9 and 10: the lists
  FillSearchList();
  FillLinkList();
  FillSkinList();

  // Page 11, tray control
  for (const char* name : {"chkControl1", "chkControl2", "chkControl3", "chkControl4"})
    Item(name).SetChecked(false);
}

void TfrmSetting::FillSearchList() {
  // Added here and not in ShowSearchFolders(), which clears only the rows and so can be called
  // again for the same list.
  Item("clbSearchPath").AddColumn("", 300);
  FSearchFolders.Load();
  ShowSearchFolders();
}

void TfrmSetting::ShowSearchFolders() {
  TDialogControl& list = Item("clbSearchPath");
  // Clearing first makes row i stand for folder i, so the loop can use one index for both.
  list.ClearRows();
  const TSearchFolderList& folders = FSearchFolders.List();
  for (int i = 0; i < folders.Count(); ++i) {
    list.AddRow({folders.Items()[i].Folder});
    list.SetRowChecked(i, folders.Items()[i].Checked);
  }
  if (folders.Selected() >= 0) list.SelectRow(folders.Selected());
}

void TfrmSetting::FillLinkList() {
  TDialogControl& list = Item("vstLyricsLink");
  list.AddColumn("音乐文件目录", 200);
  list.AddColumn("第一关联歌词文件", 200, LVCFMT_CENTER);
  const std::string linkDb = FInfo.LinkDbFile();
  if (!FileExists(linkDb)) return;
  const TIniReader file(linkDb);
  std::vector<std::string> sections = file.SectionNames();
  if (sections.size() > kMaxLinkSections) sections.resize(kMaxLinkSections);
  for (const std::string& section : sections) {
    if (std::optional<TLinkListRow> row = LinkListRow(file.SectionValues(section)))
      FLinkRows.push_back({row->MusicFile, row->FirstLink});
  }
  AddLinkRows();
}

void TfrmSetting::AddLinkRows() {
  TDialogControl& list = Item("vstLyricsLink");
  if (FLinkRowsShown >= FLinkRows.size() || !list.Handle()) return;
  // The list draws once for each slice.
  SendMessageA(list.Handle(), WM_SETREDRAW, FALSE, 0);
  const DWORD start = GetTickCount();
  while (FLinkRowsShown < FLinkRows.size() && GetTickCount() - start < kLinkRowsSliceMs)
    list.AddRow(FLinkRows[FLinkRowsShown++]);
  SendMessageA(list.Handle(), WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list.Handle(), nullptr, TRUE);
  if (FLinkRowsShown < FLinkRows.size()) PostMessageA(Handle(), WM_LRC_LINK_ROWS, 0, 0);
  else FLinkRows = {};
}

void TfrmSetting::FillSkinList() {
  TDialogControl& list = Item("lstSkinList");
  // This entry has no element in FSkinInfos, so item n of the list belongs to FSkinInfos[n - 1]:
  // item 3 to element 2. A skin without a usable caption is skipped in both, which keeps them in
  // step.
  list.AddItem("默认外观");
  for (const std::string& ini : SkinIniFiles(FInfo.PluginFolder())) {
    std::optional<std::string> caption =
        SkinListCaption(IniReadString(ini, "SkinInfo", "Name", ""));
    if (!caption) continue;
    list.AddItem(*caption);
    FSkinInfos.push_back({ini, TrimEx(IniReadString(ini, "SkinInfo", "Designer", ""), TrimBoth),
                          TrimEx(IniReadString(ini, "SkinInfo", "Explain", ""), TrimBoth)});
  }
  list.SetItemIndex(0);
}

void TfrmSetting::Dispatch(TMessage& m) {
  if (m.Msg == WM_LRC_SETTING) {
    SyncSettingFromState(m);
    return;
  }
  if (m.Msg == WM_LRC_LINK_ROWS) {
    AddLinkRows();
    m.Result = 0;
    return;
  }
  TDialogForm::Dispatch(m);
}

void TfrmSetting::SyncSettingFromState(TMessage& message) {
  TDialogForm::Dispatch(message);
  // Held until the function returns, while the controls below are set from the state.
  TNotReady notReady(*this);
  const TLyricsInfo& info = FInfo;
  // LParam tells which setting has changed, and only its control is refreshed; values outside 1 to
  // 5 change nothing.
  switch (message.LParam) {
    case 1:
      ShowFlag("chkShowTop");
      break;
    case 2:
      Item(kStyleChoices[SelectedChoice(kStyleChoices, std::size(kStyleChoices), info.CurDspStyle)]
               .Control)
          .SetChecked(true);
      break;
    case 3:
      ShowFlag("chkKaraoka");
      break;
    case 4:  // the menu knows two choices; anything but 1 shows as none
      Item(info.GcWTransparency == 1 ? "rbnTransparencyUseBG" : "rbnNoTransparency")
          .SetChecked(true);
      break;
    case 5:
      ShowFlag("chkUseCurrentFontAndColor");
      break;
  }
}

HWND CreateSettingDialog() {
  // Tested before the form is made, because the constructor binds a reference to the object. A
  // null result also means that no dialog could be shown.
  if (!LyricsInfo) return nullptr;
  TfrmSetting* dialog = ShowNewDialog<TfrmSetting>();
  return dialog ? dialog->Handle() : nullptr;
}
