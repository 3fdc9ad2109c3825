#pragma once
// What the settings dialog's tests share: a state object of its own in a
// scoped folder, the lyrics window's side recorded instead of run, scripted
// common dialogs, and the one dialog made at a chosen page.
#include <windows.h>

#include <set>
#include <string>
#include <vector>

#include "core/LyricsInfo.h"
#include "dialogs/LyricsSet.h"
#include "dialogs/SettingCommands.h"
#include "forms/ScriptedDialogService.h"
#include "tools/testsupport/TempFolder.h"

class TRecordingCommands : public TSettingCommands {
 public:
  TRecordingCommands() : previous_(SetSettingCommands(this)) {}
  ~TRecordingCommands() override { SetSettingCommands(previous_); }

  std::vector<TSettingCommand> Ran;
  std::set<TSettingCommand> CheckMarks;
  std::vector<bool> TrayIcon;  // every SetTrayIcon, in order
  int Snaps = 0;
  bool HasFont = false;
  TFont Font;

  void Run(TSettingCommand command) override { Ran.push_back(command); }
  bool IsChecked(TSettingCommand command) override { return CheckMarks.count(command) > 0; }
  void SetTrayIcon(bool enable) override { TrayIcon.push_back(enable); }
  void SnapToPlayerWindows() override { ++Snaps; }
  bool GetLyricsFont(TFont& font) override {
    if (HasFont) font = Font;
    return HasFont;
  }
  void SetLyricsFont(const TFont& font) override {
    Font = font;
    HasFont = true;
  }

 private:
  TSettingCommands* previous_;
};

class TSettingDialogFixture {
 public:
  TSettingDialogFixture();
  ~TSettingDialogFixture();

  // Makes the dialog at page (as the menu does) and returns it; null on failure.
  TfrmSetting* Open(int page = 1);
  // The same, created but not shown.
  TfrmSetting* OpenHidden(int page);
  void Close();
  TDialogControl& C(const char* name) const { return dialog_->Item(name); }
  // Characters through the edit's window, as the keyboard sends them.
  static void Type(TDialogControl& edit, const std::string& keys);
  // Moves the focus from the edit to another control, which raises its Exit.
  void Leave(TDialogControl& edit);

  TTempFolder folder;
  TLyricsInfo info;
  TRecordingCommands commands;
  TScriptedDialogService service;
  TfrmSetting* dialog_ = nullptr;

 private:
  TLyricsInfo* saved_;
};
