#pragma once
// Message boxes and the common dialogs (font, colour, folder, open file) of the
// plug-in go through one replaceable service, so that a test can answer them
// instead of a user. The default service shows the system's dialogs.
#include <windows.h>

#include <string>

class TDialogService {
 public:
  virtual ~TDialogService() = default;
  // IDOK, IDYES, IDNO ... as MessageBoxA.
  virtual int ShowBox(HWND owner, const std::string& text, const std::string& caption,
                         UINT type);
  // Start values in, the user's choice out; false when the user cancelled.
  // effects: offer colour, underline and strike-out too.
  virtual bool PickFont(HWND owner, LOGFONTA& font, COLORREF& color, bool effects);
  virtual bool PickColor(HWND owner, COLORREF& color);
  // folder: the start folder in, the chosen folder (no trailing "\") out.
  virtual bool PickFolder(HWND owner, const std::string& title, std::string& folder);
  // filter: pairs of texts separated by '|' ("歌词文件|*.lrc"); file: start name in, choice out.
  virtual bool PickOpenFile(HWND owner, const std::string& filter, std::string& file);
};

// The service in use.
TDialogService& DialogService();
// Installs another service (null puts the system's back); returns the previous
// one. Not owned.
TDialogService* SetDialogService(TDialogService* service);
