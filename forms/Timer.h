#pragma once
// A timer on a message-only window of its own, so it needs no form; OnTimer
// runs on the thread that created it.
#include <functional>

#include "forms/Control.h"

class TTimer : public TControl {
 public:
  TTimer() = default;
  ~TTimer() override { SetEnabled(false); }

  unsigned Interval() const { return FInterval; }
  void SetInterval(unsigned ms);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool enabled);
  std::function<void()> OnTimer;

 protected:
  void TimerHook(UINT_PTR id) override;

 private:
  void Update();
  unsigned FInterval = 1000;
  bool FEnabled = false;
};
