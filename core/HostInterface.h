#pragma once
// Start-up, show, value pushes and shut-down behind the five exports.
// Each function is what its export does; core/Exports.cpp only wraps them so
// that no exception reaches the loader.
#include <windows.h>

#include <cstdint>

#include "core/WinampIpc.h"

enum : int32_t { ExecCmdFileName = 1, ExecCmdLength = 2, ExecCmdPosition = 3 };

int32_t HostGetMainControl(HWND playerWnd, const char* hostPath, const char* moduleFile,
                           const char* versionText, int32_t playerKind);
HWND HostDoInit();
void HostDoShowLyricsWindow();
void HostDoExecute(int32_t cmd, double value, const char* text);
void HostDoQuit();

// Seconds to milliseconds: rounded to 15 significant digits, then truncated
// toward zero; NaN gives 0 and values out of range saturate.
int32_t SecondsToMs(double seconds);

// Reads the player's version from the first two characters of its text
// ("29" → 29, "5" → 5); a text without a leading digit gives 0.
int32_t VersionFromText(const char* text);

class TSetInfo;

// The settings ask for the lyrics window to sit inside the player's frame:
// a Winamp host from 2.9 on, standard style, following the player's skin.
bool IsEmbeddedSetting(const TSetInfo& info);

// True when the lyrics window sits inside the player's frame window: the
// settings ask for it and the player made the frame.
bool IsEmbeddedMode();

// The player's embed record (filled from version 29 on).
extern embedWindowState EmbedState;
