// The settings dialog's handlers: what each control writes into the state
// object, or which command of the lyrics window it runs.
#include <windows.h>
#include <shellapi.h>

#include <string_view>

#include "core/Folders.h"
#include "core/LyricsInfo.h"
#include "core/Text.h"
#include "core/WinampIpc.h"
#include "dialogs/LinkAddress.h"
#include "dialogs/LyricsSet.h"
#include "dialogs/LyricsSetBindings.h"
#include "dialogs/NumberEdit.h"
#include "dialogs/SettingCommands.h"
#include "forms/DialogService.h"
#include "window/DockRecordLock.h"

namespace {

constexpr const char* kCaption = "参数设置";

// What RadioBindingOf found: the group that owns a radio button and the value that button stands
// for. Group stays null when the name is in no group, so test it before using Value.
struct TRadioFound {
  const TRadioBinding* Group = nullptr;
  int32_t Value = 0;
};

// Looks a button up by name across the groups and stops at the first match, which relies on button
// names being unique in the whole table. "rbnExistsOvercast", for example, gives the LrcExistsToDo
// group and the value 2.
TRadioFound RadioBindingOf(std::string_view name) {
  for (const TRadioBinding& g : SettingRadioGroups)
    for (size_t i = 0; i < g.Count; ++i)
      if (name == g.Choices[i].Control) return {&g, g.Choices[i].Value};
  return {};
}

// Maps a style button to its menu command. A name that is not listed falls through to MultiLine,
// just as the last choice of the style group in the table stands for every other value.
TSettingCommand StyleCommandOf(std::string_view name) {
  if (name == "rbnLyricsSingle") return TSettingCommand::SingleLine;
  if (name == "rbnLyricsDouble") return TSettingCommand::DoubleLine;
  if (name == "rbnLyricsLevelScroll") return TSettingCommand::LevelScroll;
  return TSettingCommand::MultiLine;
}

}  // namespace

// Connects the controls to their handlers, partly from the binding tables and partly by name. A
// control and event pair has one handler, and a later assignment replaces an earlier one, so the
// order of the blocks below matters.
void TfrmSetting::BindHandlers() {
  using E = TDlgEvent;
  // Turns a member function into the callback stored for one event of the named control. The
  // closure keeps this, so it must not be called once the dialog object is gone.
  auto on = [this](const char* name, E event, void (TfrmSetting::*handler)(TDialogControl&)) {
    Item(name).Handler(event) = [this, handler](TDialogControl& c) { (this->*handler)(c); };
  };
  on("vstOptionSet", E::Select, &TfrmSetting::vstOptionSetChange);
  on("vstOptionSet", E::Click, &TfrmSetting::vstOptionSetChange);
  on("btnExitSet", E::Click, &TfrmSetting::btnExitSetClick);
  for (const char* name : {"lblInternet", "lblEmail", "lblDownloadSkin"})
    on(name, E::Click, &TfrmSetting::lblLinkClick);

  // Only the rows marked Plain are connected here. A new row with Plain set to false also needs a
  // line of its own below, or its clicks do nothing.
  for (const TCheckBinding& b : SettingCheckBoxes)
    if (b.Plain) on(b.Control, E::Click, &TfrmSetting::chkPlainClick);
  on("chkShowTop", E::Click, &TfrmSetting::chkShowTopClick);
  on("chkMagnetic", E::Click, &TfrmSetting::chkMagneticClick);
  on("chkKaraoka", E::Click, &TfrmSetting::chkKaraokaClick);
  on("chkUseCurrentFontAndColor", E::Click, &TfrmSetting::chkUseCurrentFontAndColorClick);

  // The proxy and tray groups are Plain too, so this loop gives them rbnPlainClick at first. The
  // loops after it replace that handler and must stay below it.
  for (const TRadioBinding& g : SettingRadioGroups)
    for (size_t i = 0; g.Plain && i < g.Count; ++i)
      on(g.Choices[i].Control, E::Click, &TfrmSetting::rbnPlainClick);
  // These write their value too, after or before their own work.
  for (const TRadioChoice& c : kProxyChoices) on(c.Control, E::Click, &TfrmSetting::rbnProxyClick);
  for (const TRadioChoice& c : kTrayChoices) on(c.Control, E::Click, &TfrmSetting::rbnTrayClick);
  for (const TRadioChoice& c : kStyleChoices) on(c.Control, E::Click, &TfrmSetting::rbnStyleClick);
  for (const TRadioChoice& c : kTransparencyChoices)
    on(c.Control, E::Click, &TfrmSetting::rbnTransparencyClick);

  for (const char* name : {"txtProxyHost", "txtProxyPort", "txtProxyUser", "txtProxyPassword"})
    on(name, E::Change, &TfrmSetting::txtProxyChange);
  on("txtProxyPort", E::Exit, &TfrmSetting::txtProxyPortExit);
  on("txtTransparency", E::Change, &TfrmSetting::txtTransparencyChange);
  for (const char* name : {"txtProxyPort", "txtTransparency", "txtLineSpace", "txtDownloadFailTimes"})
    Item(name).OnKeyPress = [this](TDialogControl& c, char& key) { txtNumberKeyPress(c, key); };

  on("btnDefaultFontAndColor", E::Click, &TfrmSetting::btnDefaultFontAndColorClick);
  on("btnSelectFont", E::Click, &TfrmSetting::btnSelectFontClick);
  on("txtLineSpace", E::Exit, &TfrmSetting::txtLineSpaceExit);
  for (const char* name : {"btnLightColor", "btnLowColor", "btnBackground"})
    on(name, E::Click, &TfrmSetting::btnColorClick);

  on("btnLyricsSavePath", E::Click, &TfrmSetting::btnLyricsSavePathClick);
  on("txtDownloadFailTimes", E::Exit, &TfrmSetting::txtDownloadFailTimesExit);

  on("clbSearchPath", E::Check, &TfrmSetting::clbSearchPathCheck);
  on("btnAddSearchPath", E::Click, &TfrmSetting::btnAddSearchPathClick);
  on("btnDelSearchPath", E::Click, &TfrmSetting::btnDelSearchPathClick);
}

