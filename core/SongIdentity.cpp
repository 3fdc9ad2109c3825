// Song identification from tags or file name. Not built yet.
#include "core/LyricsInfo.h"

void TLyricsInfo::ReadMusicTags() {}
