// Banner page of the dialogs. Not built yet.
#include "core/LyricsInfo.h"

std::string TLyricsInfo::GetAdPage() { return {}; }
