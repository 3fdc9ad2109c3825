#include "core/StringHelpers.h"

#include "core/Text.h"

namespace {

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The caller must have checked c with IsHexDigit: any other byte falls through to the last line
// and gives a meaningless number.
uint32_t HexValue(char c) {
  if (c >= '0' && c <= '9') return static_cast<uint32_t>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<uint32_t>(c - 'a' + 10);
  return static_cast<uint32_t>(c - 'A' + 10);
}

// One to eight hexadecimal digits and nothing else, as a 32-bit pattern.
std::optional<uint32_t> ParseHexDigits(std::string_view s) {
  // Eight digits fill the 32 bits; a ninth would shift the first one out, so it is refused even
  // when the leading digits are zeros.
  if (s.empty() || s.size() > 8) return std::nullopt;
  uint32_t value = 0;
  for (char c : s) {
    if (!IsHexDigit(c)) return std::nullopt;
    value = (value << 4) | HexValue(c);
  }
  return value;
}

size_t SkipSpaces(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return i;
}

// End of s once the trailing bytes that trim() accepts are gone; the scan goes
// forward so that the second byte of a double-byte character is never taken.
template <typename Pred>
size_t TrimmedEnd(std::string_view s, Pred trim) {
  // Moves only past characters that stay: for "a b  " it becomes 1, then 3, and the last two
  // spaces leave it there. A text of nothing but trimmed bytes gives 0.
  size_t end = 0;
  for (size_t i = 0; i < s.size();) {
    size_t n = CharLength(s, i);
    if (n > 1 || !trim(static_cast<unsigned char>(s[i]))) end = i + n;
    i += n;
  }
  return end;
}

// Leading bytes that trim() accepts; a lead byte is never one of them.
template <typename Pred>
size_t TrimmedStart(std::string_view s, Pred trim) {
  size_t i = 0;
  while (i < s.size() && CharLength(s, i) == 1 && trim(static_cast<unsigned char>(s[i]))) ++i;
  return i;
}

bool IsSpace(unsigned char c) { return c == ' '; }
// The byte comes in unsigned; as a signed char, everything from 0x80 up would be negative and
// count as a control.
bool IsControlOrSpace(unsigned char c) { return c <= 0x20; }

}  // namespace

std::string ReplaceAll(std::string_view S, std::string_view Find, std::string_view Replace,
                       bool CaseSensitive) {
  if (Find.empty()) return std::string(S);
  // Case folding touches single-byte ASCII letters only, so a trail byte that
  // reads as a letter is still compared exactly.
  bool exact = CaseSensitive || Replace.empty();
  std::string foldedS, foldedFind;
  if (!exact) {
    foldedS = LowerAscii(S);
    foldedFind = LowerAscii(Find);
  }
  std::string_view hay = exact ? S : std::string_view(foldedS);
  std::string_view needle = exact ? Find : std::string_view(foldedFind);

  std::string result;
  result.reserve(S.size());
  size_t i = 0;
  while (i < S.size()) {
    if (S.size() - i >= needle.size() && hay.compare(i, needle.size(), needle) == 0) {
      result.append(Replace);
      i += needle.size();
      continue;
    }
    // 0x80 and 0xFF too, though they lead no character of the code page.
    const size_t n = static_cast<unsigned char>(S[i]) >= 0x80 ? 2 : 1;
    result.append(S.substr(i, n));
    i += n;
  }
  return result;
}

std::string TrimSpaces(std::string_view S) {
  size_t end = TrimmedEnd(S, IsSpace);
  // Searching only up to end keeps start <= end: for a text of spaces both are 0 and the length
  // cannot wrap around.
  size_t start = TrimmedStart(S.substr(0, end), IsSpace);
  return std::string(S.substr(start, end - start));
}

std::string CutAtNul(std::string_view S) { return std::string(S.substr(0, S.find('\0'))); }

