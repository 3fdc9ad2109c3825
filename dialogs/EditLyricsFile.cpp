#include "dialogs/EditLyricsFile.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

bool OpenInNotepad(const std::string& path) {
  // Windows file names hold no double quote, so the quoted path is one argument.
  const std::string parameter = "\"" + path + "\"";
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteA(nullptr, "open", "Notepad.exe", parameter.c_str(), nullptr, SW_SHOWNORMAL));
  return result > 32;
}
