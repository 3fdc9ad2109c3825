// ID3v1 trailer: any file reads without a crash, and every field fits in its
// slot of the 128-byte trailer.
//
// Input: the whole file.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "core/tags/ID3v1.h"
#include "core/tags/MemoryByteSource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  TMemoryByteSource source(std::string_view(reinterpret_cast<const char*>(bytes), size));
  TID3v1 tag;
  bool read = tag.ReadTag(source);
  Check(read == (size >= 128));
  Check(tag.Present || (tag.Title.empty() && tag.Artist.empty() && tag.GenreIndex == 255));
  Check(tag.Title.size() <= 30 && tag.Artist.size() <= 30 && tag.Album.size() <= 30);
  Check(tag.Year.size() <= 4 && tag.Comment.size() <= 30);
  Check(tag.Version == 1 || tag.Version == 2);
  return 0;
}
