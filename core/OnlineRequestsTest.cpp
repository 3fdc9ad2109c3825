// Requests sent off and answered through a window: the answer runs on this
// thread once the window has the message, never after its request was dropped
// or its window has gone.
#include "core/OnlineRequests.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/testplayer/PluginHost.h"
#include "tools/testplayer/ProcessThreads.h"

namespace {

LRESULT CALLBACK AnswerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == OnlineAnswerMessage) {
    DeliverOnlineAnswer(wParam);
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

HWND AnswerWindow() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = &AnswerProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "OrumaRequestsTest";
  RegisterClassA(&wc);  // once per process; later calls fail harmlessly
  return CreateWindowExA(0, "OrumaRequestsTest", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

class OnlineRequests : public testing::Test {
 protected:
  void SetUp() override {
    window = AnswerWindow();
    ASSERT_NE(window, nullptr);
    workDone = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  }
  void TearDown() override {
    if (window) DestroyWindow(window);
    CloseHandle(workDone);
  }

  // A request whose work ends by setting workDone and answers its thread's id.
  TRequestId Start(HWND target) {
    HANDLE done = workDone;
    return StartOnlineRequest<DWORD>(
        target,
        [done] {
          SetEvent(done);
          return GetCurrentThreadId();
        },
        [this](DWORD& workThread) {
          ++answers;
          answeredOn = GetCurrentThreadId();
          workedOn = workThread;
        });
  }

  HWND window = nullptr;
  HANDLE workDone = nullptr;
  int answers = 0;
  DWORD answeredOn = 0, workedOn = 0;
};

}  // namespace

TEST_F(OnlineRequests, TheWorkRunsElsewhereAndItsAnswerHereOnceTheWindowHasTheMessage) {
  const TRequestId id = Start(window);
  ASSERT_NE(id, 0u);
  EXPECT_TRUE(OnlineRequestOut(id));
  ASSERT_EQ(WaitForSingleObject(workDone, 10000), WAIT_OBJECT_0);
  // The answer is posted, and still waits for this thread's loop.
  MSG posted;
  for (int i = 0; i < 1000 && !PeekMessageA(&posted, window, OnlineAnswerMessage,
                                            OnlineAnswerMessage, PM_NOREMOVE);
       ++i)
    Sleep(10);  // ten seconds bound a hang
  EXPECT_EQ(answers, 0);
  EXPECT_TRUE(PumpUntil([this] { return answers > 0; }));
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(answeredOn, GetCurrentThreadId());
  EXPECT_NE(workedOn, GetCurrentThreadId());
  EXPECT_FALSE(OnlineRequestOut(id));
  // The same message again (a stray copy) runs nothing.
  PostMessageA(window, OnlineAnswerMessage, id, 0);
  PumpMessages(50);
  EXPECT_EQ(answers, 1);
}

TEST_F(OnlineRequests, ADroppedRequestOrAWindowGoneLeavesTheAnswerUnrun) {
  const TRequestId dropped = Start(window);
  DropOnlineRequest(dropped);
  EXPECT_FALSE(OnlineRequestOut(dropped));
  ASSERT_EQ(WaitForSingleObject(workDone, 10000), WAIT_OBJECT_0);
  PumpMessages(200);
  EXPECT_EQ(answers, 0);

  ResetEvent(workDone);
  HWND gone = AnswerWindow();
  const TRequestId orphan = Start(gone);
  DestroyWindow(gone);
  ASSERT_EQ(WaitForSingleObject(workDone, 10000), WAIT_OBJECT_0);
  PumpMessages(200);
  EXPECT_EQ(answers, 0);
  DropOnlineRequest(orphan);  // whoever asked drops what it asked for
  EXPECT_EQ(OnlineRequestsOut(), 0);

  EXPECT_EQ(StartOnlineRequest(nullptr, [] {}, [] {}), 0u) << "no window to answer";
}

// Work that never answers, asked for hundreds of times, each time dropping
// what was asked before (as a new song drops the lookup of the one before):
// only kOnlineRequestThreads are ever worked on at once, the rest wait and
// are never started once dropped, and of all of them only the last answers.
TEST_F(OnlineRequests, WorkThatNeverAnswersHoldsNoMoreThanTheirThreadsAndOnlyTheLastAnswers) {
  HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  const int before = ProcessThreads();
  ASSERT_GT(before, 0);
  LONG begun = 0;  // works started
  std::vector<TRequestId> answered;
  TRequestId previous = 0, last = 0;
  int most = 0;
  for (int i = 0; i < 300; ++i) {
    if (previous) {
      DropWaitingOnlineRequest(previous);
      DropOnlineRequest(previous);
    }
    auto id = std::make_shared<TRequestId>(0);
    *id = StartOnlineRequest(
        window,
        [release, &begun] {
          InterlockedIncrement(&begun);
          WaitForSingleObject(release, 60000);  // a minute bounds a hang of the test
        },
        [&answered, id] { answered.push_back(*id); });
    ASSERT_NE(*id, 0u);
    previous = last = *id;
    const int now = ProcessThreads();
    if (now - before > most) most = now - before;
  }
  EXPECT_LE(most, kOnlineRequestThreads);
  EXPECT_TRUE(PumpUntil([&] { return InterlockedCompareExchange(&begun, 0, 0) == kOnlineRequestThreads; }));
  PumpMessages(100);  // a pause in which nothing more may start
  EXPECT_EQ(InterlockedCompareExchange(&begun, 0, 0), kOnlineRequestThreads)
      << "the dropped ones still waiting were never started";
  SetEvent(release);
  EXPECT_TRUE(PumpUntil([&] { return !answered.empty(); }));
  EXPECT_TRUE(PumpUntil([&] { return ProcessThreads() <= before; }));
  PumpMessages(100);  // a pause in which no other answer may come
  ASSERT_EQ(answered.size(), 1u);
  EXPECT_EQ(answered[0], last);
  EXPECT_EQ(InterlockedCompareExchange(&begun, 0, 0), kOnlineRequestThreads + 1);
  CloseHandle(release);
}
