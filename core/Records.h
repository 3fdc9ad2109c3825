#pragma once
// The small records that the services hand around. Platform-free.

#include <cstdint>
#include <string>
#include <vector>

// One timed lyrics line.
struct TLyricsList {
  std::string Text;     // the line's text
  std::string Display;  // Text with one space on each side
  int32_t Time = 0;     // milliseconds
  std::string Key;      // Time as a ten-character right-aligned decimal
  std::string ListKey;  // Key followed by the four-character source line number
};

// The timed lines of the current lyrics, kept sorted by ListKey (time order).
using TLyricsLines = std::vector<TLyricsList>;

// One candidate lyrics file of the current song.
struct TLinkList {
  int32_t Kind = 0;     // 1 recorded in Link.db, 2 song or download folder, 3 search folder
  std::string Section;  // the song's Link.db section
  std::string Key;      // "fl…", "lk…", "ul…" or a source code such as "dp10011"
  std::string FileName;
};

// One hit of the catalogue or the online search.
struct TSearchInfo {
  std::string Id;  // the service's lyrics id: always the decimal form of a 32-bit integer
  std::string Title;
  std::string Singer;
  std::string By;  // the uploader
};
