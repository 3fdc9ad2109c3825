#pragma once
// The player-watch pass on the Windows side: it takes the snapshot, runs the
// pass, records what the thread may record itself, and hands the rest to the
// lyrics window on the user-interface thread.
#include <windows.h>

#include <cstddef>

// User-interface thread, before the first pass: the window the work goes to.
void OpenPlayerWatch(HWND lyricsWnd);
// User-interface thread, before the window goes: after it no pass touches the
// window or the state; pending work is dropped.
void ClosePlayerWatch();

// One pass; any thread. Catches everything.
void PlayerWatchPass();

// User-interface thread: the number of lyrics lines, for the passes to read.
void PublishLyricsLineCount(size_t lines);

// How long a pass waits for the player's answer to one message.
constexpr UINT kPlayerAnswerTimeoutMs = 400;
