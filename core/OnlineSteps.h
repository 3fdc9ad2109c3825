#pragma once
// The online service's operations cut in two, for callers that must not wait
// on the network (core/OnlineRequests.h): the request, taken from the state
// object on the user-interface thread and run on a thread of its own, and the
// reading of its reply, back on the user-interface thread. The operations of
// the state object (core/OnlineService.cpp) are these halves run in a row.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/HttpClient.h"
#include "core/LyricsInfo.h"

// The connectivity probe with copies of what it needs. While one exists, the
// echo handle stays open and icmp.dll loaded, whatever shut-down does.
class TProbe {
 public:
  // True when the probe host answered the echo; for any thread.
  bool Run() const;

 private:
  friend std::optional<TProbe> ProbeRequest(const TLyricsInfo& info);
  struct TLease;
  std::shared_ptr<TLease> lease_;
  std::string host_;
};

// Nothing when the echo functions are not there (the probe then fails).
std::optional<TProbe> ProbeRequest(const TLyricsInfo& info);

// Shut-down's closing of the echo handle: now, or when the last probe that
// uses it has ended.
void ReleaseEchoHandle(HANDLE handle, TIcmpCloseHandle close);

// The online search; the reply read as SearchLyrics reads it (false for a
// failed request or an unreadable reply; an empty body is no hit). Both set
// OnlineTimedOut.
THttpGet SearchRequest(TLyricsInfo& info, const std::string& MusicName,
                       const std::string& Singer);
bool ReadSearchReply(TLyricsInfo& info, const THttpReply& reply,
                     std::vector<TSearchInfo>& hits);

// The fetch of one lyrics text; nothing for an id that is not a number. The
// reply's text, "" when it failed.
std::optional<THttpGet> FetchRequest(TLyricsInfo& info, const std::string& LrcId);
std::string ReadFetchReply(TLyricsInfo& info, const THttpReply& reply);

// Saves a downloaded text as singer + " - " + title + ".lrc" for `song`, the
// song it was asked for (beside it when LrcDownloadToPath is 1), as
// LrcExistsToDo says. The file written or kept; "" when nothing could be saved.
// No field of the state object changes; TLyricsInfo::SaveDownloadedLyrics also
// links it and makes it current. With keepWrittenSince (a FILETIME as one
// number, 0 for none), an existing file last written at or after that time is
// kept, whatever LrcExistsToDo says.
std::string SaveDownloadedFile(const TLyricsInfo& info, const std::string& Title,
                               const std::string& Singer, const std::string& Text,
                               const std::string& song, uint64_t keepWrittenSince = 0);

// The system time now, as keepWrittenSince takes it.
uint64_t FileTimeNow();
