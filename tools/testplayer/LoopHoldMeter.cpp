/*
 * A second thread posts its tick count to a message-only window of the constructing thread, and
 * the window procedure subtracts that count from the tick count at dispatch, so a loop that stops
 * dispatching shows up as one long wait. Measure drains before the work so that stamps delayed
 * earlier do not count, and again after it so that those the work delayed do.
 */
#include "tools/testplayer/LoopHoldMeter.h"

#include "tools/testplayer/PluginHost.h"
#include "tools/testplayer/WindowClasses.h"

namespace {

constexpr UINT kStampMessage = WM_APP + 0x71;
constexpr DWORD kStampEveryMs = 20;
constexpr char kClassName[] = "OrumaLoopHoldMeter";

}  // namespace

TLoopHoldMeter::TLoopHoldMeter() {
  RegisterClassOnce(kClassName, &TLoopHoldMeter::WindowProc);
  window_ = CreateWindowExA(0, kClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            ProgramInstance(), nullptr);
  if (!window_) return;
  // Set before the thread starts, because WindowProc drops a stamp that finds no object.
  SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  stop_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  thread_ = stop_ ? CreateThread(nullptr, 0, &TLoopHoldMeter::Stamper, this, 0, nullptr) : nullptr;
}

TLoopHoldMeter::~TLoopHoldMeter() {
  if (thread_) {
    SetEvent(stop_);
    // The thread is waited for before the event and the window it uses go away.
    WaitForSingleObject(thread_, 5000);
    CloseHandle(thread_);
  }
  if (stop_) CloseHandle(stop_);
  if (window_) {
    SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
}

void TLoopHoldMeter::Reset() { longest_ = 0; }

void TLoopHoldMeter::Drain() {
  if (!thread_) return;
  const DWORD since = GetTickCount();
  // The signed difference survives the tick count's wrap: a stamp of 5 against a start of
  // 0xFFFFFFFB gives 10, so it counts as later.
  PumpUntil([&] { return static_cast<LONG>(lastStamp_ - since) >= 0; });
}

DWORD TLoopHoldMeter::Measure(const std::function<void()>& work) {
  Drain();
  Reset();
  work();
  Drain();
  return LongestMs();
}

DWORD WINAPI TLoopHoldMeter::Stamper(void* parameter) {
  auto* self = static_cast<TLoopHoldMeter*>(parameter);
  while (WaitForSingleObject(self->stop_, kStampEveryMs) == WAIT_TIMEOUT) {
    PostMessageA(self->window_, kStampMessage, GetTickCount(), 0);
  }
  return 0;
}

LRESULT CALLBACK TLoopHoldMeter::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != kStampMessage) return DefWindowProcA(hwnd, msg, wParam, lParam);
  auto* self = reinterpret_cast<TLoopHoldMeter*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (!self) return 0;
  self->lastStamp_ = static_cast<DWORD>(wParam);
  const DWORD waited = GetTickCount() - self->lastStamp_;
  // A stamp posted at 1000 and dispatched at 1250 waited 250 ms, and replaces a longest wait of
  // 200.
  if (waited > self->longest_) self->longest_ = waited;
  return 0;
}
