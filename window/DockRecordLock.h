#pragma once
// The docking record of the state object (DockMainWnd, DockMainRect, DockSide,
// DockOffset, the target table and the docked table) is written on the
// user-interface thread and read by the watch passes. Both hold this lock
// while they do, so a pass reads one consistent copy. Every rebuild of the
// record moves its generation on; following decided on an older generation is
// not carried out.
#include <atomic>
#include <cstdint>
#include <mutex>

extern std::recursive_mutex DockRecordMutex;
extern std::atomic<uint32_t> DockRecordGeneration;

// User-interface thread: the record is rebuilt (new targets, a new snap) inside
// this scope, with DockRefreshing set; the generation moves on at its end.
class TDockRecordRebuild {
 public:
  TDockRecordRebuild();
  ~TDockRecordRebuild();
  TDockRecordRebuild(const TDockRecordRebuild&) = delete;
  TDockRecordRebuild& operator=(const TDockRecordRebuild&) = delete;

 private:
  std::lock_guard<std::recursive_mutex> lock_;
  bool wasRefreshing_;
};
