#pragma once
// The player-watch thread's runner: start, pause and resume, stop. What one
// pass does is a hook of its own (SetWatchPass); the runner only calls it
// every 300 ms while it runs. StartWatchThread and its neighbours are in
// window/LyricsWindowControl.h.

// One pass. Runs on the watch thread; it never touches a window itself.
using TWatchPass = void (*)();

// The pass the next started thread makes; null makes none.
void SetWatchPass(TWatchPass pass);

// How long StopWatchThread waits for the thread to end, answering messages
// sent to the calling thread meanwhile. A thread that has not ended by then is
// left to end on its own: it keeps the module loaded until it has.
constexpr unsigned WatchStopWaitMs = 2000;
