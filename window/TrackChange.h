#pragma once
// The lyrics window's heartbeat: has the player moved to another song? If so,
// identify it, find or download its lyrics and load them.
#include <functional>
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
  // The lookup's two network steps: the connectivity probe and the fetch of
  // one lyrics text ("" when it failed). Each calls `done` once, on this
  // thread, unless the host goes away first. These do the request before they
  // return; the lyrics window's host (window/LookupRequests.h) sends it off
  // and calls `done` when the answer has come back to the window.
  virtual void Probe(std::function<void(bool online)> done);
  virtual void Fetch(const std::string& lrcId, std::function<void(const std::string& text)> done);
};

// The file the player plays now: kind 1 asks the player (messages 125, 211),
// kind 2 takes the pushed file; trimmed.
std::string CurrentPlayerFile();

// One track check. Returns true when it took over a new song or looked up lyrics.
// Never re-entered: a call made while one runs (from a message box's modal loop)
// returns false at once. A lookup that goes to the network ends later, when
// the host's answers come: meanwhile the song shows its title lines, and
// LookupState is already 0. A new song, a new lookup, or the plug-in quitting
// leaves an answer still to come with nothing to do but save what it fetched.
bool CheckTrackChange(TTrackCheckHost& host);

// True while a lookup waits for an answer of the network.
bool LookupWaiting();

// The match passes among several catalogue hits: the hit to download, null
// when none matches. Only one is tried: a failed download ends the passes (the
// next hit would most likely fail the same way, and each try may take the
// request's whole time limit).
const TSearchInfo* ChooseHit(const std::vector<TSearchInfo>& hits, const std::string& tagTitle,
                             const std::string& tagArtist);

// Own window messages.
constexpr unsigned WM_LRC_CHANGED = 1881;
constexpr unsigned WM_LRC_SETTING = 1882;
constexpr unsigned WM_LRC_DOWNLOAD = 1883;
