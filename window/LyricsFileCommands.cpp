#include "window/LyricsFileCommands.h"

#include "core/Folders.h"
#include "core/SetInfo.h"

void ReloadLyrics(TSetInfo& info) {
  info.LyricsLines.clear();
  info.MaxLineLength = 0;
  info.LyricsMaker.clear();
  if (FileExists(info.LyricsFile)) info.LoadLyrics();
  info.AddTitleLines();
}

bool SaveLyricsShift(TSetInfo& info) {
  if (info.TimeOffset == 0) return true;
  if (!info.SaveLyricsOffset()) return false;
  // The file now holds the shift: the lines read back carry it, so it is not
  // added a second time.
  info.TimeOffset = 0;
  ReloadLyrics(info);
  return true;
}
