#pragma once
// Online requests that never hold the user-interface thread. Each one runs on
// a thread of ours (RunDetached, core/BoundedWait.h: it holds its own
// reference to this module) and, once done, posts OnlineAnswerMessage to the
// window that asked; that window's procedure hands the message to
// DeliverOnlineAnswer, which runs the request's answer there.
//
// At most kOnlineRequestThreads requests are worked on at once, however many
// are asked for and however long a server or a name lookup takes; the others
// wait their turn, in order. A request's thread is free for the next only
// once every thread its request started has ended (a time limit given up
// leaves one: core/BoundedWait.h), so no more than twice as many threads of
// the requests are ever alive.
//
// An answer runs at most once, and never after its request was dropped: whoever
// asked drops its requests before it goes away, and a message posted to a
// window that is gone is simply lost. Work runs on the other thread and must
// own what it touches (values, shared pointers); the answer runs on this one.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>

constexpr UINT OnlineAnswerMessage = WM_APP + 0x43;

// Enough for the lookup, a dialog's request and two requests of songs that
// played before, still ending.
constexpr int kOnlineRequestThreads = 4;

using TRequestId = uint32_t;  // 0: no request

// Starts work; `answer` runs on this thread when `target` has received the
// message. 0 when no thread could be started: then neither runs.
TRequestId StartOnlineRequest(HWND target, std::function<void()> work,
                              std::function<void()> answer);

// The same with a result handed from work to answer.
template <typename TResult>
TRequestId StartOnlineRequest(HWND target, std::function<TResult()> work,
                              std::function<void(TResult&)> answer) {
  auto result = std::make_shared<TResult>();
  return StartOnlineRequest(
      target, [result, work = std::move(work)] { *result = work(); },
      [result, answer = std::move(answer)] { answer(*result); });
}

// For a window procedure, with the message's WParam: runs that request's
// answer unless it was dropped or has run.
void DeliverOnlineAnswer(WPARAM id);

// The request's answer will not run (its work still ends on its own).
void DropOnlineRequest(TRequestId id);
// A request still waiting for a thread is dropped and never started; one
// already worked on is left as it is.
void DropWaitingOnlineRequest(TRequestId id);

// True while the request's answer has neither run nor been dropped.
bool OnlineRequestOut(TRequestId id);
// How many requests are so.
int OnlineRequestsOut();
