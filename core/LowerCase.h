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

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/ByteScan.h"

std::string AnsiLowerCase(std::string_view s);
void AnsiLowerCaseInPlace(std::string& s);
void AnsiLowerCaseInPlace(char* text, size_t size);

// Whether some byte of eight could start a capital: ASCII A..Z or a lead
// byte with capitals (0xA2, 0xA3, 0xA6, 0xA7: 0xA2 once bits 0 and 2 are
// cleared). The quick look that lets long scans skip most texts whole.
inline uint64_t MayStartCapitals(uint64_t w) {
  return byte_scan::AnyBetween(w, 'A' - 1, 'Z' + 1) | byte_scan::AnyMasked(w, 0xFA, 0xA2);
}
