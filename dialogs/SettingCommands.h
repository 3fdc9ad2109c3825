#pragma once
// What the settings dialog asks of the lyrics window: its menu commands (with
// the window's own menu items), their check marks, the tray icon, the
// docking snap and the painter's font. The default goes to the one lyrics
// window; a test may put its own in place.
#include "forms/Font.h"

enum class TSettingCommand {
  ShowTop,
  Karaoka,
  MultiLine,
  DoubleLine,
  SingleLine,
  LevelScroll,
  NoTransparency,
  BackTransparency,
  SkinColor,
  Winamp2Color,
  Winamp5Color,
};

class TSettingCommands {
 public:
  virtual ~TSettingCommands() = default;
  // Runs the menu command; nothing without a lyrics window.
  virtual void Run(TSettingCommand command);
  // The check mark of the command's menu item.
  virtual bool IsChecked(TSettingCommand command);
  // Adds (true) or removes the tray icon.
  virtual void SetTrayIcon(bool enable);
  // Records the player windows the lyrics window now touches.
  virtual void SnapToPlayerWindows();
  // The font the painter draws with; false without a lyrics window.
  virtual bool GetLyricsFont(TFont& font);
  virtual void SetLyricsFont(const TFont& font);
};

TSettingCommands& SettingCommands();
// Installs other commands (null puts the lyrics window's back); returns the
// previous ones. Not owned.
TSettingCommands* SetSettingCommands(TSettingCommands* commands);
