// Search folders. Not built yet.
#include "core/LyricsInfo.h"

void TLyricsInfo::EditSearchFolder(const std::string&, int32_t) {}
void TLyricsInfo::LoadSearchFolders() {}
