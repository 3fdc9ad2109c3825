#pragma once
// The lyrics window's heartbeat: has the player moved to another song? If so,
// identify it, find or download its lyrics and load them.
#include <string>
#include <vector>

#include "core/Records.h"

// What the track check needs from the lyrics window around it.
class TTrackCheckHost {
 public:
  virtual ~TTrackCheckHost() = default;
  // The offset-save question; true for Yes.
  virtual bool AskSaveOffset();
  // Tells the user once that the shifted offset could not be saved.
  virtual void ReportOffsetNotSaved();
};

// The file the player plays now: kind 1 asks the player (messages 125, 211),
// kind 2 takes the pushed file; trimmed.
std::string CurrentPlayerFile();

// One track check. Returns true when it took over a new song or looked up lyrics.
// Never re-entered: a call made while one runs (from a message box's modal loop)
// returns false at once.
bool CheckTrackChange(TTrackCheckHost& host);

// Chooses and downloads among several catalogue hits (the match passes).
void DownloadBestHit(const std::vector<TSearchInfo>& hits);

// Own window messages.
constexpr unsigned WM_LRC_CHANGED = 1881;
constexpr unsigned WM_LRC_SETTING = 1882;
constexpr unsigned WM_LRC_DOWNLOAD = 1883;