void TfrmSetting::vstOptionSetChange(TDialogControl&) { ShowSelectedPage(); }

void TfrmSetting::btnExitSetClick(TDialogControl&) { Close(); }

// The e-mail label opens the mail link and the other two labels open the home page. An address
// that IsOpenableAddress refuses is dropped without a message.
void TfrmSetting::lblLinkClick(TDialogControl& sender) {
  const char* address = sender.Name() == "lblEmail" ? kMakerEmailLink : kMakerHomePage;
  if (!IsOpenableAddress(address)) return;
  ShellExecuteA(Handle(), "Open", address, nullptr, nullptr, SW_SHOWNORMAL);
}

// --- check boxes and radio buttons that write their setting ------------------

void TfrmSetting::chkPlainClick(TDialogControl& sender) {
  // Controls also raise their events when code sets them. Ready is off during such updates, so
  // that showing a value is not taken for a user's change.
  if (!Ready) return;
  // The binding's sense decides what is written: ticking a kUnlessOne box such as chkWinamp2
  // stores 0 and clearing it stores 1, while ticking a kWhenOne box stores 1.
  if (const TCheckBinding* b = CheckBindingOf(sender.Name()))
    FInfo.*b->Field = FlagFromChecked(sender.Checked(), b->Sense);
}

void TfrmSetting::rbnPlainClick(TDialogControl& sender) {
  // Only the button that has become checked writes. The one losing its mark must not store its own
  // value over the new one.
  if (!Ready || !sender.Checked()) return;
  const TRadioFound found = RadioBindingOf(sender.Name());
  if (found.Group) FInfo.*found.Group->Field = found.Value;
}

void TfrmSetting::rbnProxyClick(TDialogControl& sender) {
  if (!Ready || !sender.Checked()) return;
  // The value has to be written first, because the next line reads UseProxy back to decide whether
  // the proxy controls are enabled.
  rbnPlainClick(sender);
  EnableProxy(FInfo.UseProxy == 1);
}

void TfrmSetting::rbnTrayClick(TDialogControl& sender) {
  if (!Ready || !sender.Checked()) return;
  // The setting is inverted against the call: rbnShowSystembar passes true here but stores 0, and
  // rbnNoShow passes false and stores 1.
  SettingCommands().SetTrayIcon(sender.Name() == "rbnShowSystembar");
  rbnPlainClick(sender);
}

