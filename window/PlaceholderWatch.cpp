// A minimal runner for the player-watch thread: one pass, then 300 ms, from
// start-up to shut-down; paused and resumed between passes; ended when asked.
#include <condition_variable>
#include <mutex>
#include <thread>

#include "window/LyricsWindowControl.h"
#include "window/PlayerWatch.h"

namespace {

std::mutex mutex;
std::condition_variable wake;
std::thread thread;
bool stopping = false;
bool paused = false;

void Run() {
  std::unique_lock<std::mutex> lock(mutex);
  while (!stopping) {
    if (!paused) {
      lock.unlock();
      PlayerWatchPass();
      lock.lock();
    }
    wake.wait_for(lock, std::chrono::milliseconds(300), [] { return stopping; });
  }
}

}  // namespace

void StartWatchThread() {
  if (thread.joinable()) return;
  stopping = false;
  paused = false;
  try {
    thread = std::thread(Run);
  } catch (...) {
  }
}

bool WatchThreadExists() { return thread.joinable(); }

void ResumeWatchThread() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    paused = false;
  }
  wake.notify_all();
}

void PauseWatchThread() {
  std::lock_guard<std::mutex> lock(mutex);
  paused = true;
}

void StopWatchThread() {
  if (thread.joinable()) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      stopping = true;
    }
    wake.notify_all();
    thread.join();
  }
}
