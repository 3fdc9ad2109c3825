#pragma once
// How long this thread's message loop is held, seen from the host's side: a
// thread of its own posts a time stamp every 20 ms to a window of this thread,
// and the window notes how long each stamp waited before a message loop
// dispatched it. A loop of ours that dispatches (a menu, a message box) does
// not count as held; a wait that answers only sent messages does.
#include <windows.h>

#include <atomic>
#include <functional>

class TLoopHoldMeter {
 public:
  TLoopHoldMeter();  // starts measuring
  ~TLoopHoldMeter();
  TLoopHoldMeter(const TLoopHoldMeter&) = delete;
  TLoopHoldMeter& operator=(const TLoopHoldMeter&) = delete;

  // The longest wait of a stamp dispatched since the start or the last
  // Reset, in ms.
  DWORD LongestMs() const { return longest_; }
  void Reset();

  // Pumps this thread's messages until a stamp posted from now on has been
  // handled (at most 10 s), so the stamps of a hold that just ended are in.
  void Drain();
  // The longest hold while work ran, every stamp posted before it ended in.
  DWORD Measure(const std::function<void()>& work);

 private:
  static DWORD WINAPI Stamper(void* self);
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

  HWND window_ = nullptr;
  HANDLE stop_ = nullptr;
  HANDLE thread_ = nullptr;
  std::atomic<DWORD> longest_{0};
  DWORD lastStamp_ = 0;  // when the stamp handled last was posted
};
