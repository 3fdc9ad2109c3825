/*
 * Starts the probe and the fetch as requests on their own threads and notes their ids in out_, so
 * that the destructor can drop whatever is still unanswered.
 */
#include "window/LookupRequests.h"

#include <algorithm>
#include <optional>

#include "core/LyricsInfo.h"
#include "core/OnlineSteps.h"

TLookupRequests::~TLookupRequests() {
  for (TRequestId id : out_) {
    DropWaitingOnlineRequest(id);  // never sent
    DropOnlineRequest(id);
  }
}

void TLookupRequests::Keep(TRequestId id) {
  // Pruned on each start, so the list does not grow with answered requests.
  std::erase_if(out_, [](TRequestId old) { return !OnlineRequestOut(old); });
  if (id) out_.push_back(id);
}

void TLookupRequests::Probe(std::function<void(bool online)> done) {
  // A probe starts a lookup: what earlier ones still wait to send is for a
  // song no longer playing.
  for (TRequestId old : out_) DropWaitingOnlineRequest(old);
  std::optional<TProbe> probe = ProbeRequest(*LyricsInfo);
  // A request that cannot start answers at once, before Probe returns.
  if (!probe) return done(false);
  const TRequestId id = StartOnlineRequest<bool>(
      target_, [probe = *probe] { return probe.Run(); },
      [done](bool& online) { done(online); });
  if (!id) return done(false);
  Keep(id);
}

void TLookupRequests::Fetch(const std::string& lrcId, std::function<void(const TFetched& text)> done) {
  std::optional<THttpGet> request = FetchRequest(*LyricsInfo, lrcId);
  if (!request) return done(std::nullopt);
  const TRequestId id = StartOnlineRequest<THttpReply>(
      target_, [request = *request] { return request.Run(); },
      [done](THttpReply& reply) {
        // The answer comes in a later message, when LyricsInfo may be null; done is then never
        // called.
        if (!LyricsInfo) return;
        std::string text = ReadFetchReply(*LyricsInfo, reply);
        done(reply.Ok ? TFetched(std::move(text)) : std::nullopt);
      });
  if (!id) return done(std::nullopt);
  Keep(id);
}
