// The watch thread's lifecycle. It is a plain Win32 thread, not a std::thread:
// nothing of it is destroyed with the module's globals, so a host that frees
// the library or exits without DoQuit does not bring the runtime down.
//
// The thread holds a reference to this module of its own and leaves through
// FreeLibraryAndExitThread. We chose that over "told to stop and left" for two
// reasons: DllMain may not wait for a thread (the loader lock), and a thread
// that is only told to stop can still be inside its pass when the host frees
// the library; with its own reference the code under it stays mapped until its
// very last instruction, whichever way the host leaves. StopWatchThread waits
// for it only a bounded time; should that wait give up, the thread ends later
// on its own, and the module goes with it.
#include "window/WatchThread.h"

#include <windows.h>

#include <initializer_list>
#include <new>

#include "core/BoundedWait.h"
#include "window/LyricsWindowControl.h"

namespace {

// What one thread owns: its events (its own duplicates) and its module reference.
struct TWatchRun {
  HANDLE Stop = nullptr;
  HANDLE Running = nullptr;  // set: make passes; reset: paused
  HMODULE Module = nullptr;
  TWatchPass Pass = nullptr;
};

// The user-interface thread's side. Plain handles: nothing here has a destructor.
TWatchPass watchPass = nullptr;
HANDLE thread = nullptr;
HANDLE stopEvent = nullptr;
HANDLE runningEvent = nullptr;

constexpr DWORD PassIntervalMs = 300;

void Loop(const TWatchRun& run) {
  const HANDLE stopOrRun[2] = {run.Stop, run.Running};
  for (;;) {
    // Stop comes first in the list, so it wins over running.
    if (WaitForMultipleObjects(2, stopOrRun, FALSE, INFINITE) != WAIT_OBJECT_0 + 1) return;
    if (run.Pass) {
      try {
        run.Pass();
      } catch (...) {
      }
    }
    if (WaitForSingleObject(run.Stop, PassIntervalMs) != WAIT_TIMEOUT) return;
  }
}

DWORD WINAPI WatchThreadMain(void* parameter) {
  auto* run = static_cast<TWatchRun*>(parameter);
  try {
    Loop(*run);
  } catch (...) {
  }
  HMODULE module = run->Module;
  CloseHandle(run->Stop);
  CloseHandle(run->Running);
  delete run;
  FreeLibraryAndExitThread(module, 0);
  return 0;
}

HANDLE DuplicateForThread(HANDLE h) {
  HANDLE copy = nullptr;
  DuplicateHandle(GetCurrentProcess(), h, GetCurrentProcess(), &copy, 0, FALSE,
                  DUPLICATE_SAME_ACCESS);
  return copy;
}

void CloseOurSide() {
  for (HANDLE* h : {&thread, &stopEvent, &runningEvent}) {
    if (*h) CloseHandle(*h);
    *h = nullptr;
  }
}

}  // namespace

void SetWatchPass(TWatchPass pass) { watchPass = pass; }

void StartWatchThread() {
  if (thread) return;
  auto* run = new (std::nothrow) TWatchRun();
  if (!run) return;
  stopEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  runningEvent = CreateEventA(nullptr, TRUE, TRUE, nullptr);
  if (stopEvent && runningEvent) {
    run->Stop = DuplicateForThread(stopEvent);
    run->Running = DuplicateForThread(runningEvent);
  }
  run->Pass = watchPass;
  const bool referenced = GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                                             reinterpret_cast<LPCSTR>(&WatchThreadMain),
                                             &run->Module);
  if (referenced && run->Stop && run->Running)
    thread = CreateThread(nullptr, 0, WatchThreadMain, run, 0, nullptr);
  if (thread) return;
  if (run->Stop) CloseHandle(run->Stop);
  if (run->Running) CloseHandle(run->Running);
  if (referenced) FreeLibrary(run->Module);
  delete run;
  CloseOurSide();
}

bool WatchThreadExists() { return thread != nullptr; }

void ResumeWatchThread() {
  if (runningEvent) SetEvent(runningEvent);
}

void PauseWatchThread() {
  if (runningEvent) ResetEvent(runningEvent);
}

void StopWatchThread() {
  if (!thread) return;
  SetEvent(stopEvent);
  WaitAnsweringSentMessages(thread, WatchStopWaitMs);  // given up: it ends on its own, see above
  CloseOurSide();
}
