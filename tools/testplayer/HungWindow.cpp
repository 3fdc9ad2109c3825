/*
 * Keeps a window on a thread of its own unresponsive for a bounded time. The constructor starts
 * the thread and waits for made_; the destructor sets release_ and waits for the thread to finish.
 */
#include "tools/testplayer/HungWindow.h"

namespace {

constexpr const char* kClass = "OrumaTestHungWindow";

void RegisterClassOnce() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = kClass;
  RegisterClassA(&wc);  // fails harmlessly when already registered
}

}  // namespace

THungWindow::THungWindow(const std::string& title, DWORD hangMs)
    : title_(title), hangMs_(hangMs) {
  made_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  release_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  thread_ = CreateThread(nullptr, 0, Run, this, 0, nullptr);
  HANDLE both[] = {made_, thread_};
  WaitForMultipleObjects(2, both, FALSE, 10000);
}

THungWindow::~THungWindow() {
  SetEvent(release_);
  if (thread_) {
    // Outlasts the hang's own bound: 30000 ms there gives 40000 ms here.
    WaitForSingleObject(thread_, hangMs_ + 10000);
    CloseHandle(thread_);
  }
  CloseHandle(release_);
  CloseHandle(made_);
}

DWORD WINAPI THungWindow::Run(void* self) {
  auto& w = *static_cast<THungWindow*>(self);
  RegisterClassOnce();
  w.hwnd_ = CreateWindowExA(WS_EX_TOOLWINDOW, kClass, w.title_.c_str(), WS_POPUP | WS_VISIBLE,
                            700, 500, 120, 60, nullptr, nullptr, GetModuleHandleA(nullptr),
                            nullptr);
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  // Set after hwnd_ is written, so the thread woken in the constructor can read Handle() without a
  // lock.
  SetEvent(w.made_);
  // Hung: nothing sent to the window is answered until released.
  WaitForSingleObject(w.release_, w.hangMs_);
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  // Windows lets only the thread that made a window destroy it, so this cannot move into the
  // destructor.
  if (w.hwnd_) DestroyWindow(w.hwnd_);
  return 0;
}
