// Online lyrics service: connectivity probe, search, fetch and download.
// Not built yet: every operation reports that nothing could be done.
#include "core/LyricsInfo.h"

bool TLyricsInfo::TestConnection() { return false; }
std::string TLyricsInfo::UrlEncode(const std::string& Text) { return Text; }
std::vector<TSearchInfo> TLyricsInfo::SearchLyrics(const std::string&, const std::string&) { return {}; }
std::string TLyricsInfo::FetchLyricsText(const std::string&) { return {}; }
bool TLyricsInfo::DownloadLyrics(const std::string&, const std::string&, const std::string&) { return false; }
