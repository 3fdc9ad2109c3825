#include "core/Help.h"

#include <windows.h>

#include "core/LyricsInfo.h"
#include "core/Text.h"

namespace {

constexpr UINT kHhDisplayTopic = 0;  // HH_DISPLAY_TOPIC
using THtmlHelpA = HWND(WINAPI*)(HWND owner, LPCSTR file, UINT command, DWORD_PTR data);

// Loaded once from the system folder (never from the host's folder or the
// current one) and kept: the help window lives on in the host's process.
THtmlHelpA HtmlHelpFunction() {
  static THtmlHelpA function = [] () -> THtmlHelpA {
    char folder[MAX_PATH] = "";
    UINT n = GetSystemDirectoryA(folder, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return nullptr;
    HMODULE module = LoadLibraryA((IncludeTrailingBackslash(folder) + "hhctrl.ocx").c_str());
    if (!module) return nullptr;
    // Through void(*)(): GetProcAddress's own type says nothing of the real one.
    return reinterpret_cast<THtmlHelpA>(
        reinterpret_cast<void (*)()>(GetProcAddress(module, "HtmlHelpA")));
  }();
  return function;
}

}  // namespace

std::string HelpFileName() {
  return LyricsInfo ? LyricsInfo->PluginFolder() + "Help.chm" : std::string();
}

void ShowHelp() {
  std::string file = HelpFileName();
  THtmlHelpA htmlHelp = HtmlHelpFunction();
  if (file.empty() || !htmlHelp) return;
  htmlHelp(nullptr, file.c_str(), kHhDisplayTopic, 0);
}
