#include "window/WatchThread.h"

#include <windows.h>

#include <atomic>
#include <functional>

#include <gtest/gtest.h>

#include "tools/testplayer/PluginHost.h"
#include "window/LyricsWindowControl.h"

namespace {

std::atomic<int> passes{0};

void CountPass() { ++passes; }

// Waits, answering messages, until done() holds; a pass comes every 300 ms, so
// ten seconds only bound a hang.
bool WaitFor(const std::function<bool()>& done) { return PumpUntil(done, 10000); }

// Longer than a pass interval: a thread that still made passes would make one
// in this time.
constexpr DWORD MoreThanAPassInterval = 1000;

struct TWatchThreadTest : ::testing::Test {
  void SetUp() override { passes = 0; }
  // Ends the thread even when a failed ASSERT left the test early; after a test that stopped it
  // itself, the stop does nothing.
  void TearDown() override {
    StopWatchThread();
    SetWatchPass(nullptr);
  }
};

}  // namespace

TEST_F(TWatchThreadTest, MakesPassesUntilStoppedAndNoneAfter) {
  SetWatchPass(CountPass);
  StartWatchThread();
  ASSERT_TRUE(WatchThreadExists());
  ASSERT_TRUE(WaitFor([] { return passes >= 2; }));
  StopWatchThread();
  EXPECT_FALSE(WatchThreadExists());
  const int after = passes;
  Sleep(MoreThanAPassInterval);  // nothing more may happen
  EXPECT_EQ(passes, after);
}

TEST_F(TWatchThreadTest, APausedThreadMakesNoPassUntilResumed) {
  SetWatchPass(CountPass);
  StartWatchThread();
  ASSERT_TRUE(WaitFor([] { return passes >= 1; }));
  const int beforePause = passes;
  PauseWatchThread();
  // A pass that had begun still ends, however long the machine takes to run
  // it; none begins after it.
  Sleep(2 * MoreThanAPassInterval);  // nothing more may happen
  const int paused = passes;
  EXPECT_LE(paused, beforePause + 1);
  ResumeWatchThread();
  EXPECT_TRUE(WaitFor([&] { return passes > paused; }));
}

namespace {

HWND uiWindow = nullptr;
HANDLE sending = nullptr;
std::atomic<bool> sentAndAnswered{false};

void SendToTheUserInterfaceThread() {
  SetEvent(sending);
  if (SendMessageA(uiWindow, WM_USER + 7, 0, 0) == 42) sentAndAnswered = true;
}

LRESULT CALLBACK Answer(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_USER + 7) return 42;
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

TEST_F(TWatchThreadTest, StoppingAnswersWhatThePassSendsMeanwhile) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = Answer;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "WatchThreadTestAnswer";
  RegisterClassA(&wc);
  uiWindow = CreateWindowA(wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           wc.hInstance, nullptr);
  ASSERT_NE(uiWindow, nullptr);
  sentAndAnswered = false;
  sending = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  SetWatchPass(SendToTheUserInterfaceThread);
  StartWatchThread();
  // No message is pumped here: the thread's first pass waits on us until we stop it.
  ASSERT_EQ(WaitForSingleObject(sending, 10000), WAIT_OBJECT_0);
  StopWatchThread();
  EXPECT_TRUE(sentAndAnswered);
  DestroyWindow(uiWindow);
  CloseHandle(sending);
}

namespace {

HANDLE release = nullptr;
std::atomic<bool> blockedPassReturned{false};

void BlockUntilReleased() {
  ++passes;
  // Outlasts the stop's 2000 ms, so the stop gives up first.
  WaitForSingleObject(release, 10000);
  blockedPassReturned = true;
}

}  // namespace

TEST_F(TWatchThreadTest, AStopThatWaitsTooLongGivesUpAndTheThreadEndsOnItsOwn) {
  release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  blockedPassReturned = false;
  SetWatchPass(BlockUntilReleased);
  StartWatchThread();
  ASSERT_TRUE(WaitFor([] { return passes >= 1; }));
  StopWatchThread();  // gives up after its bound: the pass is still blocked
  EXPECT_FALSE(WatchThreadExists());
  EXPECT_FALSE(blockedPassReturned);
  SetEvent(release);
  EXPECT_TRUE(WaitFor([] { return blockedPassReturned.load(); }));
  Sleep(MoreThanAPassInterval);  // nothing more may happen
  EXPECT_EQ(passes, 1) << "a thread told to stop makes no further pass";
  CloseHandle(release);
}
