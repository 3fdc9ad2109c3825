// The lyrics menu's commands: one dispatcher on the items' Tags, the items'
// handlers that tell an open settings dialog what changed, the shortcut keys
// and the tray icon's double click.
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "core/Help.h"
#include "core/LyricsInfo.h"
#include "dialogs/DialogOpeners.h"
#include "forms/MessageBox.h"
#include "window/LyricsFileCommands.h"
#include "window/LyricsMain.h"
#include "window/LyricsWindowControl.h"
#include "window/NotepadLauncher.h"
#include "window/TrackChange.h"
#include "window/WebPageOpener.h"

namespace {

// A radio-style item in force is checked and disabled, so it cannot be chosen twice.
void Choose(TMenuItem& item) {
  item.Checked = true;
  item.Enabled = false;
}

void Unchoose(TMenuItem& item) {
  item.Checked = false;
  item.Enabled = true;
}

// The submenu's items after its fixed ones (their Tags are above the bound).
void UnchooseItemsAbove(TMenuItem& submenu, int32_t tag) {
  for (size_t i = 0; i < submenu.Count(); ++i)
    if (submenu[i].Tag > tag) Unchoose(submenu[i]);
}

void OpenSettings(uint8_t page) {
  SettingPageIndex = page;  // read by the dialog when it is made; an open one keeps its page
  OpenDialog(TDialogKind::Setting);
}

// Half a second more or less, held within the integer's range.
int32_t Shifted(int32_t offset, int32_t by) {
  const int64_t sum = int64_t{offset} + by;
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(sum);
}

void SaveShift(TLyricsInfo& info) {
  if (info.TimeOffset == 0) return;
  if (!SaveLyricsShift(info))
    ShowMessageBox(info.LyricsWnd, "歌词文件保存失败。", "保存确认", MB_OK | MB_ICONWARNING);
}

// Posted, not sent, and only to a dialog the user can see.
void TellSettingDialog(LPARAM what) {
  HWND dialog = LyricsInfo ? LyricsInfo->SettingWnd : nullptr;
  if (dialog && IsWindowVisible(dialog)) PostMessageA(dialog, WM_LRC_SETTING, 0, what);
}

constexpr int32_t kExitTag = 5610000;

}  // namespace

void TfrmOrumaLyrics::BindMenuHandlers() {
  mnuShowTop->OnClick = [this](TMenuItem& i) { mnuShowTopClick(i); };
  for (TMenuItem* item :
       {mnuMultiLineLyrics, mnuDoubleLineLyrics, mnuSingleLineLyrics, mnuLevelScrollLyrics})
    item->OnClick = [this](TMenuItem& i) { mnuDisplayLyricsClick(i); };
  mnuKaraoka->OnClick = [this](TMenuItem& i) { mnuKaraokaClick(i); };
  for (TMenuItem* item : {mnuNoTransparency, mnuHalfTransparency, mnuBackTransparency})
    item->OnClick = [this](TMenuItem& i) { mnuTransparencyChangeClick(i); };
  for (TMenuItem* item : {mnuSkinColor, mnuWinamp2Color, mnuWinamp5Color})
    item->OnClick = [this](TMenuItem& i) { mnuColorChangeClick(i); };
}

