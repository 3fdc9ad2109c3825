#pragma once
// A dialog service for tests: records every message box and common dialog it
// is asked for and answers from a script instead of a user. Installed for its
// lifetime.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "forms/DialogService.h"

class TScriptedDialogService : public TDialogService {
 public:
  TScriptedDialogService();
  ~TScriptedDialogService() override;

  struct TBox {
    std::string Text, Caption;
    UINT Type = 0;
  };
  std::vector<TBox> Boxes;         // every message box, in order
  std::deque<int> BoxAnswers;      // answers, first first; then IDOK (or IDYES)
  std::deque<std::optional<std::string>> Folders, Files;  // nullopt: cancelled
  std::deque<std::optional<COLORREF>> Colors;
  struct TFontAnswer {
    LOGFONTA Font{};
    COLORREF Color = 0;
  };
  std::deque<std::optional<TFontAnswer>> Fonts;
  std::vector<bool> FontEffects;   // whether each font dialog offered the effects
  int CommonDialogs = 0;           // font, colour, folder and file dialogs asked for

  int ShowBox(HWND owner, const std::string& text, const std::string& caption,
                 UINT type) override;
  bool PickFont(HWND owner, LOGFONTA& font, COLORREF& color, bool effects) override;
  bool PickColor(HWND owner, COLORREF& color) override;
  bool PickFolder(HWND owner, const std::string& title, std::string& folder) override;
  bool PickOpenFile(HWND owner, const std::string& filter, std::string& file) override;

 private:
  TDialogService* previous_;
};
