#include "dialogs/NumberEdit.h"

TIntegerEditValue ReadIntegerEdit(std::string_view text) {
  if (text.empty()) return {TIntegerEditValue::Empty, 0};
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return {};
    value = value * 10 + (c - '0');
    if (value > INT32_MAX) return {};
  }
  return {TIntegerEditValue::Number, static_cast<int32_t>(value)};
}

std::optional<uint16_t> ParsePort(std::string_view text) {
  if (text.empty() || text.size() > 5) return std::nullopt;
  uint32_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<uint32_t>(c - '0');
  }
  if (value < 1 || value > 65535) return std::nullopt;
  return static_cast<uint16_t>(value);
}
