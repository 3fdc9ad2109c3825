/*
 * Runs a Windows timer on a window created when the timer is first enabled; both setters store
 * their value and let Update apply it.
 */
#include "forms/Timer.h"

namespace {
constexpr UINT_PTR kTimerId = 1;
}

void TTimer::SetInterval(unsigned ms) {
  FInterval = ms;
  Update();
}

void TTimer::SetEnabled(bool enabled) {
  FEnabled = enabled;
  Update();
}

void TTimer::Update() {
  if (!Handle() && FEnabled) {
    TControlArgs args;
    args.ClassName = "OrumaTimer";
    args.Style = 0;
    args.Parent = HWND_MESSAGE;
    CreateHandle(args);
  }
  if (!Handle()) return;
  // Any setter call restarts the full interval, and an interval of 0 leaves the timer stopped.
  KillTimer(Handle(), kTimerId);
  if (FEnabled && FInterval > 0) SetTimer(Handle(), kTimerId, FInterval, nullptr);
}

void TTimer::TimerHook(UINT_PTR id) {
  // A WM_TIMER already queued survives KillTimer, so FEnabled is tested again.
  if (id == kTimerId && FEnabled && OnTimer) OnTimer();
}
