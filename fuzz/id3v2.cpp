// ID3v2 tag: any file reads without a crash, hang or read outside the file,
// and song identification from it (ID3v2, then the ID3v1 trailer, then the
// name) always names the song.
//
// Input: the whole file.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "core/tags/ID3v2.h"
#include "core/tags/MemoryByteSource.h"
#include "core/tags/SongTags.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  TMemoryByteSource source(std::string_view(reinterpret_cast<const char*>(bytes), size));
  TID3v2 tag;
  bool read = tag.ReadTag(source);
  Check(read == (size >= 10));
  Check(tag.Size >= 0 && static_cast<uint64_t>(tag.Size) <= size);
  Check(tag.Present || tag.Title.empty());
  // Every text comes from one frame of at most FrameLimit bytes; decoding into
  // GBK never makes a text longer than that.
  for (const std::string* s : {&tag.Title, &tag.Artist, &tag.Album, &tag.Year, &tag.Comment,
                               &tag.Genre, &tag.Link, &tag.TrackText})
    Check(s->size() <= TID3v2::FrameLimit);

  TSongTags song = IdentifySong(".mp3", "Artist - Title", &source);
  Check(!song.Title.empty());
  for (const std::string* s : {&song.Artist, &song.Title, &song.Album, &song.Year})
    Check(s->find('\0') == std::string::npos);  // no tag text holds a NUL
  return 0;
}
