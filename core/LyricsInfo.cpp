/*
 * Defines the global state pointer, null until set, and the plug-in folder getter.
 */
#include "core/LyricsInfo.h"

#include "core/Text.h"

TLyricsInfo* LyricsInfo = nullptr;

std::string TLyricsInfo::PluginFolder() const { return ExtractFilePath(ModuleFile); }
