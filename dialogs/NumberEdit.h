#pragma once
// The settings dialog's number edits: the key filter they share and the
// reading of their text. Platform-free.
#include <cstdint>
#include <optional>
#include <string_view>

// A decimal digit or Backspace passes; every other character (the clipboard
// shortcuts' control characters included) is dropped.
constexpr bool PassesDigitFilter(char c) { return (c >= '0' && c <= '9') || c == '\b'; }

// What leaving an integer edit finds in it.
struct TIntegerEditValue {
  enum TKind { Empty, Number, Invalid } Kind = Invalid;
  int32_t Value = 0;  // the number (0 for Empty)
};

// Empty text reads as 0 (and the edit is to show "0"); decimal digits, with a
// "-" or "+" in front or not (a pasted text), that fit -2147483648..2147483647
// as that number; anything else (too many digits, a letter, a blank) is
// Invalid, and the field keeps its value.
TIntegerEditValue ReadIntegerEdit(std::string_view text);

// A proxy port: one to five decimal digits naming 1..65535.
std::optional<uint16_t> ParsePort(std::string_view text);
