// Settings files. Not built yet: defaults only.
#include "core/Settings.h"

#include "core/LyricsInfo.h"

void LoadSettings() {
  TLyricsInfo& info = *LyricsInfo;
  info.WindowWidth = 275;
  info.WindowHeight = 100;
}
bool SaveSettings() { return true; }
std::string FindPlayerIni(const std::string&, const std::string&) { return {}; }
