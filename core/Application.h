#pragma once
// Process-wide facts every window of the plug-in shares.
#include <windows.h>

#include <string>

struct TApplication {
  std::string HelpFile;  // plug-in folder + "Help.chm"
  HWND Handle = nullptr;  // owner of every window of the plug-in (the player window; not owned)
};

extern TApplication Application;
