// Lyrics file operations of the state object. Not built yet.
#include "core/LyricsInfo.h"

void TLyricsInfo::ReadLyricsTags() {}
void TLyricsInfo::LoadLyrics() {}
void TLyricsInfo::AddTitleLines() {}
bool TLyricsInfo::SaveLyricsOffset() { return false; }
