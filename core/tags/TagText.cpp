#include "core/tags/TagText.h"

#include "core/Text.h"

std::string DropHalfChar(std::string_view s) {
  size_t last = 0;
  size_t i = 0;
  // Scanning starts at the front because a trail byte can look like a lead byte: E8 in B8 E8 is
  // one.
  while (i < s.size()) {
    last = i;
    i += CharLength(s, i);
  }
  bool half = !s.empty() && i - last == 1 && IsLeadByte(static_cast<unsigned char>(s[last]));
  return std::string(half ? s.substr(0, last) : s);
}

std::string WithoutPadding(std::string_view s) {
  size_t end = 0;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t n = CharLength(s, i);
    if (n == 2 && static_cast<unsigned char>(s[i + 1]) <= 0x20) n = 1;  // a cut character
    if (n == 2 || (c > 0x20 && !IsLeadByte(c))) end = i + n;
    i += n;
  }
  return std::string(s.substr(0, end));
}

std::u16string Utf16Units(std::string_view bytes, bool bigEndian) {
  std::u16string units;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    auto hi = static_cast<unsigned char>(bytes[bigEndian ? i : i + 1]);
    auto lo = static_cast<unsigned char>(bytes[bigEndian ? i + 1 : i]);
    char16_t unit = static_cast<char16_t>(hi << 8 | lo);
    if (unit == 0) break;
    units += unit;
  }
  if (!units.empty() && units.back() >= 0xD800 && units.back() <= 0xDBFF) units.pop_back();
  return units;
}

std::string Utf8Prefix(std::string_view bytes) {
  size_t nul = bytes.find('\0');
  if (nul != std::string_view::npos) bytes = bytes.substr(0, nul);
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  // Walk back over continuation bytes to the last lead byte; drop it when its
  // sequence needs more bytes than are left.
  size_t end = bytes.size();
  size_t lead = end;
  while (lead > 0 && end - lead < 4) {
    --lead;
    auto c = static_cast<unsigned char>(bytes[lead]);
    if ((c & 0xC0) != 0x80) {
      // The lead byte tells the sequence's length: E6 needs three bytes, so with E6 AD at the end
      // both are dropped.
      size_t need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
      if (end - lead < need) end = lead;
      break;
    }
  }
  return std::string(bytes.substr(0, end));
}