// --- check boxes and radio buttons that run the lyrics window's commands -----

void TfrmSetting::chkShowTopClick(TDialogControl&) {
  if (!Ready) return;
  SettingCommands().Run(TSettingCommand::ShowTop);
}

void TfrmSetting::chkMagneticClick(TDialogControl& sender) {
  if (!Ready) return;
  if (sender.Checked()) {
    FInfo.MagneticPlayer = 0;
    if (FInfo.PlayerKind == 1) SettingCommands().SnapToPlayerWindows();
  } else {
    FInfo.MagneticPlayer = 1;
    TDockRecordRebuild undock;  // a pass reading the record sees it before or after
    FInfo.DockedWnds[0] = nullptr;
    FInfo.DockedSides[0] = 0;
  }
}

void TfrmSetting::chkKaraokaClick(TDialogControl& sender) {
  if (!Ready) return;
  // Runs the command only when the check box and the window disagree. If karaoke is already on and
  // the box becomes ticked, nothing is run, so the state cannot be flipped the wrong way.
  if (sender.Checked() != SettingCommands().IsChecked(TSettingCommand::Karaoka))
    SettingCommands().Run(TSettingCommand::Karaoka);
}

void TfrmSetting::rbnStyleClick(TDialogControl& sender) {
  if (!Ready || !sender.Checked()) return;
  SettingCommands().Run(StyleCommandOf(sender.Name()));
}

void TfrmSetting::rbnTransparencyClick(TDialogControl& sender) {
  if (!Ready || !sender.Checked()) return;
  const std::string& name = sender.Name();
  // This choice has no menu command, so the value is written here. The percentage edit is usable
  // only in this mode; both other choices disable it after running their command.
  if (name == "rbnSetTransparency") {
    FInfo.GcWTransparency = 2;
    Item("txtTransparency").SetEnabled(true);
    return;
  }
  SettingCommands().Run(name == "rbnTransparencyUseBG" ? TSettingCommand::BackTransparency
                                                       : TSettingCommand::NoTransparency);
  Item("txtTransparency").SetEnabled(false);
}

void TfrmSetting::chkUseCurrentFontAndColorClick(TDialogControl& sender) {
  if (!Ready) return;
  TSettingCommands& commands = SettingCommands();
  const bool checked = sender.Checked();
  // As with karaoke, a box that already agrees with the window's state runs nothing, and here it
  // also leaves FontChanged alone.
  if (checked == commands.IsChecked(TSettingCommand::SkinColor)) return;
  if (checked) {
    commands.Run(TSettingCommand::SkinColor);
  } else if (FInfo.PlayerKind == 1) {
    // Unticking goes back to a colour set that fits the player. Versions up to 28 count as classic
    // without asking; a later one is asked which kind of skin it shows, and only the answer 1
    // means classic.
    bool classic = FInfo.PlayerVersion <= 28;
    if (!classic) {
      DWORD_PTR answer = 0;
      // The wait ends after 500 ms, or earlier if the player hangs, so a stuck player cannot
      // freeze the dialog for long. Without a player window, answer stays 0 and the Winamp 5
      // colours are chosen.
      if (FInfo.PlayerWnd)
        SendMessageTimeoutA(FInfo.PlayerWnd, WM_USER, 0, IPC_SKINKIND, SMTO_ABORTIFHUNG, 500,
                            &answer);
      classic = answer == 1;
    }
    commands.Run(classic ? TSettingCommand::Winamp2Color : TSettingCommand::Winamp5Color);
  }
  FInfo.FontChanged = true;
}

// --- edits ---------------------------------------------------------------------

void TfrmSetting::txtNumberKeyPress(TDialogControl&, char& key) {
  // Setting the key to 0 swallows the character before it reaches the edit. Backspace passes the
  // filter, so corrections still work.
  if (!PassesDigitFilter(key)) key = 0;
}

