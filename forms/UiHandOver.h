#pragma once
// Hands work from another thread to the user-interface thread: Post sets bits
// of work and posts one message to a message-only window; the window's thread
// runs OnWork with every bit set since. Posts made before the handler ran are
// coalesced into one run. Create and destroy it on the user-interface thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

#include "forms/Control.h"

class TUiHandOver : public TControl {
 public:
  TUiHandOver();
  ~TUiHandOver() override;

  // Any thread. Does nothing once Stop has run.
  void Post(uint32_t work);
  // UI thread: no OnWork runs after this returns, and pending work is dropped.
  void Stop();
  // Work handed over but not yet run.
  uint32_t Pending() const { return FPending.load(); }

  std::function<void(uint32_t work)> OnWork;

 protected:
  void Dispatch(TMessage& m) override;

 private:
  std::atomic<uint32_t> FPending{0};
  std::mutex FMutex;  // Post against Stop
  HWND FTarget = nullptr;
};
