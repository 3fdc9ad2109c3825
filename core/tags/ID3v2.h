#pragma once
// The ID3v2 tag at the start of an MP3 file, versions 2.2, 2.3 and 2.4: the
// text frames that name the song, turned into ANSI text. At most FrameLimit
// bytes of a frame are read; frames we do not use (pictures) are passed over
// by their size, never read. The body is read through a window of the file,
// and the walk stops after FrameCountLimit frames. Platform-free.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/tags/ByteSource.h"

class TID3v2 {
 public:
  static constexpr size_t FrameLimit = 500;
  // Frames walked at most. Real tags hold a few dozen frames, large ones with
  // chapters or many pictures a few hundred; a tag of empty frames stops here.
  static constexpr int FrameCountLimit = 4096;

  bool Present = false;  // the source begins with "ID3"
  uint8_t Version = 0;   // major version from the header
  int64_t Size = 0;      // header + body (+ footer); 0 when larger than the source
  std::string Title;
  std::string Artist;
  std::string Album;
  uint16_t Track = 0;     // the number before the first "/" of TrackText; 0 if none
  std::string TrackText;
  std::string Year;
  std::string Genre;      // without a leading "(n)" reference
  std::string Comment;
  std::string Composer;
  std::string Encoder;
  std::string Rights;
  std::string Language;
  std::string Link;

  // Clears every field, then reads the tag. True when the 10-byte header
  // could be read, tag or not; Present tells whether it is a tag.
  bool ReadTag(TByteSource& Source);
};
