#include "core/tags/ID3v1.h"

#include <string_view>

#include "core/tags/TagText.h"

namespace {

constexpr size_t TrailerSize = 128;

// A field keeps leading blanks and inner NULs; only its padding goes: the
// trailing blanks, NULs and control bytes, and a lead byte left without its
// trail byte by the field's end or by the padding after it.
std::string Field(std::string_view trailer, size_t offset, size_t size) {
  return WithoutPadding(trailer.substr(offset, size));
}

}  // namespace

bool TID3v1::ReadTag(TByteSource& Source) {
  *this = TID3v1();
  uint64_t size = Source.Size();
  char bytes[TrailerSize];
  if (size < TrailerSize || !Source.ReadAt(size - TrailerSize, bytes, TrailerSize)) return false;
  std::string_view trailer(bytes, TrailerSize);
  if (trailer.substr(0, 3) != "TAG") return true;

  Present = true;
  auto b125 = static_cast<uint8_t>(trailer[125]);
  auto b126 = static_cast<uint8_t>(trailer[126]);
  if ((b125 == 0 && b126 != 0) || (b125 == ' ' && b126 != ' ')) Version = 2;
  Title = Field(trailer, 3, 30);
  Artist = Field(trailer, 33, 30);
  Album = Field(trailer, 63, 30);
  Year = Field(trailer, 93, 4);
  Comment = Field(trailer, 97, Version == 2 ? 28 : 30);
  if (Version == 2) Track = b126;
  GenreIndex = static_cast<uint8_t>(trailer[127]);
  return true;
}
