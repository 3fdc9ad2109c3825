#pragma once
// What the file-information dialog shows: the song's tags beside the header
// tags of its lyrics file, and what its copy buttons do. Platform-free.

#include <string>

#include "core/LrcParser.h"

// The state the dialog is filled from.
struct TFileInfoSource {
  bool MusicExists = false;
  std::string MusicFile;
  TLrcTags SongTags;  // title, artist, album, year; By unused
  bool LyricsExists = false;
  std::string LyricsFile;
  TLrcTags LyricsTags;  // from the lyrics file's header lines
};

struct TFileInfoFields {
  std::string MusicPath;
  TLrcTags Song;  // the song side; By stays empty
  std::string LyricsPath;
  TLrcTags Lyrics;
  bool CopyEnabled[4] = {};  // title, artist, album, year: only for a tag to copy
  bool SaveEnabled = false;  // only with a lyrics file
};

// The song side stays empty without a song file, the lyrics side without a
// lyrics file.
TFileInfoFields FillFileInfo(const TFileInfoSource& source);

// The copy button with this tag: 0 copies title, artist, album and year (empty
// ones too; never the editor), 1 to 4 the title, artist, album or year alone.
void CopySongTags(const TLrcTags& song, int tag, TLrcTags& lyrics);
