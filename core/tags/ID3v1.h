#pragma once
// The fixed 128-byte ID3v1 trailer at the end of an MP3 file. Platform-free.

#include <cstdint>
#include <string>

#include "core/tags/ByteSource.h"

class TID3v1 {
 public:
  bool Present = false;  // the trailer begins with "TAG"
  uint8_t Version = 1;   // 1 = ID3v1.0, 2 = ID3v1.1
  std::string Title;     // at most 30 bytes each, ANSI text as stored
  std::string Artist;
  std::string Album;
  std::string Year;     // at most 4 bytes
  std::string Comment;  // 30 bytes in version 1.0, 28 in 1.1
  uint8_t Track = 0;    // version 1.1 only
  uint8_t GenreIndex = 255;  // raw genre byte; 255 = none

  // Resets every field, then reads the last 128 bytes of Source. True when
  // they could be read, tag or not; Present tells whether it is a tag.
  bool ReadTag(TByteSource& Source);
};
