#pragma once
// What of ours is on the user-interface thread's stack: our frames (a message
// of our windows being handled, an export, a modal loop) and, among them, our
// modal loops (the popup menus, the system's move and size loops, message
// boxes, the common dialogs, the rename dialog's loop, the bounded waits that
// answer sent messages). While a loop runs, the host's own messages are
// handled from inside it, so a host's DoQuit, and its FreeLibrary after it,
// can come with our frames still on the stack; the module must stay mapped
// until they have all returned (core/ModulePin.h).
#include <windows.h>

// Counts, while it lives, as one frame of ours on this thread's stack.
class TOurFrame {
 public:
  TOurFrame();
  ~TOurFrame();
  TOurFrame(const TOurFrame&) = delete;
  TOurFrame& operator=(const TOurFrame&) = delete;
};

// Marks one modal loop of ours for as long as it lives; it is a frame of ours too.
class TModalLoop {
 public:
  TModalLoop();
  ~TModalLoop();
  TModalLoop(const TModalLoop&) = delete;
  TModalLoop& operator=(const TModalLoop&) = delete;

 private:
  TOurFrame frame_;
};

// How many of our frames, and of our modal loops, are on this thread's stack.
int OurFrameDepth();
int ModalLoopDepth();

// Ends the loops on this thread that can be ended from inside them: the menu
// loop (EndMenu) and the move and size loops (WM_CANCELMODE to the window
// holding the capture). A message box or a common dialog ends with its owner
// window, the rename dialog's loop with its window; a bounded wait runs out.
void EndModalLoops();

// Runs action once, as the last of our frames on this thread returns (at once
// when none is on the stack). What it does must make no message retrieval.
void WhenOurFramesReturned(void (*action)());
