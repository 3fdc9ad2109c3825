/*
 * Turns skin.ini text into numbers and rectangles. ParseRectValue cuts the text at its first three
 * commas and hands each part to ParseWholeNumber, which accepts a part only if it is a number up
 * to its last character.
 */
#include "skin/ThemeValues.h"

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<int32_t> ParseWholeNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  text.remove_prefix(i);
  if (text.empty()) return std::nullopt;
  bool hex = false;
  // Looked for before the sign, so "-$10" goes to the decimal branch and fails at the "$".
  if (text[0] == '$' || text[0] == 'x' || text[0] == 'X') {
    hex = true;
    text.remove_prefix(1);
  } else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    hex = true;
    text.remove_prefix(2);
  }
  if (hex) {
    if (text.empty()) return std::nullopt;
    uint64_t value = 0;
    for (char c : text) {
      const int d = HexDigit(c);
      if (d < 0) return std::nullopt;
      value = value * 16 + uint64_t(d);
      // Checked after each digit, so value stays below 2^36 and a long text cannot wrap round.
      if (value > 0xFFFFFFFFu) return std::nullopt;
    }
    return int32_t(uint32_t(value));
  }
  bool negative = false;
  if (text[0] == '+' || text[0] == '-') {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // One above INT32_MAX passes here so that "-2147483648" can be negated to INT32_MIN; without a
    // minus the check below refuses it.
    if (value > int64_t(INT32_MAX) + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) return std::nullopt;
  return int32_t(value);
}

bool IsIntegerText(std::string_view text) { return ParseWholeNumber(text).has_value(); }

void ParseRectValue(std::string_view text, TRect& rect) {
  rect = TRect{};
  std::string_view parts[4];
  for (int i = 0; i < 3; ++i) {
    const size_t comma = text.find(',');
    // For "1,2,3" this leaves parts[2] empty and the "3" goes to parts[3], so the text is refused.
    if (comma == std::string_view::npos) continue;  // this part stays empty
    parts[i] = text.substr(0, comma);
    text.remove_prefix(comma + 1);
  }
  parts[3] = text;
  std::optional<int32_t> v[4];
  for (int i = 0; i < 4; ++i) {
    v[i] = ParseWholeNumber(parts[i]);
    if (!v[i]) return;
  }
  rect = MakeRect(*v[0], *v[1], *v[2], *v[3]);
}
