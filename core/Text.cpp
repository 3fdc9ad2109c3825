#include "core/Text.h"

bool IsTrailByteAt(std::string_view s, size_t i) {
  // The bytes before s[i] that may lead a character, back to the first that
  // cannot, pair up from there (that one ends a character or is one); so s[i]
  // is a trail byte when they are odd in number.
  if (i >= s.size()) return false;
  size_t j = i;
  while (j > 0 && IsLeadByte(static_cast<unsigned char>(s[j - 1]))) --j;
  return (i - j) % 2 == 1;
}

size_t LastBackslash(std::string_view s) {
  size_t last = std::string_view::npos;
  for (size_t i = 0; i < s.size(); i += CharLength(s, i))
    if (s[i] == '\\') last = i;
  return last;
}

std::string ExtractFilePath(std::string_view path) {
  size_t p = LastBackslash(path);
  return p == std::string_view::npos ? std::string() : std::string(path.substr(0, p + 1));
}

std::string ExtractFileName(std::string_view path) {
  size_t p = LastBackslash(path);
  return std::string(p == std::string_view::npos ? path : path.substr(p + 1));
}

std::string ExtractFileExt(std::string_view path) {
  std::string name = ExtractFileName(path);
  size_t dot = std::string::npos;
  for (size_t i = 0; i < name.size(); i += CharLength(name, i))
    if (name[i] == '.') dot = i;
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string IncludeTrailingBackslash(std::string_view path) {
  std::string r(path);
  if (r.empty() || LastBackslash(r) != r.size() - 1) r += '\\';
  return r;
}

std::string LowerAscii(std::string_view s) {
  std::string r(s);
  LowerAsciiInPlace(r);
  return r;
}

void LowerAsciiInPlace(std::string& r) {
  for (size_t i = 0; i < r.size(); i += CharLength(r, i))
    if (r[i] >= 'A' && r[i] <= 'Z') r[i] = static_cast<char>(r[i] - 'A' + 'a');
}

size_t FindText(std::string_view hay, std::string_view needle, size_t from) {
  size_t i = 0;
  while (i < from && i < hay.size()) i += CharLength(hay, i);
  for (; i <= hay.size(); i += (i < hay.size() ? CharLength(hay, i) : 1)) {
    if (hay.size() - i < needle.size()) break;
    if (hay.compare(i, needle.size(), needle) == 0) return i;
  }
  return std::string_view::npos;
}
