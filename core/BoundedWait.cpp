#include "core/BoundedWait.h"

#include <new>

#include "core/ModalLoop.h"

bool WaitAnsweringSentMessages(HANDLE h, DWORD timeoutMs) {
  TModalLoop loop;  // a sent message answered in here can shut us down
  const ULONGLONG start = GetTickCount64();
  for (;;) {
    const ULONGLONG spent = GetTickCount64() - start;
    if (spent >= timeoutMs) return WaitForSingleObject(h, 0) == WAIT_OBJECT_0;
    const DWORD r = MsgWaitForMultipleObjects(1, &h, FALSE, static_cast<DWORD>(timeoutMs - spent),
                                              QS_SENDMESSAGE);
    if (r == WAIT_OBJECT_0) return true;
    if (r != WAIT_OBJECT_0 + 1) return WaitForSingleObject(h, 0) == WAIT_OBJECT_0;
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);  // answers sent messages
  }
}

namespace {

struct TWork {
  std::function<void()> Work;
  HMODULE Module = nullptr;
};

DWORD WINAPI WorkThread(void* parameter) {
  auto* work = static_cast<TWork*>(parameter);
  try {
    work->Work();
  } catch (...) {
  }
  // Copied out first, because the job is gone by the time the module reference is released.
  HMODULE module = work->Module;
  try {
    delete work;
  } catch (...) {
  }
  FreeLibraryAndExitThread(module, 0);
  return 0;
}

// The thread running work, holding its own reference to this module; null
// when none could be started.
HANDLE StartWork(std::function<void()> work) {
  auto* job = new (std::nothrow) TWork{std::move(work), nullptr};
  if (!job) return nullptr;
  HANDLE thread = nullptr;
  if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                         reinterpret_cast<LPCSTR>(&WorkThread), &job->Module)) {
    thread = CreateThread(nullptr, 0, WorkThread, job, 0, nullptr);
    if (!thread) FreeLibrary(job->Module);
  }
  if (!thread) delete job;
  return thread;
}

}  // namespace

bool RunDetached(std::function<void()> work) {
  HANDLE thread = StartWork(std::move(work));
  if (!thread) return false;
  CloseHandle(thread);
  return true;
}

namespace {
thread_local TLeftoverThreads* leftovers = nullptr;
}  // namespace

TLeftoverThreads::TLeftoverThreads() : outer_(leftovers) { leftovers = this; }

TLeftoverThreads::~TLeftoverThreads() {
  leftovers = outer_;
  for (HANDLE thread : threads_) CloseHandle(thread);
}

void TLeftoverThreads::Keep(HANDLE thread) {
  try {
    threads_.push_back(thread);
  } catch (...) {
    CloseHandle(thread);
  }
}

void TLeftoverThreads::WaitForAll() {
  for (HANDLE thread : threads_) WaitForSingleObject(thread, INFINITE);
}

bool RunWithin(std::function<void()> work, DWORD timeoutMs) {
  HANDLE thread = StartWork(std::move(work));
  if (!thread) return false;
  const bool done = WaitAnsweringSentMessages(thread, timeoutMs);
  if (!done && leftovers) leftovers->Keep(thread);
  else CloseHandle(thread);
  return done;
}
