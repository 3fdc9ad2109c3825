#pragma once
// The lyrics window's heartbeat: has the player moved to another song? If so,
// identify it, find or download its lyrics and load them.
#include <functional>
#include <optional>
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
  // one lyrics text (the reply's text, "" for an empty reply; nothing when
  // the request failed). Each calls `done` once, on this thread, unless the
  // host goes away first. These do the request before they return, through
  // the state object's FetchLyricsText, which cannot tell a failed request
  // from an empty reply: they hand on "" for both. The lyrics window's host
  // (window/LookupRequests.h) sends the request off, tells the two apart and
  // calls `done` when the answer has come back to the window.
  using TFetched = std::optional<std::string>;
  virtual void Probe(std::function<void(bool online)> done);
  virtual void Fetch(const std::string& lrcId, std::function<void(const TFetched& text)> done);
};

// The file the player plays now: kind 1 asks the player (messages 125, 211),
// kind 2 takes the pushed file; trimmed.
std::string CurrentPlayerFile();

// One track check. Returns true when it took over a new song or looked up lyrics.
// Never re-entered: a call made while one runs (from a message box's modal loop)
// returns false at once. A lookup that goes to the network ends later, when
// the host's answers come: meanwhile the song shows its title lines, and
// LookupState is already 0. Its downloads go one at a time, each hit's id
// once, until one gives a lyrics file; a failed request ends them. A new
// song, a new lookup, or the plug-in quitting leaves an answer still to come
// with nothing to do but save what it fetched, and that only where it
// replaces no file written after it was asked for. Once the user has saved or
// chosen lyrics for the song in a dialog (TSetInfo::LyricsChoices), an answer
// asked for before saves nothing at all.
bool CheckTrackChange(TTrackCheckHost& host);

// True while a lookup waits for an answer of the network.
bool LookupWaiting();

// The match passes among several catalogue hits: the hits to download in
// turn, pass after pass and in list order within each, every id once (a hit
// that matches in several passes, or an id listed twice, is fetched once).
// The downloads stop at the first that gives a lyrics file.
std::vector<TSearchInfo> MatchingHits(const std::vector<TSearchInfo>& hits,
                                      const std::string& tagTitle, const std::string& tagArtist);

// Own window messages.
constexpr unsigned WM_LRC_CHANGED = 1881;
constexpr unsigned WM_LRC_SETTING = 1882;
constexpr unsigned WM_LRC_DOWNLOAD = 1883;
