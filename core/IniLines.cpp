#include "core/IniLines.h"

#include "core/Text.h"

bool IsIniSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == '\x1a';
}

// No blank byte is ever the trail byte of a double-byte character, so
// trimming byte by byte is safe.
std::string_view IniTrimmed(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && IsIniSpace(s[b])) ++b;
  while (e > b && IsIniSpace(s[e - 1])) --e;
  return s.substr(b, e - b);
}

size_t LastClosingBracket(std::string_view line) {
  size_t found = std::string_view::npos;
  for (size_t i = 0; i < line.size(); i += CharLength(line, i))
    if (line[i] == ']') found = i;
  return found;
}

TIniLine ReadIniLine(std::string_view text, size_t pos) {
  TIniLine l;
  l.Begin = pos;
  size_t end = text.find_first_of("\r\n", pos);
  l.End = end == std::string_view::npos ? text.size() : end;
  l.Next = l.End;
  while (l.Next < text.size() && (text[l.Next] == '\r' || text[l.Next] == '\n')) ++l.Next;
  const std::string_view line = IniTrimmed(text.substr(l.Begin, l.End - l.Begin));
  if (line.empty()) return l;
  if (line[0] == '[') {
    const size_t close = LastClosingBracket(line);
    if (close != std::string_view::npos) {
      l.Kind = TIniLine::TKind::Section;
      l.Name = IniTrimmed(line.substr(1, close - 1));
      return l;
    }
  }
  l.Kind = TIniLine::TKind::Entry;
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) {
    l.Name = line;
  } else {
    l.Name = IniTrimmed(line.substr(0, equals));
    l.Value = IniTrimmed(line.substr(equals + 1));
  }
  return l;
}

// Plain 8-bit text of code page 936: no NUL, and every byte from 0x80 up a
// lead byte with its trail byte (0x80 and 0xFF are not read back as they are).
bool IsPlainCodePageText(std::string_view s) {
  for (size_t i = 0; i < s.size(); ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b == 0) return false;
    if (b < 0x80) continue;
    if (b == 0x80 || b == 0xFF || i + 1 >= s.size()) return false;
    const auto t = static_cast<unsigned char>(s[++i]);
    if (t < 0x40 || t == 0x7F || t == 0xFF) return false;
  }
  return true;
}

namespace {

// A name or value the file's lines hold as it is written.
bool IsPlainText(std::string_view s) {
  if (IniTrimmed(s).size() != s.size() || !IsPlainCodePageText(s)) return false;
  return s.find_first_of("\r\n") == std::string_view::npos;
}

}  // namespace

bool IsPlainIniWrite(std::string_view section, std::string_view key, std::string_view value) {
  return !section.empty() && IsPlainText(section) && LastClosingBracket(section) == std::string_view::npos &&
         !key.empty() && IsPlainText(key) && key[0] != ';' && key[0] != '[' &&
         key.find('=') == std::string_view::npos && IsPlainText(value);
}
