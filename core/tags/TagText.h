#pragma once
// Turning the text bytes of a tag into ANSI text. A text cut at a reader's
// byte limit may end inside a character; these helpers drop such a piece
// rather than let it turn into a stray byte or a "?". Platform-free.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// s without a last lead byte that has no trail byte after it.
std::string DropHalfChar(std::string_view s);

// s without the padding at its end: bytes 0x00..0x20, and lead bytes left
// without their trail byte, however the two mix. No trail byte lies at or
// below 0x20, so a lead byte before such a byte is the half of a character
// that the field's size or the writer cut.
std::string WithoutPadding(std::string_view s);

// UTF-16 units from bytes (big- or little-endian), up to the first zero unit;
// an odd last byte and a high surrogate left without its partner are dropped.
std::u16string Utf16Units(std::string_view bytes, bool bigEndian);

// UTF-8 up to the first NUL, without a BOM and without a sequence cut short at
// the end.
std::string Utf8Prefix(std::string_view bytes);
