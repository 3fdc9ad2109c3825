#include "core/OnlineRequests.h"

#include <atomic>
#include <map>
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

}  // namespace

TRequestId StartOnlineRequest(HWND target, std::function<void()> work,
                              std::function<void()> answer) {
  if (!target) return 0;
  TRequestId id = ++lastId;
  if (id == 0) id = ++lastId;  // after a wrap-around
  auto done = std::make_shared<TDone>();
  Pending()[id] = TPending{done, std::move(answer)};
  const bool started = RunDetached([target, id, done, work = std::move(work)] {
    try {
      work();
    } catch (...) {
    }
    done->Value.store(true, std::memory_order_release);
    PostMessageA(target, OnlineAnswerMessage, id, 0);
  });
  if (!started) {
    Pending().erase(id);
    return 0;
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

bool OnlineRequestOut(TRequestId id) { return Pending().count(id) != 0; }

int OnlineRequestsOut() { return static_cast<int>(Pending().size()); }