void TfrmOrumaLyrics::mnuMenuClick(TMenuItem& item) {
  TLyricsInfo& info = *LyricsInfo;
  const int32_t tag = item.Tag;

  if (tag >= 5224901 && tag <= 5224999) {
    UseSkin(item, item.Hint, item.Caption);
    return;
  }
  if (tag >= 5240100 && tag <= 5249999) {
    for (size_t i = 0; i < mnuCharset->Count(); ++i) Unchoose((*mnuCharset)[i]);
    Choose(item);
    info.FontCharset = static_cast<int32_t>(std::strtol(item.Hint.c_str(), nullptr, 10));
    info.FontChanged = true;
    return;
  }
  if (tag >= 5252901 && tag <= 5252999) {
    UseColors(item, item.Hint, item.Caption);
    return;
  }

  switch (tag) {
    case 5110000:
      OpenDialog(TDialogKind::DownLoad);
      break;
    case 5120000:
      OpenDialog(TDialogKind::UpLoad);
      break;
    case 5130000:
      OpenDialog(TDialogKind::Link);
      break;
    case 5211100:
    case 5521400:
      OpenSettings(0);
      break;
    case 5212100:
    case 5231100:
      OpenSettings(4);
      break;
    case 5212200:
      OpenSettings(1);
      break;
    case 5212300:
    case 5221100:
      OpenSettings(10);
      break;
    case 5212400:
      OpenSettings(7);
      break;
    case 5212500:
      OpenSettings(6);
      break;
    case 5251100:
      OpenSettings(5);
      break;
    case 5222100:
      OpenWebPage(info.SkinsPageUrl);
      break;

    case 5223100:
      UnchooseItemsAbove(*mnuSkin, 5224099);
      Choose(*mnuPlayerSkin);
      info.UsePlayerSkin = 0;
      info.SkinPath.clear();
      info.SkinName.clear();
      ApplySkin(1);
      break;
    case 5223200:
      mnuWinampCreateSkin->Checked = !mnuWinampCreateSkin->Checked;
      info.WinampCreateSkin = mnuWinampCreateSkin->Checked ? 0 : 1;
      ApplySkin(1);
      break;
    case 5224100:
      UseSkin(item, "", "winamp2default");
      break;
    case 5224200:
      UseSkin(item, "", "winamp5default");
      break;

    case 5232100:
    case 5232200:
    case 5232300:
    case 5232400: {
      const int32_t style = (tag - 5232100) / 100;
      TMenuItem* styles[] = {mnuMultiLineLyrics, mnuDoubleLineLyrics, mnuSingleLineLyrics,
                             mnuLevelScrollLyrics};
      info.CurDspStyle = style;
      ClearDisplayStyleChecks(0);
      Choose(*styles[style]);
      break;
    }
    case 5233100:
      info.GcWKaraoka = mnuKaraoka->Checked ? 0 : 1;
      mnuKaraoka->Checked = info.GcWKaraoka == 1;
      break;
    case 5234100:
      info.GcWTransparency = 0;
      info.TransparencyChanged = true;
      Choose(*mnuNoTransparency);
      Unchoose(*mnuBackTransparency);
      break;
    case 5234300:
      info.GcWTransparency = 1;
      info.TransparencyChanged = true;
      Unchoose(*mnuNoTransparency);
      Choose(*mnuBackTransparency);
      break;

    case 5251200:
      UnchooseItemsAbove(*mnuColor, 5252099);
      Choose(*mnuSkinColor);
      info.UsePlayerMatchColor = 0;
      info.ColorID.clear();
      info.ColorName.clear();
      info.ColorsChanged = true;
      break;
    case 5252100:
      UseColors(item, "winamp2defaultcolor", "");
      break;
    case 5252200:
      UseColors(item, "winamp5defaultcolor", "");
      break;

    case 5310000:
      OpenDialog(TDialogKind::FileInfo);
      break;
    case 5320000:
    case 5332100:
    case 5332200:
      OpenInNotepad(info.LyricsFile);
      break;
    case 5331100:
      SaveShift(info);
      break;
    case 5331200:
      ReloadLyrics(info);
      break;
    case 5333100:
      info.TimeOffset = Shifted(info.TimeOffset, 500);
      break;
    case 5333200:
      info.TimeOffset = Shifted(info.TimeOffset, -500);
      break;

    case 5410000:
      SetWindowStyle(1);
      break;
    case 5420000:
      SetWindowStyle(0);
      break;
    case 5510000:
      ToggleShowTop();
      break;
    case 5521100:
      ShowHelp();
      break;
    case kExitTag:
      info.ExitRequested = true;
      Close();  // FormClose hides the window and pauses the watch thread
      break;
  }
}

void TfrmOrumaLyrics::UseSkin(TMenuItem& item, std::string path, std::string name) {
  TLyricsInfo& info = *LyricsInfo;
  UnchooseItemsAbove(*mnuSkin, 5224099);
  Unchoose(*mnuPlayerSkin);
  Choose(item);
  info.UsePlayerSkin = 1;
  info.SkinPath = std::move(path);
  info.SkinName = std::move(name);
  ApplySkin(1);
}

