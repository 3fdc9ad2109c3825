#include "dialogs/EditLyricsFile.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

namespace {

// "C:\..." or "\\server\share\...": a relative path would be looked up in the
// host's current folder, and one beginning with "/" read as a Notepad switch.
bool IsAbsolutePath(const std::string& path) {
  if (path.size() >= 3 && path[1] == ':' && path[2] == '\\')
    return (path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z');
  return path.size() > 2 && path[0] == '\\' && path[1] == '\\';
}

}  // namespace

bool EditLyricsFile(const std::string& path) {
  if (!IsAbsolutePath(path)) return false;
  // Windows file names hold no double quote, so the quoted path is one argument.
  const std::string parameter = "\"" + path + "\"";
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteA(nullptr, "open", "Notepad.exe", parameter.c_str(), nullptr, SW_SHOWNORMAL));
  return result > 32;
}