// Stores a proxy edit on every change, without waiting for the focus to leave. Typing 65536 stores
// "6", "65", "655" and "6553" in turn; the last digit makes the port too large, so "6553" stays
// stored while the edit shows 65536.
void TfrmSetting::txtProxyChange(TDialogControl& sender) {
  if (!Ready) return;
  const std::string& name = sender.Name();
  const std::string text = sender.Text();
  if (name == "txtProxyHost") {
    FInfo.ProxyHost = text;
  } else if (name == "txtProxyPort") {
    // Only a port in range (or none) is taken; leaving the edit says so.
    if (text.empty() || ParsePort(text)) FInfo.ProxyPort = text;
  } else if (name == "txtProxyUser") {
    FInfo.ProxyUser = text;
  } else if (name == "txtProxyPassword") {
    FInfo.ProxyPassword = text;
  }
}

// Runs when the port edit loses the focus. An empty or valid port is already stored, so nothing is
// left to do; anything else brings up a message and puts the stored port back.
void TfrmSetting::txtProxyPortExit(TDialogControl& sender) {
  const std::string text = sender.Text();
  if (text.empty() || ParsePort(text)) return;
  DialogService().ShowBox(Handle(), "代理服务器的端口应为 1 到 65535 之间的数字。", kCaption,
                             MB_OK | MB_ICONWARNING);
  // The stored port may itself be out of range, for instance one that was there before the dialog
  // opened. It is cleared so that the edit is not refilled with another bad value.
  if (!FInfo.ProxyPort.empty() && !ParsePort(FInfo.ProxyPort)) FInfo.ProxyPort.clear();
  // Keeps txtProxyChange from treating the restored text as typing.
  TNotReady notReady(*this);
  sender.SetText(FInfo.ProxyPort);
}

void TfrmSetting::txtTransparencyChange(TDialogControl& sender) {
  if (!Ready) return;
  // The leading :: is needed because the member function of the same name hides the free one.
  // Empty or unreadable text leaves the old value in place while the user is still typing.
  const TIntegerEditValue v = ::ReadIntegerEdit(sender.Text());
  if (v.Kind == TIntegerEditValue::Number) FInfo.TransparencyValue = v.Value;
}

void TfrmSetting::ReadIntegerEdit(TDialogControl& edit, int32_t& field) {
  const std::string text = edit.Text();
  const TIntegerEditValue v = ::ReadIntegerEdit(text);
  switch (v.Kind) {
    case TIntegerEditValue::Empty:
      edit.SetText("0");
      field = 0;
      break;
    case TIntegerEditValue::Number:
      field = v.Value;
      break;
    case TIntegerEditValue::Invalid:
      DialogService().ShowBox(Handle(), "“" + text + "”不是有效的整数，请输入 -2147483648 到 2147483647 之间的数。",
                                 kCaption, MB_OK | MB_ICONWARNING);
      break;
  }
}

void TfrmSetting::txtLineSpaceExit(TDialogControl& sender) {
  ReadIntegerEdit(sender, FInfo.GcWSpaceHeight);
}

void TfrmSetting::txtDownloadFailTimesExit(TDialogControl& sender) {
  ReadIntegerEdit(sender, FInfo.FailTautologyTimes);
}

// --- font and colours -----------------------------------------------------------

void TfrmSetting::btnDefaultFontAndColorClick(TDialogControl&) {
  TLyricsInfo& info = FInfo;
  info.GcWSpaceHeight = 5;
  info.FontCharset = 134;
  info.FontSize = 9;
  info.FontBold = 0;
  info.FontItalic = 0;
  info.FontNM = "宋体";
  info.ForeColor = 0x0000D800;
  info.CurBackColor = 0x00000000;
  info.BackColor = 0x00000000;
  info.SelectColor = 0x00FFFFFF;
  info.FontChanged = true;
  // The page shows the new values, so that leaving the line-spacing edit
  // later cannot write the old one back.
  TNotReady notReady(*this);
  Item("txtLineSpace").SetText("5");
  SetSwatch("btnLightColor", info.SelectColor);
  SetSwatch("btnLowColor", info.ForeColor);
  SetSwatch("btnBackground", info.BackColor);
}

