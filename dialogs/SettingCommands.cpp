// The settings dialog's way to the lyrics window.
#include "dialogs/SettingCommands.h"

#include "core/LyricsInfo.h"
#include "window/LyricsMain.h"

namespace {

// Run and IsChecked both look up their item here, so a command's click and its check mark belong
// to the same menu item. A value that no case names gives null, which both callers test for.
TMenuItem* ItemOf(TfrmOrumaLyrics& form, TSettingCommand command) {
  switch (command) {
    case TSettingCommand::ShowTop: return form.mnuShowTop;
    case TSettingCommand::Karaoka: return form.mnuKaraoka;
    case TSettingCommand::MultiLine: return form.mnuMultiLineLyrics;
    case TSettingCommand::DoubleLine: return form.mnuDoubleLineLyrics;
    case TSettingCommand::SingleLine: return form.mnuSingleLineLyrics;
    case TSettingCommand::LevelScroll: return form.mnuLevelScrollLyrics;
    case TSettingCommand::NoTransparency: return form.mnuNoTransparency;
    case TSettingCommand::BackTransparency: return form.mnuBackTransparency;
    case TSettingCommand::SkinColor: return form.mnuSkinColor;
    case TSettingCommand::Winamp2Color: return form.mnuWinamp2Color;
    case TSettingCommand::Winamp5Color: return form.mnuWinamp5Color;
  }
  return nullptr;
}

TSettingCommands defaultCommands;
// Never null: SetSettingCommands puts the default's address here when given null, so
// SettingCommands can dereference it without a test.
TSettingCommands* current = &defaultCommands;

}  // namespace

// Always on top and karaoke go through their items' own handlers, which tell
// this dialog back what changed; the others run the dispatcher directly.
void TSettingCommands::Run(TSettingCommand command) {
  if (!frmOrumaLyrics) return;
  TMenuItem* item = ItemOf(*frmOrumaLyrics, command);
  if (!item) return;
  if (command == TSettingCommand::ShowTop)
    frmOrumaLyrics->mnuShowTopClick(*item);
  else if (command == TSettingCommand::Karaoka)
    frmOrumaLyrics->mnuKaraokaClick(*item);
  else
    frmOrumaLyrics->mnuMenuClick(*item);
}

bool TSettingCommands::IsChecked(TSettingCommand command) {
  if (!frmOrumaLyrics) return false;
  TMenuItem* item = ItemOf(*frmOrumaLyrics, command);
  return item && item->Checked;
}

void TSettingCommands::SetTrayIcon(bool enable) {
  if (frmOrumaLyrics) frmOrumaLyrics->LyricsTrayIcon.SetEnable(enable);
}

void TSettingCommands::SnapToPlayerWindows() {
  // DockPos is a member of LyricsInfo, so the state object is needed as well as the window.
  if (frmOrumaLyrics && LyricsInfo) frmOrumaLyrics->SnapToPlayerWindows(LyricsInfo->DockPos);
}

bool TSettingCommands::GetLyricsFont(TFont& font) {
  // A window may exist without a back buffer; font is then left as the caller had it.
  if (!frmOrumaLyrics || !frmOrumaLyrics->FBackBuffer) return false;
  font = frmOrumaLyrics->FBackBuffer->Canvas().Font;
  return true;
}

// The font goes straight to the back buffer's canvas. Without a buffer the call does nothing, and
// the font is not kept for later.
void TSettingCommands::SetLyricsFont(const TFont& font) {
  if (frmOrumaLyrics && frmOrumaLyrics->FBackBuffer)
    frmOrumaLyrics->FBackBuffer->Canvas().Font = font;
}

TSettingCommands& SettingCommands() { return *current; }

// The installed object must stay alive until another call replaces it.
TSettingCommands* SetSettingCommands(TSettingCommands* commands) {
  TSettingCommands* previous = current;
  current = commands ? commands : &defaultCommands;
  // Null stands for the default in both directions, so handing the result back restores what was
  // there: the first install returns null, and passing that null later brings defaultCommands
  // back.
  return previous == &defaultCommands ? nullptr : previous;
}
