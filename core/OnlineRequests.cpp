#include "core/OnlineRequests.h"

#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <utility>

#include "core/BoundedWait.h"

namespace {

// What the request's thread and this one share: set by the thread once its
// work is done, before it posts.
struct TDone {
  std::atomic<bool> Value{false};
};

struct TPending {
  std::shared_ptr<TDone> Done;
  std::function<void()> Answer;
};

// The requests out; touched only on the user-interface thread.
std::map<TRequestId, TPending>& Pending() {
  static std::map<TRequestId, TPending> pending;
  return pending;
}

TRequestId lastId = 0;

// A request waiting for a thread, or being worked on.
struct TJob {
  TRequestId Id = 0;
  HWND Target = nullptr;
  std::function<void()> Work;
  std::shared_ptr<TDone> Done;
};

// The requests' threads and what waits for them, shared under the lock: a
// thread takes the next waiting request once its own is done, and ends when
// none waits.
std::mutex jobsLock;
std::deque<TJob>& Waiting() {
  static std::deque<TJob> waiting;
  return waiting;
}
int threads = 0;

void RunJob(TJob& job) {
  TLeftoverThreads leftovers;  // a time limit given up inside the work leaves its thread here
  try {
    job.Work();
  } catch (...) {
  }
  job.Done->Value.store(true, std::memory_order_release);
  PostMessageA(job.Target, OnlineAnswerMessage, job.Id, 0);
  // The answer is on its way; this thread is free again only once every
  // thread of the request has ended.
  leftovers.WaitForAll();
}

void ServeJobs() {
  for (;;) {
    TJob job;
    {
      std::lock_guard<std::mutex> lock(jobsLock);
      if (Waiting().empty()) {
        --threads;
        return;
      }
      job = std::move(Waiting().front());
      Waiting().pop_front();
    }
    RunJob(job);
  }
}

// Removes the request from the waiting ones; false when it is not waiting.
bool Unqueue(TRequestId id) {
  std::lock_guard<std::mutex> lock(jobsLock);
  auto& waiting = Waiting();
  for (auto at = waiting.begin(); at != waiting.end(); ++at) {
    if (at->Id != id) continue;
    waiting.erase(at);
    return true;
  }
  return false;
}

}  // namespace

TRequestId StartOnlineRequest(HWND target, std::function<void()> work,
                              std::function<void()> answer) {
  if (!target) return 0;
  TRequestId id = ++lastId;
  if (id == 0) id = ++lastId;  // after a wrap-around
  auto done = std::make_shared<TDone>();
  bool startThread = false;
  {
    std::lock_guard<std::mutex> lock(jobsLock);
    Waiting().push_back(TJob{id, target, std::move(work), done});
    if (threads < kOnlineRequestThreads) {
      ++threads;
      startThread = true;
    }
  }
  Pending()[id] = TPending{done, std::move(answer)};
  if (startThread && !RunDetached(ServeJobs)) {
    bool noThread = false;
    {
      std::lock_guard<std::mutex> lock(jobsLock);
      noThread = --threads == 0;
    }
    // With no thread left to take it, it is not asked for at all.
    if (noThread && Unqueue(id)) {
      Pending().erase(id);
      return 0;
    }
  }
  return id;
}

void DeliverOnlineAnswer(WPARAM wParam) {
  auto& pending = Pending();
  auto found = pending.find(static_cast<TRequestId>(wParam));
  if (found == pending.end() || !found->second.Done->Value.load(std::memory_order_acquire))
    return;
  std::function<void()> answer = std::move(found->second.Answer);
  pending.erase(found);
  try {
    if (answer) answer();
  } catch (...) {
  }
}

void DropOnlineRequest(TRequestId id) { Pending().erase(id); }

void DropWaitingOnlineRequest(TRequestId id) {
  if (Unqueue(id)) Pending().erase(id);
}

bool OnlineRequestOut(TRequestId id) { return Pending().count(id) != 0; }

int OnlineRequestsOut() { return static_cast<int>(Pending().size()); }
