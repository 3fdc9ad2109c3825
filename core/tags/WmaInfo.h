#pragma once
// The texts of a Windows Media Audio file, from the description objects of its
// ASF header. They are taken only when the header describes a plausible audio
// stream. The header is read through a window of the file, not object by
// object. Platform-free.

#include <cstdint>
#include <string>

#include "core/tags/ByteSource.h"

class TWMAfile {
 public:
  static constexpr size_t TextLimit = 250;  // UTF-16 units kept of any string

  bool Valid = false;  // a plausible audio header was read; the texts are set
  std::u16string Title;
  std::u16string Artist;
  std::u16string Album;
  int32_t Track = 0;  // 0 when not numeric
  std::u16string Year;
  std::u16string Genre;
  std::u16string Comment;

  // Clears every field, then walks the header. True when the walk met no
  // damage (also for a source that is not ASF); false when an object or a
  // count runs past the source or an object is too small to be one.
  bool ReadInfo(TByteSource& Source);
};
