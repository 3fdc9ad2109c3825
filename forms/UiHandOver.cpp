/*
 * Gathers work bits in a mask that one posted message later empties into OnWork. The mutex makes
 * the target check and the post a single step, so Stop cannot clear the target between them.
 */
#include "forms/UiHandOver.h"

namespace {
constexpr UINT kWorkMessage = WM_APP + 0x41;
}

TUiHandOver::TUiHandOver() {
  TControlArgs args;
  args.ClassName = "OrumaHandOver";
  args.Style = 0;
  args.Parent = HWND_MESSAGE;
  CreateHandle(args);
  FTarget = Handle();
}

TUiHandOver::~TUiHandOver() { Stop(); }

void TUiHandOver::Post(uint32_t work) {
  if (!work) return;
  std::lock_guard<std::mutex> lock(FMutex);
  if (!FTarget) return;
  // Only the first bit after a run posts; later ones ride on that message.
  if (FPending.fetch_or(work) == 0) PostMessageA(FTarget, kWorkMessage, 0, 0);
}

void TUiHandOver::Stop() {
  std::lock_guard<std::mutex> lock(FMutex);
  // A message still in the queue finds no target and runs nothing.
  FTarget = nullptr;
  FPending = 0;
}

void TUiHandOver::Dispatch(TMessage& m) {
  if (m.Msg != kWorkMessage) {
    TControl::Dispatch(m);
    return;
  }
  uint32_t work = 0;
  {
    // The lock ends before OnWork runs, so the handler may call Post or Stop without deadlock.
    std::lock_guard<std::mutex> lock(FMutex);
    if (FTarget) work = FPending.exchange(0);
  }
  if (work && OnWork) OnWork(work);
}
