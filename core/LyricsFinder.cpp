// Lyrics-file finder and the association file Link.db. Not built yet.
#include "core/LyricsInfo.h"

std::vector<TLinkList> TLyricsInfo::FindLyricsFiles(const std::string&, const std::string&) { return {}; }
void TLyricsInfo::DemoteFirstLink() {}
void TLyricsInfo::SetLinkKind(const std::string&, const std::string&, int32_t) {}
std::string TLyricsInfo::AddLink(const std::string&, int32_t) { return {}; }
void TLyricsInfo::UnlinkAll() {}