void TfrmOrumaLyrics::UseColors(TMenuItem& item, std::string id, std::string name) {
  TLyricsInfo& info = *LyricsInfo;
  UnchooseItemsAbove(*mnuColor, 5252099);
  Unchoose(*mnuSkinColor);
  Choose(item);
  info.UsePlayerMatchColor = 1;
  info.ColorID = std::move(id);
  info.ColorName = std::move(name);
  info.ColorsChanged = true;
}

void TfrmOrumaLyrics::SetWindowStyle(int32_t target) {
  TMenuItem& chosen = target == 1 ? *mnuMiniStyle : *mnuStandardStyle;
  TMenuItem& other = target == 1 ? *mnuStandardStyle : *mnuMiniStyle;
  if (LyricsInfo->GcWStyle == target) {  // only the enabling can be out of step
    chosen.Enabled = false;
    other.Enabled = true;
    return;
  }
  LyricsInfo->GcWStyle = target;
  Choose(chosen);
  Unchoose(other);
  ApplySkin(1);
}

void TfrmOrumaLyrics::ToggleShowTop() {
  TLyricsInfo& info = *LyricsInfo;
  const bool top = !mnuShowTop->Checked;
  info.GcWShowTop = top ? 1 : 0;
  mnuShowTop->Checked = top;
  // Only the band changes: the window is neither moved, sized nor activated.
  const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
  HWND after = top ? HWND_TOPMOST : HWND_NOTOPMOST;
  SetWindowPos(Handle(), after, 0, 0, 0, 0, flags);
  if (info.PlayerVersion > 28 && info.EmbedWnd)
    SetWindowPos(info.EmbedWnd, after, 0, 0, 0, 0, flags);
}

void TfrmOrumaLyrics::ClearDisplayStyleChecks(int Flag) {
  if (Flag != 0) return;
  for (TMenuItem* item :
       {mnuMultiLineLyrics, mnuDoubleLineLyrics, mnuSingleLineLyrics, mnuLevelScrollLyrics})
    Unchoose(*item);
}

void TfrmOrumaLyrics::mnuShowTopClick(TMenuItem& item) {
  mnuMenuClick(item);
  TellSettingDialog(1);
}

void TfrmOrumaLyrics::mnuDisplayLyricsClick(TMenuItem& item) {
  mnuMenuClick(item);
  TellSettingDialog(2);
}

void TfrmOrumaLyrics::mnuKaraokaClick(TMenuItem& item) {
  mnuMenuClick(item);
  TellSettingDialog(3);
}

void TfrmOrumaLyrics::mnuTransparencyChangeClick(TMenuItem& item) {
  mnuMenuClick(item);
  TellSettingDialog(4);
}

// Word goes to the dialog only when the colours start or stop following the
// skin; a change from one colour set to another sends none.
void TfrmOrumaLyrics::mnuColorChangeClick(TMenuItem& item) {
  const int32_t before = LyricsInfo->UsePlayerMatchColor;
  mnuMenuClick(item);
  if (LyricsInfo->UsePlayerMatchColor != before) TellSettingDialog(5);
}

// Items hidden from the menu still answer their keys; a key runs the command
// itself and tells the settings dialog nothing.
void TfrmOrumaLyrics::FormKeyDown(WORD& key, TShiftState shift) {
  TMenuItem* item = LyricsMenu.Items.FindShortCut(MakeShortCut(key, shift));
  if (!item) return;
  const int32_t tag = item->Tag;
  mnuMenuClick(*item);
  // Exit has hidden the window; the system's own Alt+F4 would close it a
  // second time (inside the player's frame: close the frame).
  if (tag == kExitTag) key = 0;
}

// Brings the window back as the loader's DoShowLyricsWindow does: after Exit
// the player's frame (embedded) or the window is hidden and the watch thread
// paused, and showing the form alone would bring back neither.
void TfrmOrumaLyrics::LyricsTrayIconDblClick() {
  if (IsIconic(Handle()) || IsZoomed(Handle())) ShowWindow(Handle(), SW_RESTORE);
  Show();
  BringBackLyricsWindow();
}
