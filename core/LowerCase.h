#pragma once
// Lower-casing by the rules of the ANSI code page 936 (GBK), the same on
// Windows and elsewhere: ASCII A..Z, and the double-byte capitals the code
// page holds with their small letters beside them: full-width Latin (Ａ..Ｚ),
// Greek (Α..Ω), Cyrillic (А..Я, Ё) and the Roman numerals Ⅰ..Ⅹ. Characters
// are stepped over as core/Text.h does, so a trail byte in the ASCII range is
// never taken for a letter. Platform-free: no <windows.h>.
//
// Every character keeps its length: a text is never made shorter or damaged
// where the system's own function would put "?" (Ⅺ and Ⅻ, whose small forms
// the code page lacks, a lead byte without its trail byte).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/ByteScan.h"
#include "core/Text.h"

std::string AnsiLowerCase(std::string_view s);
void AnsiLowerCaseInPlace(std::string& s);
void AnsiLowerCaseInPlace(char* text, size_t size);

// The capitals of the code page's lead bytes: Slot[lead] is 0 for a lead byte
// without capitals, else 1 + the row of Trail that lowers its trail bytes.
struct TAnsiCaseTable {
  std::array<uint8_t, 256> Slot{};
  std::array<std::array<uint8_t, 256>, 4> Trail{};
};
extern const TAnsiCaseTable kAnsiCaseTable;

// Writes the character of text that starts at i, lower-cased, to the same
// place of lowered (which may be text) and gives its length, stepping over
// characters as core/Text.h does.
inline size_t LowerCharacter(const char* text, size_t i, size_t size, char* lowered) {
  const auto c = static_cast<unsigned char>(text[i]);
  if (c < 0x80) {
    lowered[i] = static_cast<char>(static_cast<unsigned>(c - 'A') < 26 ? c + ('a' - 'A') : c);
    return 1;
  }
  lowered[i] = static_cast<char>(c);
  if (!IsLeadByte(c) || i + 1 >= size) return 1;
  const auto trail = static_cast<unsigned char>(text[i + 1]);
  const uint8_t slot = kAnsiCaseTable.Slot[c];
  lowered[i + 1] = static_cast<char>(slot ? kAnsiCaseTable.Trail[slot - 1][trail] : trail);
  return 2;
}

// Whether some byte of eight could start a capital: ASCII A..Z or a lead
// byte with capitals (0xA2, 0xA3, 0xA6, 0xA7: 0xA2 once bits 0 and 2 are
// cleared). The quick look that lets long scans skip most texts whole.
inline uint64_t MayStartCapitals(uint64_t w) {
  return byte_scan::AnyBetween(w, 'A' - 1, 'Z' + 1) | byte_scan::AnyMasked(w, 0xFA, 0xA2);
}
