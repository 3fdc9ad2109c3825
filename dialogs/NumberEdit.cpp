/*
 * Reads decimal text digit by digit; a port goes through the same reader and then a range check.
 */
#include "dialogs/NumberEdit.h"

TIntegerEditValue ReadIntegerEdit(std::string_view text) {
  if (text.empty()) return {TIntegerEditValue::Empty, 0};
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return {};
    value = value * 10 + (c - '0');
    // Tested after each digit, so the next multiplication starts below 2^31 and cannot overflow
    // the int64_t.
    if (value > INT32_MAX) return {};
  }
  return {TIntegerEditValue::Number, static_cast<int32_t>(value)};
}

std::optional<uint16_t> ParsePort(std::string_view text) {
  if (text.size() > 5) return std::nullopt;
  const TIntegerEditValue v = ReadIntegerEdit(text);
  if (v.Kind != TIntegerEditValue::Number || v.Value < 1 || v.Value > 65535) return std::nullopt;
  return static_cast<uint16_t>(v.Value);
}
