#pragma once
// The two settings files in "SetInfo\": the main file (search folders and the
// outside loaders' flags) and the per-installation file of one host.
#include <string>

// Fills the state object from both files; missing or malformed values take
// their defaults. Makes the "SetInfo" and download folders when they are missing.
void LoadSettings();
// Captures the window position and writes both files with every key; false
// when a value could not be written (shut-down goes on regardless).
bool SaveSettings();
// The per-installation file under "SetInfo\" whose PlugPath names this host
// (letter case aside), or "" when none does.
std::string FindPlayerIni(const std::string& ModuleFile, const std::string& PlugPath);
