// A stand-in for the player-watch thread: it runs from start-up to shut-down,
// can be paused and resumed, and ends when asked; it makes no pass yet.
#include <condition_variable>
#include <mutex>
#include <thread>

#include "window/LyricsWindowControl.h"

namespace {

std::mutex mutex;
std::condition_variable wake;
std::thread thread;
bool stopping = false;

void Run() {
  std::unique_lock<std::mutex> lock(mutex);
  while (!stopping) wake.wait_for(lock, std::chrono::milliseconds(300));
}

}  // namespace

void StartWatchThread() {
  if (thread.joinable()) return;
  stopping = false;
  try {
    thread = std::thread(Run);
  } catch (...) {
  }
}

bool WatchThreadExists() { return thread.joinable(); }

void ResumeWatchThread() { wake.notify_all(); }

void PauseWatchThread() {}  // no pass to pause yet

void StopWatchThread() {
  if (!thread.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mutex);
    stopping = true;
  }
  wake.notify_all();
  thread.join();
}
