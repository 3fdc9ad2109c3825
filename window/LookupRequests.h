#pragma once
// The lookup's network steps as the lyrics window takes them: each request is
// sent off on a thread of its own (core/OnlineRequests.h) and its answer comes
// back to the window as a posted message, where the lookup goes on. The
// player's loop never waits for the network. Whatever is still out when the
// host object goes (with its window) is dropped: its answer never runs.
#include <windows.h>

#include <vector>

#include "core/OnlineRequests.h"
#include "window/TrackChange.h"

class TLookupRequests : public TTrackCheckHost {
 public:
  // target: the window whose procedure hands OnlineAnswerMessage on (not owned).
  explicit TLookupRequests(HWND target) : target_(target) {}
  ~TLookupRequests() override;
  TLookupRequests(const TLookupRequests&) = delete;
  TLookupRequests& operator=(const TLookupRequests&) = delete;

  void Probe(std::function<void(bool online)> done) override;
  void Fetch(const std::string& lrcId, std::function<void(const TFetched& text)> done) override;

 private:
  // Forgets answered requests, then remembers id (0: not started).
  void Keep(TRequestId id);

  HWND target_;
  std::vector<TRequestId> out_;
};
