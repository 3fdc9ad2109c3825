/*
 * Counts nested modal loops and runs one waiting action when the count falls to zero.
 */
#include "forms/ModalLoop.h"

namespace {

int depth = 0;
void (*whenReturned)() = nullptr;

void RunWhenReturned() {
  void (*action)() = whenReturned;
  // Cleared before the call, so the action runs once even if it starts a modal loop itself.
  whenReturned = nullptr;
  if (action) action();
}

}  // namespace

TModalLoop::TModalLoop() { ++depth; }

TModalLoop::~TModalLoop() {
  if (--depth == 0) RunWhenReturned();
}

int ModalLoopDepth() { return depth; }

void EndModalLoops() {
  if (depth == 0) return;
  EndMenu();
  if (HWND captured = GetCapture()) SendMessageA(captured, WM_CANCELMODE, 0, 0);
}

void WhenModalLoopsReturned(void (*action)()) {
  // Replaces an action that is still waiting.
  whenReturned = action;
  if (depth == 0) RunWhenReturned();
}
