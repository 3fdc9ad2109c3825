/*
 * Points the global LyricsInfo at the fixture's own state for its lifetime, then restores the old
 * pointer. Both ways of opening first close the previous dialog, then set SettingPageIndex before
 * the dialog is built.
 */
#include "dialogs/LyricsSetTestSupport.h"

#include "dialogs/DialogOpeners.h"
#include "tools/testplayer/PluginHost.h"
#include "window/LyricsMain.h"

TSettingDialogFixture::TSettingDialogFixture() : saved_(LyricsInfo) {
  LyricsInfo = &info;
  info.ModuleFile = folder / "OrumaLyrics.dll";
  info.MainIniFile = folder / "SetInfo\\OrumaLyrics.ini";
  info.PlayerKind = 2;
}

TSettingDialogFixture::~TSettingDialogFixture() {
  // The dialog must go while LyricsInfo still points at info.
  Close();
  LyricsInfo = saved_;
}

TfrmSetting* TSettingDialogFixture::Open(int page) {
  Close();
  SettingPageIndex = static_cast<uint8_t>(page);
  HWND hwnd = CreateSettingDialog();
  dialog_ = dynamic_cast<TfrmSetting*>(TControl::FromHandle(hwnd));
  PumpPending();
  return dialog_;
}

TfrmSetting* TSettingDialogFixture::OpenHidden(int page) {
  Close();
  SettingPageIndex = static_cast<uint8_t>(page);
  dialog_ = new TfrmSetting();
  if (!dialog_->Handle()) {
    delete dialog_;
    dialog_ = nullptr;
  }
  return dialog_;
}

void TSettingDialogFixture::Close() {
  if (info.SettingWnd && IsWindow(info.SettingWnd)) DestroyWindow(info.SettingWnd);
  PumpPending();
  dialog_ = nullptr;
}

void TSettingDialogFixture::Type(TDialogControl& edit, const std::string& keys) {
  // The cast stops sign extension: byte 0xB2 arrives as 0xB2, not 0xFFFFFFB2.
  for (char c : keys) SendMessageA(edit.Handle(), WM_CHAR, static_cast<unsigned char>(c), 0);
}

void TSettingDialogFixture::Leave(TDialogControl& edit) {
  // The edit must hold the focus before it can lose it.
  edit.SetFocus();
  dialog_->Item("vstOptionSet").SetFocus();
}
