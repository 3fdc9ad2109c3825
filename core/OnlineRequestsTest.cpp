// Requests sent off and answered through a window: the answer runs on this
// thread once the window has the message, never after its request was dropped
// or its window has gone.
#include "core/OnlineRequests.h"

#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "tools/testplayer/PluginHost.h"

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
