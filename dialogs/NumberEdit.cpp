#include "dialogs/NumberEdit.h"

namespace {

// Decimal digits only (at least one), as a number up to limit; nothing when
// there is another character or the number is larger.
std::optional<int64_t> Digits(std::string_view text, int64_t limit) {
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > limit) return std::nullopt;
  }
  return value;
}

}  // namespace

TIntegerEditValue ReadIntegerEdit(std::string_view text) {
  if (text.empty()) return {TIntegerEditValue::Empty, 0};
  const bool negative = text.front() == '-';
  if (negative || text.front() == '+') text.remove_prefix(1);
  const std::optional<int64_t> value = Digits(text, negative ? -int64_t{INT32_MIN} : INT32_MAX);
  if (!value) return {};
  return {TIntegerEditValue::Number, static_cast<int32_t>(negative ? -*value : *value)};
}

std::optional<uint16_t> ParsePort(std::string_view text) {
  if (text.size() > 5) return std::nullopt;
  const std::optional<int64_t> value = Digits(text, 65535);
  if (!value || *value < 1) return std::nullopt;
  return static_cast<uint16_t>(*value);
}
