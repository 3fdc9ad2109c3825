#pragma once
// A visible top-level window of a second thread of the host that stops
// answering messages: the thread makes it, then waits without pumping until
// the window is released (or the hang's bound runs out), as a host thread
// stuck in a long call would.
#include <windows.h>

#include <string>

class THungWindow {
 public:
  // Made and hung by the time the constructor returns.
  explicit THungWindow(const std::string& title = "Hung Window", DWORD hangMs = 30000);
  ~THungWindow();  // releases the thread and waits for it
  THungWindow(const THungWindow&) = delete;
  THungWindow& operator=(const THungWindow&) = delete;

  HWND Handle() const { return hwnd_; }
  DWORD HangMs() const { return hangMs_; }

 private:
  static DWORD WINAPI Run(void* self);

  std::string title_;
  DWORD hangMs_;
  HWND hwnd_ = nullptr;
  HANDLE made_ = nullptr, release_ = nullptr, thread_ = nullptr;
};
