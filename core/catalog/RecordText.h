#pragma once
// The rules by which a catalogue record's title or singer is compared: trimmed
// at both ends, lower-cased, and split at its brackets into a main part and an
// inner part. Works on views; allocates only when a text must be trimmed.
// Platform-free.

#include <cstdint>
#include <string_view>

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

// A short key of a text: equal texts have equal keys. Taken from the length
// and the first and last eight bytes, so it costs the same for every text.
uint32_t TextKey(std::string_view s);
