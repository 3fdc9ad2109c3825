/*
 * Plays the user's part in dialogs: the constructor makes the object the current service and keeps
 * what it displaced, and the destructor puts that back, so overlapping instances must end in
 * reverse order of creation. Each call is recorded before the front entry of its queue is used up
 * as the answer.
 */
#include "forms/ScriptedDialogService.h"

namespace {

// An empty script and a scripted nullopt both report a cancel and leave value untouched, but only
// the nullopt uses up an entry.
template <typename T, typename U>
bool Answer(std::deque<std::optional<T>>& script, U& value) {
  if (script.empty()) return false;
  std::optional<T> next = script.front();
  script.pop_front();
  if (!next) return false;
  value = *next;
  return true;
}

}  // namespace

TScriptedDialogService::TScriptedDialogService() : previous_(SetDialogService(this)) {}

TScriptedDialogService::~TScriptedDialogService() { SetDialogService(previous_); }

int TScriptedDialogService::ShowBox(HWND, const std::string& text, const std::string& caption,
                                       UINT type) {
  Boxes.push_back({text, caption, type});
  if (!BoxAnswers.empty()) {
    int answer = BoxAnswers.front();
    BoxAnswers.pop_front();
    return answer;
  }
  // The mask drops icon and button-default bits, so MB_YESNO | MB_ICONQUESTION (0x24) still
  // compares as MB_YESNO (4) and gives IDYES.
  return (type & MB_TYPEMASK) == MB_YESNO || (type & MB_TYPEMASK) == MB_YESNOCANCEL ? IDYES
                                                                                     : IDOK;
}

bool TScriptedDialogService::PickFont(HWND, LOGFONTA& font, COLORREF& color, bool effects) {
  ++CommonDialogs;
  FontEffects.push_back(effects);
  TFontAnswer answer;
  if (!Answer(Fonts, answer)) return false;
  font = answer.Font;
  color = answer.Color;
  return true;
}

bool TScriptedDialogService::PickColor(HWND, COLORREF& color) {
  ++CommonDialogs;
  return Answer(Colors, color);
}

bool TScriptedDialogService::PickFolder(HWND, const std::string&, std::string& folder) {
  ++CommonDialogs;
  return Answer(Folders, folder);
}

bool TScriptedDialogService::PickOpenFile(HWND, const std::string&, std::string& file) {
  ++CommonDialogs;
  return Answer(Files, file);
}
