#pragma once
// A bounded wait of the user-interface thread for another thread: messages
// sent to the waiting thread meanwhile (SendMessage from any thread) are
// answered, so a thread that needs us to finish is never deadlocked by us.
// Posted messages stay queued for the host's own loop.
#include <windows.h>

// True when h was signalled within timeoutMs.
bool WaitAnsweringSentMessages(HANDLE h, DWORD timeoutMs);

#include <functional>
#include <vector>

// Runs work on a thread of its own and waits for it at most timeoutMs, as
// above. False when the wait gave up or no thread could be started (work then
// has not run). A thread given up on finishes on its own: it holds its own
// reference to this module and leaves through FreeLibraryAndExitThread, so
// work must own whatever it touches (capture values and shared pointers).
bool RunWithin(std::function<void()> work, DWORD timeoutMs);

// Runs work on a thread of its own, as above, without waiting for it. False
// when no thread could be started (work then has not run).
bool RunDetached(std::function<void()> work);

// While one lives on a thread, a RunWithin there that gives up hands the
// thread it left behind to it instead of leaving it to end on its own;
// WaitForAll then waits for every such thread to end. An online request's
// thread (core/OnlineRequests.h) counts what its request started as its own.
class TLeftoverThreads {
 public:
  TLeftoverThreads();
  ~TLeftoverThreads();  // closes the handles, waiting for nothing
  TLeftoverThreads(const TLeftoverThreads&) = delete;
  TLeftoverThreads& operator=(const TLeftoverThreads&) = delete;
  void WaitForAll();

 private:
  friend bool RunWithin(std::function<void()> work, DWORD timeoutMs);
  void Keep(HANDLE thread);
  TLeftoverThreads* outer_;
  std::vector<HANDLE> threads_;
};
