#include "core/catalog/RecordText.h"

#include <cstring>
#include <string>

#include "core/ByteScan.h"
#include "core/LowerCase.h"
#include "core/StringHelpers.h"
#include "core/Text.h"

namespace {

constexpr size_t npos = std::string_view::npos;

// The part of s that a trim keeps: the leading bytes it removes are single
// bytes (never a lead byte), so the kept part starts after them and is as long
// as the trimmed copy.
std::string_view KeptPart(std::string_view s, std::string trimmed, bool (*removed)(char)) {
  size_t start = 0;
  while (start < s.size() && removed(s[start])) ++start;
  return s.substr(start, trimmed.size());
}

bool IsControlOrSpace(char c) { return static_cast<unsigned char>(c) <= 0x20; }
bool IsSpace(char c) { return c == ' '; }

}  // namespace

std::string_view TrimmedView(std::string_view s) {
  if (s.empty() || (!IsControlOrSpace(s.front()) && !IsControlOrSpace(s.back()))) return s;
  return KeptPart(s, TrimEx(s, TrimBoth), IsControlOrSpace);
}

std::string_view SpacelessView(std::string_view s) {
  if (s.empty() || (!IsSpace(s.front()) && !IsSpace(s.back()))) return s;
  return KeptPart(s, TrimSpaces(s), IsSpace);
}

namespace {

// The first c in x that starts a character; with second, the first such c
// followed by second.
size_t FindCharacter(std::string_view x, char c, int second = -1) {
  for (size_t at = x.find(c); at != npos; at = x.find(c, at + 1)) {
    if (second >= 0 && (at + 1 >= x.size() || x[at + 1] != static_cast<char>(second))) continue;
    if (!IsTrailByteAt(x, at)) return at;
  }
  return npos;
}

}  // namespace

TRecordParts SplitAtBrackets(std::string_view x) {
  // Most texts hold no bracket: a look at eight bytes at a time tells them
  // apart. "(" and ")" are 0x28 once bit 0 is cleared; "（" and "）" lead with 0xA3.
  using namespace byte_scan;
  if (!AnyByte(x, [](uint64_t w) { return AnyMasked(w, 0xFE, 0x28) | AnyMasked(w, 0xFF, 0xA3); }))
    return {x, false, {}};
  TBracketPlaces places;
  places.Open = FindCharacter(x, '(');
  places.Close = FindCharacter(x, ')');
  if (places.Open == npos) places.WideOpen = FindCharacter(x, '\xA3', 0xA8);
  if (places.Close == npos) places.WideClose = FindCharacter(x, '\xA3', 0xA9);
  return SplitAtBrackets(x, places);
}

bool LowerFindingBrackets(std::string_view text, char* lowered, TBracketPlaces& places) {
  const char* p = text.data();
  const size_t n = text.size();
  auto first = [](size_t& place, size_t at) {
    if (place == npos) place = at;
  };
  for (size_t i = 0; i < n;) {
    const size_t length = LowerCharacter(p, i, n, lowered);
    if (length == 1) {
      if (p[i] == '(') first(places.Open, i);
      if (p[i] == ')') first(places.Close, i);
    } else if (p[i] == '\xA3') {
      if (p[i + 1] == '\xA8') first(places.WideOpen, i);
      if (p[i + 1] == '\xA9') first(places.WideClose, i);
    }
    i += length;
  }
  return std::memcmp(lowered, p, n) != 0;
}

TRecordParts SplitAtBrackets(std::string_view x, const TBracketPlaces& places) {
  size_t open = places.Open, close = places.Close;
  size_t openWidth = 1, closeWidth = 1;
  if (open == npos) {
    open = places.WideOpen;
    openWidth = 2;
  }
  if (open == npos) return {x, false, {}};
  if (close == npos) {
    close = places.WideClose;
    closeWidth = 2;
  }

  TRecordParts parts;
  const size_t innerStart = open + openWidth;
  if (open == 0) {
    if (close == npos) {
      parts.Main = x.substr(openWidth);  // not trimmed
      return parts;
    }
    parts.HasInner = true;
    if (close >= innerStart) parts.Inner = SpacelessView(x.substr(innerStart, close - innerStart));
    parts.Main = SpacelessView(x.substr(close + closeWidth));
    return parts;
  }
  parts.Main = SpacelessView(x.substr(0, open));
  parts.HasInner = true;
  if (close == npos) {
    const size_t end = x.size() - 1;  // the text's last byte is left out
    if (end > innerStart) parts.Inner = SpacelessView(x.substr(innerStart, end - innerStart));
  } else if (close > open) {
    parts.Inner = SpacelessView(x.substr(innerStart, close - innerStart));
  }
  return parts;
}
