#pragma once
// What start-up and shut-down ask of the lyrics window and its watch thread.
#include <windows.h>

// Creates the lyrics window (its own set-up runs inside); returns its handle.
HWND CreateLyricsWindow();
HWND LyricsWindowHandle();
void SetLyricsWindowBounds(int left, int top, int width, int height);
void ShowLyricsWindow(bool show);
// The window put away by Exit or by closing it comes back: shown in its normal
// state and in front (inside the player's frame, the frame), the Exit mark
// cleared and the watch thread running again.
void BringBackLyricsWindow();
void StopLyricsTimer();
// Fills the docking targets (kind 1) as a rebuild of the docking record, which
// the watch thread may be reading.
void FindLyricsDockTargets();
// Closes and frees the window (the state object says Quitting).
void CloseAndFreeLyricsWindow();

// The player-watch thread (kind 1 only).
void StartWatchThread();
bool WatchThreadExists();
void ResumeWatchThread();
// Lets the current pass finish and makes no further pass until resumed.
void PauseWatchThread();
// Tells the thread to end and waits for it, at most WatchStopWaitMs
// (window/WatchThread.h), answering messages sent to this thread meanwhile.
void StopWatchThread();
