#pragma once
// The two settings files in "SetInfo\".
#include <string>

void LoadSettings();
// Writes both files; false when one of them could not be written.
bool SaveSettings();
std::string FindPlayerIni(const std::string& ModuleFile, const std::string& PlugPath);
