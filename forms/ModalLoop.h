#pragma once
// Our modal loops (the popup menu, the system move loop, message boxes, the
// common dialogs) and what must wait until they have all returned. While one
// runs, the host's own messages are dispatched from inside it, so a host's
// DoQuit can arrive with our frames still on the stack.
#include <windows.h>

// Marks one modal loop of ours for as long as it lives.
class TModalLoop {
 public:
  TModalLoop();
  ~TModalLoop();
  TModalLoop(const TModalLoop&) = delete;
  TModalLoop& operator=(const TModalLoop&) = delete;
};

// How many of our modal loops are on this (the user-interface) thread's stack.
int ModalLoopDepth();

// Ends the loops on this thread: the menu loop (EndMenu) and the move loop
// (WM_CANCELMODE to the window holding the capture). A message box ends with
// its owner window.
void EndModalLoops();

// Runs action once, when the last of our modal loops has returned (at once
// when none runs).
void WhenModalLoopsReturned(void (*action)());
