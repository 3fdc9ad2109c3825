/*
 * Moves, hides and shows a main window together with a list of others. Docking is not stored:
 * MoveMain works it out from the window rectangles on each call. ShowAll does keep state, since
 * hiding records which windows a later show brings back.
 */
#include "tools/testplayer/PlayerWindowGroup.h"

#include <algorithm>

#include "tools/testplayer/WindowClasses.h"

namespace {

RECT RectOf(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return r;
}

void MoveTo(HWND hwnd, int x, int y) {
  SetWindowPos(hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

bool Touching(const RECT& a, const RECT& b) {
  // The overlap is strict, so windows that meet only at a corner do not touch, nor do windows one
  // pixel apart. Spans 40 to 156 and 156 to 272 share the edge at 156.
  const bool overlapX = a.left < b.right && b.left < a.right;
  const bool overlapY = a.top < b.bottom && b.top < a.bottom;
  return (overlapX && (a.bottom == b.top || a.top == b.bottom)) ||
         (overlapY && (a.right == b.left || a.left == b.right));
}

TPlayerWindowGroup::~TPlayerWindowGroup() {
  // Windows that came in through Add are left to their owner.
  for (HWND hwnd : made_) DestroyWindow(hwnd);
}

HWND TPlayerWindowGroup::Make(const char* className, const char* title, RECT b, bool visible,
                              bool withChild) {
  RegisterClassOnce(className, PlainWindowProc);
  HWND hwnd = CreateWindowExA(WS_EX_TOOLWINDOW, className, title, WS_POPUP | WS_CAPTION, b.left,
                              b.top, b.right - b.left, b.bottom - b.top, nullptr, nullptr,
                              ProgramInstance(), nullptr);
  if (!hwnd) return nullptr;
  if (withChild)
    CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, hwnd, nullptr,
                    ProgramInstance(), nullptr);
  if (visible) ShowWindow(hwnd, SW_SHOWNOACTIVATE);
  made_.push_back(hwnd);
  members_.push_back(hwnd);
  return hwnd;
}

void TPlayerWindowGroup::MoveMain(int x, int y) {
  SetForegroundWindow(main_);
  const RECT from = RectOf(main_);
  // Docked: touching the main window or a window already taken along.
  std::vector<RECT> glued{from};
  std::vector<HWND> along;
  // Passes repeat until one adds nothing, because a chain may be listed in any order. With members
  // B, A, where A touches the main window and B only A, the first pass takes A and the second B.
  // Hidden windows stay behind.
  for (bool grew = true; grew;) {
    grew = false;
    for (HWND m : members_) {
      if (!IsWindowVisible(m) || std::find(along.begin(), along.end(), m) != along.end()) continue;
      const RECT r = RectOf(m);
      if (std::any_of(glued.begin(), glued.end(), [&](const RECT& g) { return Touching(g, r); })) {
        along.push_back(m);
        glued.push_back(r);
        grew = true;
      }
    }
  }
  // Moving the main window from (40, 40) to (100, 60) gives 60 and 20, so a docked window at (40,
  // 156) goes to (100, 176).
  const int dx = x - from.left, dy = y - from.top;
  MoveTo(main_, x, y);
  for (HWND m : along) {
    const RECT r = RectOf(m);
    MoveTo(m, r.left + dx, r.top + dy);
  }
}

void TPlayerWindowGroup::MoveAlone(HWND hwnd, int x, int y) {
  SetForegroundWindow(hwnd);
  MoveTo(hwnd, x, y);
}

void TPlayerWindowGroup::Park() { MoveTo(main_, -32000, -32000); }

void TPlayerWindowGroup::Unpark(int x, int y) { MoveTo(main_, x, y); }

void TPlayerWindowGroup::ShowAll(bool show) {
  if (!show) {
    shown_.clear();
    // Windows already hidden are not recorded, so they stay hidden on the next show.
    for (HWND m : members_)
      if (IsWindowVisible(m)) shown_.push_back(m);
    if (IsWindowVisible(main_)) shown_.push_back(main_);
    for (HWND m : shown_) ShowWindow(m, SW_HIDE);
    return;
  }
  for (HWND m : shown_) ShowWindow(m, SW_SHOWNOACTIVATE);
  shown_.clear();
}