void TfrmSetting::btnSelectFontClick(TDialogControl&) {
  TSettingCommands& commands = SettingCommands();
  TFont font;
  // The font the lyrics window really uses comes first; the stored settings are only the fallback
  // when it has none to give.
  if (!commands.GetLyricsFont(font)) {
    font.Name = FInfo.FontNM;
    font.Charset = static_cast<BYTE>(FInfo.FontCharset);
    font.SetSize(FInfo.FontSize);
    font.Bold = FInfo.FontBold == 1;
    font.Italic = FInfo.FontItalic == 1;
  }
  LOGFONTA lf = LogFontOf(font);
  COLORREF color = font.Color;
  // Without the effects section: colour, underline and strike-out are not
  // the lyrics font's. Confirmed or cancelled, the painter's font is then the
  // dialog's (after a cancel, the one it had).
  DialogService().PickFont(Handle(), lf, color, false);
  // The font's own colour is passed on, not the one handed to PickFont, so choosing a font never
  // changes its colour.
  font = FontOf(lf, font.Color);
  commands.SetLyricsFont(font);
  FInfo.FontNM = font.Name;
  FInfo.FontCharset = font.Charset;
  FInfo.FontSize = font.Size();
  FInfo.FontBold = font.Bold ? 1 : 0;
  FInfo.FontItalic = font.Italic ? 1 : 0;
  FInfo.FontChanged = true;
}

void TfrmSetting::btnColorClick(TDialogControl& sender) {
  if (!Ready) return;
  COLORREF color = sender.Color();
  // A cancelled dialog leaves the swatch and the settings as they were, but FontChanged is still
  // set at the end.
  if (DialogService().PickColor(Handle(), color)) {
    sender.SetColor(color);
    const std::string& name = sender.Name();
    if (name == "btnLightColor") {
      FInfo.SelectColor = color;
    } else if (name == "btnLowColor") {
      FInfo.ForeColor = color;
    } else {
      FInfo.CurBackColor = color;
      FInfo.BackColor = color;
      // The background is the see-through key colour in this mode.
      if (FInfo.GcWTransparency == 1) FInfo.TransparencyChanged = true;
    }
  }
  FInfo.FontChanged = true;
}

// --- folders ----------------------------------------------------------------------

void TfrmSetting::btnLyricsSavePathClick(TDialogControl& sender) {
  if (!Ready) return;
  std::string folder = sender.Text();
  // The button's caption holds the current folder. If that folder no longer exists, the picker is
  // given an empty start path.
  if (!DirectoryExists(folder)) folder.clear();
  if (!DialogService().PickFolder(Handle(), "歌词保存目录", folder)) return;
  // A confirmed answer can still be empty or name a missing folder, so it is checked again before
  // it replaces the setting.
  if (folder.empty() || !DirectoryExists(folder)) return;
  folder = IncludeTrailingBackslash(folder);
  FInfo.ChiefLrcSavePath = folder;
  sender.SetText(folder);
}

void TfrmSetting::clbSearchPathCheck(TDialogControl& sender) {
  // The row whose check mark the user changed, not necessarily the selected one.
  const int row = sender.EventItem;
  // Guards the index before it is used on both the list and the editor, whose rows must correspond
  // one to one.
  if (row < 0 || row >= sender.RowCount()) return;
  FSearchFolders.SetChecked(row, sender.RowChecked(row));
}

void TfrmSetting::btnAddSearchPathClick(TDialogControl&) {
  std::string folder = DirectoryExists(FInfo.ChiefLrcSavePath) ? FInfo.ChiefLrcSavePath : "";
  if (!DialogService().PickFolder(Handle(), "歌词搜索目录", folder)) return;
  // The editor decides first. When it refuses a folder, such as one already present in different
  // case, the list gets no row and both stay in step.
  if (!FSearchFolders.Add(folder)) return;
  TDialogControl& list = Item("clbSearchPath");
  // The new row goes to the end, unticked, meaning the folder is searched without its sub-folders.
  list.AddRow({folder});
  list.SetRowChecked(list.RowCount() - 1, false);
}

void TfrmSetting::btnDelSearchPathClick(TDialogControl&) {
  const int row = Item("clbSearchPath").SelectedRow();
  // SelectedRow is negative when nothing is selected.
  if (row < 0) return;
  FSearchFolders.Remove(row);
  // Refills the list from the editor, so that the row numbers match its entries again after the
  // removal.
  ShowSearchFolders();
}