std::string TrimEx(std::string_view S, uint8_t Flags) {
  size_t end = (Flags & TrimRight) ? TrimmedEnd(S, IsControlOrSpace) : S.size();
  size_t start = (Flags & TrimLeft) ? TrimmedStart(S.substr(0, end), IsControlOrSpace) : 0;
  return std::string(S.substr(start, end - start));
}

std::optional<int32_t> ParseInt32(std::string_view S) {
  size_t i = SkipSpaces(S);
  if (i == S.size()) return std::nullopt;

  size_t hexStart = std::string_view::npos;
  if (S[i] == '$' || S[i] == 'x' || S[i] == 'X')
    hexStart = i + 1;
  else if (S[i] == '0' && i + 1 < S.size() && (S[i + 1] == 'x' || S[i + 1] == 'X'))
    hexStart = i + 2;
  if (hexStart != std::string_view::npos) {
    std::optional<uint32_t> bits = ParseHexDigits(S.substr(hexStart));
    if (!bits) return std::nullopt;
    // The bits are reinterpreted, not range-checked: 0xFFFFFFFF becomes -1.
    return static_cast<int32_t>(*bits);
  }

  bool negative = S[i] == '-';
  if (S[i] == '-' || S[i] == '+') ++i;
  if (i == S.size()) return std::nullopt;
  // The negative range reaches one further, so the magnitude 2147483648 passes only after "-".
  // Testing after every digit keeps value small enough that a text of any length cannot overflow
  // the 64 bits.
  const int64_t limit = negative ? 2147483648LL : 2147483647LL;
  int64_t value = 0;
  for (; i < S.size(); ++i) {
    if (S[i] < '0' || S[i] > '9') return std::nullopt;
    value = value * 10 + (S[i] - '0');
    if (value > limit) return std::nullopt;
  }
  return static_cast<int32_t>(negative ? -value : value);
}

// No value is computed, so the number of digits has no limit here, unlike in ParseHexDigits.
bool IsHex(std::string_view S) {
  if (!S.empty() && (S[0] == '+' || S[0] == '-')) S.remove_prefix(1);
  if (S.empty()) return false;
  for (char c : S)
    if (!IsHexDigit(c)) return false;
  return true;
}

uint32_t ParseColor(std::string_view Text, uint32_t Default) {
  std::string t = TrimEx(Text, TrimBoth);
  if (t.empty()) return Default;
  // The first character decides for good: "$10,0,$FF" is read as one hexadecimal number, fails at
  // the comma and gives Default.
  if (t[0] == '#' || t[0] == '$')
    return ParseHexDigits(std::string_view(t).substr(1)).value_or(Default);

  std::string_view v(t);
  size_t first = FindText(v, ",");
  if (first == std::string_view::npos) return Default;
  size_t second = FindText(v, ",", first + 1);
  if (second == std::string_view::npos) return Default;
  std::optional<int32_t> r = ParseInt32(v.substr(0, first));
  std::optional<int32_t> g = ParseInt32(v.substr(first + 1, second - first - 1));
  // Takes everything after the second comma, so a fourth component makes this part "3,4", which
  // ParseInt32 refuses.
  std::optional<int32_t> b = ParseInt32(v.substr(second + 1));
  if (!r || !g || !b) return Default;
  // Red ends up in the lowest byte: "1,2,3" gives 0x00030201. 300 is 0x12C and keeps 0x2C, which
  // is 44; -1 keeps 0xFF.
  auto low = [](int32_t c) { return static_cast<uint32_t>(c) & 0xFF; };
  return low(*r) | (low(*g) << 8) | (low(*b) << 16);
}

int32_t ParseIniInteger(std::string_view Text, int32_t Default) {
  // The settings files know "$" and "0x" as hexadecimal prefixes, not a lone "x".
  size_t i = SkipSpaces(Text);
  // Must come before ParseInt32, which would accept "x1f" as 31.
  if (i < Text.size() && (Text[i] == 'x' || Text[i] == 'X')) return Default;
  return ParseInt32(Text).value_or(Default);
}
