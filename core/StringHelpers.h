#pragma once
// Small text helpers every part shares. Texts are ANSI (GBK) bytes; every scan
// passes a double-byte character as a whole, so a trail byte that looks like a
// letter, "\" or a space never matches, cuts or stops a trim. Platform-free.
// None of them throws or keeps state between calls.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// S with every occurrence of Find replaced by Replace. Where a candidate
// position does not match, the scan moves on by one byte, or by two when the
// byte there is 0x80 or above (0x80 and 0xFF included), so a match never
// begins on the second byte of a character; the song keys of "Link.db"
// depend on this rule. Matches never overlap; the inserted text is not
// scanned again. ASCII letters match without regard to case only when
// CaseSensitive is false and Replace is not empty (removal is always exact).
// An empty Find gives S unchanged.
std::string ReplaceAll(std::string_view S, std::string_view Find, std::string_view Replace,
                       bool CaseSensitive);

// S without its leading and trailing spaces (0x20 only; tabs stay).
std::string TrimSpaces(std::string_view S);

// S up to its first NUL. No character of the code page has a NUL for its
// second byte, so a NUL right after a lead byte ends S too (the lead byte is
// then the last byte of the result).
std::string CutAtNul(std::string_view S);

enum : uint8_t { TrimLeft = 1, TrimRight = 2, TrimBoth = 3 };

// Removes bytes 0x00..0x20 from the left (Flags & TrimLeft) and/or the right
// (Flags & TrimRight) end; the right trim stops at the second byte of a
// double-byte character.
std::string TrimEx(std::string_view S, uint8_t Flags);

// The whole of S as one 32-bit integer: leading spaces, then either an
// optional sign and decimal digits in -2147483648..2147483647, or a
// hexadecimal prefix ("$", "x", "0x"; x in either case, no sign) and one to
// eight hexadecimal digits, taken as the 32-bit pattern ("$FFFFFFFF" is -1).
// Nothing may follow the digits.
std::optional<int32_t> ParseInt32(std::string_view S);
inline bool IsNumeric(std::string_view S) { return ParseInt32(S).has_value(); }

// One optional sign, then one or more hexadecimal digits and nothing else.
bool IsHex(std::string_view S);

// A colour ($00BBGGRR) from "#" or "$" and one to eight hexadecimal digits
// (taken as written, no bytes swapped), or from "r,g,b" with three numeric
// components, each reduced to its low byte. Anything else gives Default.
uint32_t ParseColor(std::string_view Text, uint32_t Default);

// An integer value of a settings file: leading spaces, then a signed decimal
// number in the 32-bit range, or hexadecimal after "$" or "0x" (one to eight
// digits, the 32-bit pattern: "$FFFFFFFF" is -1). Anything else, including a
// decimal number out of range such as 2147483648, gives Default.
int32_t ParseIniInteger(std::string_view Text, int32_t Default);
