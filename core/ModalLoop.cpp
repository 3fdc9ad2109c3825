#include "core/ModalLoop.h"

namespace {

// Per thread: a host may call an export from a thread of its own, and only
// the user-interface thread's frames matter to its loop.
thread_local int frames = 0;
thread_local int loops = 0;
thread_local void (*whenReturned)() = nullptr;

void RunWhenReturned() {
  void (*action)() = whenReturned;
  whenReturned = nullptr;
  if (action) action();
}

}  // namespace

TOurFrame::TOurFrame() { ++frames; }

TOurFrame::~TOurFrame() {
  if (--frames == 0) RunWhenReturned();
}

TModalLoop::TModalLoop() { ++loops; }

TModalLoop::~TModalLoop() { --loops; }

int OurFrameDepth() { return frames; }

int ModalLoopDepth() { return loops; }

void EndModalLoops() {
  if (loops == 0) return;
  GUITHREADINFO gui{};
  gui.cbSize = sizeof gui;
  const bool moving =
      GetGUIThreadInfo(GetCurrentThreadId(), &gui) && (gui.flags & GUI_INMOVESIZE);
  EndMenu();
  if (HWND captured = GetCapture()) SendMessageA(captured, WM_CANCELMODE, 0, 0);
  // Some systems' move and size loops go on after the capture has gone, until
  // the button comes up or Esc is pressed: the loop runs now, so it is the
  // next to retrieve a message, and Esc is what it looks for (the window is
  // about to go, so the key is posted to the thread).
  if (moving) PostThreadMessageA(GetCurrentThreadId(), WM_KEYDOWN, VK_ESCAPE, 0);
}

void WhenOurFramesReturned(void (*action)()) {
  whenReturned = action;
  if (frames == 0) RunWhenReturned();
}
