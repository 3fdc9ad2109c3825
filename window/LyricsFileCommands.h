#pragma once
// The lyrics menu's commands on the current lyrics file: reading it again and
// writing the user's time shift into it.
class TSetInfo;

// Empties the lines and reads the lyrics file again (when it still exists),
// with the title line in front.
void ReloadLyrics(TSetInfo& info);

// Writes a time shift into the lyrics file and reloads it, so the lines keep
// running where the user moved them. Nothing to write (no shift) is a success.
// On failure the file keeps its old content and the shift stays in force.
bool SaveLyricsShift(TSetInfo& info);
