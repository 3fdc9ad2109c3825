/*
 * Cleans a name in one pass, character by character, and then checks the result against the device
 * names. Double-byte characters are copied whole, so only bytes that stand alone are tested as
 * reserved.
 */
#include "core/FileNames.h"

#include <array>

#include "core/Text.h"

namespace {

bool IsReservedByte(unsigned char c) { return IsReservedNameChar(c) || c < 0x20; }

}  // namespace

bool IsReservedNameChar(unsigned char c) {
  switch (c) {
    case '\\':
    case '/':
    case ':':
    case '*':
    case '?':
    case '"':
    case '<':
    case '>':
    case '|':
      return true;
    default:
      return false;
  }
}

// The name part before the first dot, without the spaces before that dot, is
// what Windows compares with its device names.
bool IsDeviceName(std::string_view name) {
  static constexpr std::array<std::string_view, 4> kPlain{"con", "prn", "aux", "nul"};
  static constexpr std::array<std::string_view, 2> kConsole{"conin$", "conout$"};
  std::string_view stem = name.substr(0, name.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
  std::string lower = LowerAscii(stem);
  for (std::string_view device : kPlain)
    if (lower == device) return true;
  for (std::string_view device : kConsole)
    if (lower == device) return true;
  // Exactly four characters are needed: "com1.lrc" has the stem "com1" and matches, while "com10"
  // does not.
  return lower.size() == 4 && (lower.starts_with("com") || lower.starts_with("lpt")) &&
         lower[3] >= '0' && lower[3] <= '9';
}

std::string SanitizeFileName(std::string_view name) {
  std::string out;
  out.reserve(name.size() + 1);
  for (size_t i = 0; i < name.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    if (IsLeadByte(c)) {
      // The pair is copied untested because a trail byte may equal a reserved one: in 0x81 0x5C
      // the second byte is no backslash.
      if (i + 1 < name.size() && IsTrailByte(static_cast<unsigned char>(name[i + 1]))) {
        out.append(name.substr(i, 2));
        ++i;
      } else {
        out += '_';
      }
    } else {
      out += IsReservedByte(c) ? '_' : static_cast<char>(c);
    }
  }
  // The cleaned name is what counts: "CON:" has become "CON_", which is no device and gets no
  // prefix.
  if (!out.empty() && IsDeviceName(out)) out.insert(out.begin(), '_');
  return out;
}
