#pragma once
// The rules by which a catalogue record's title or singer is compared: trimmed
// at both ends, lower-cased, and split at its brackets into a main part and an
// inner part. Works on views; allocates only when a text must be trimmed.
// Platform-free.

#include <cstdint>
#include <string_view>

#include "core/ByteScan.h"

// The text without control bytes and spaces at its ends (TrimEx on both sides).
std::string_view TrimmedView(std::string_view s);

// The text without spaces at its ends (TrimSpaces).
std::string_view SpacelessView(std::string_view s);

// A lower-cased record text split at its brackets. The opening bracket is the
// first "(", or the first full-width "（" when there is none; the closing one
// likewise ")" or "）". Both parts are views into the text split.
struct TRecordParts {
  std::string_view Main;
  bool HasInner = false;
  std::string_view Inner;
};
TRecordParts SplitAtBrackets(std::string_view lowered);

// Where a text's first brackets of each kind start, on character boundaries:
// "(", ")", "（", "）"; npos for a bracket it does not hold.
struct TBracketPlaces {
  size_t Open = std::string_view::npos, Close = std::string_view::npos;
  size_t WideOpen = std::string_view::npos, WideClose = std::string_view::npos;
};
// SplitAtBrackets with the places of the brackets known already.
TRecordParts SplitAtBrackets(std::string_view lowered, const TBracketPlaces& places);

// Lower-cases text into lowered, which has room for as many bytes, and finds
// its brackets, in one walk over its characters (lower-casing moves no
// bracket). Whether the lower-cased text differs from text.
bool LowerFindingBrackets(std::string_view text, char* lowered, TBracketPlaces& places);

// A short key of a text: equal texts have equal keys. Taken from the length
// and the first and last eight bytes (fewer, some read twice, in a shorter
// text), so it costs the same for every text.
inline uint32_t TextKey(std::string_view s) {
  using byte_scan::Load32;
  using byte_scan::Load64;
  const char* p = s.data();
  const size_t n = s.size();
  uint64_t first = 0, last = 0;
  if (n >= 8) {
    first = Load64(p);
    last = Load64(p + n - 8);
  } else if (n >= 4) {
    first = Load32(p);
    last = Load32(p + n - 4);
  } else if (n > 0) {
    auto byte = [p](size_t i) { return uint64_t{static_cast<unsigned char>(p[i])}; };
    first = byte(0) | byte(n / 2) << 8 | byte(n - 1) << 16;
  }
  uint64_t h = (first * 0x9E3779B97F4A7C15ull) ^ ((last + n) * 0xC2B2AE3D27D4EB4Full);
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  return static_cast<uint32_t>(h >> 32);
}
