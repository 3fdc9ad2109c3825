/*
 * Drives the hand-over through a real message queue, checking that posts from another thread merge
 * into one run and that stopping drops pending work.
 */
#include "forms/UiHandOver.h"

#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Takes messages for any window of the calling thread and returns once the queue is empty, so it
// never waits.
void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

}  // namespace

TEST(UiHandOver, CoalescesPostsIntoOneRunOnTheWindowsThread) {
  TUiHandOver handOver;
  std::vector<uint32_t> runs;
  const DWORD uiThread = GetCurrentThreadId();
  DWORD ranOn = 0;
  handOver.OnWork = [&](uint32_t work) {
    runs.push_back(work);
    ranOn = GetCurrentThreadId();
  };
  std::thread other([&] {
    handOver.Post(1);
    handOver.Post(4);
    handOver.Post(1);
  });
  other.join();
  // 1 | 4 | 1 = 5, still pending because join does not dispatch messages.
  EXPECT_EQ(handOver.Pending(), 5u);
  Pump();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0], 5u);
  EXPECT_EQ(ranOn, uiThread);
  // The first run emptied the mask, so this post must send a message of its own.
  handOver.Post(2);
  Pump();
  EXPECT_EQ(runs.size(), 2u);
}

TEST(UiHandOver, RunsNothingAfterStop) {
  TUiHandOver handOver;
  int runs = 0;
  handOver.OnWork = [&](uint32_t) { ++runs; };
  handOver.Post(1);
  handOver.Stop();
  handOver.Post(2);
  Pump();
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(handOver.Pending(), 0u);
}
