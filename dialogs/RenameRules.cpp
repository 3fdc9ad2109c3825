/*
 * Decides which characters a new file name may hold and whether the finished name can be used.
 * Whole strings are walked by CharLength, so a trail byte is not mistaken for a reserved
 * character; the key filter sees one byte per call and remembers a lead byte instead.
 */
#include "dialogs/RenameRules.h"

#include "core/FileNames.h"
#include "core/Text.h"

namespace {

size_t CharCount(std::string_view s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); i += CharLength(s, i)) ++n;
  return n;
}

}  // namespace


bool TNameKeyFilter::Accepts(unsigned char c) {
  if (trailNext_) {
    trailNext_ = false;
    return true;
  }
  if (IsLeadByte(c)) {
    trailNext_ = true;
    return true;
  }
  return !IsReservedNameChar(c);
}

std::string WithoutReservedChars(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const size_t n = CharLength(text, i);
    const auto c = static_cast<unsigned char>(text[i]);
    // A lead byte with length 1 has no trail byte and is dropped.
    if (n == 2 || (!IsReservedNameChar(c) && c >= 0x20 && !IsLeadByte(c)))
      out.append(text.substr(i, n));
    i += n;
  }
  return out;
}

std::string NameWithoutExtension(std::string_view path) {
  std::string name = ExtractFileName(path);
  name.resize(name.size() - ExtractFileExt(name).size());
  return name;
}

TNameCheck CheckNewName(std::string_view folder, std::string_view name, std::string_view ext) {
  if (name.find_first_not_of(' ') == std::string_view::npos) return TNameCheck::Empty;
  if (name == "." || name == "..") return TNameCheck::DotName;
  if (WithoutReservedChars(name) != name) return TNameCheck::ReservedChar;
  const std::string full = std::string(name) + std::string(ext);
  if (IsDeviceName(full)) return TNameCheck::DeviceName;
  // folder counts with its trailing separator, as nothing is added between it and name.
  if (CharCount(full) > kMaxNameChars || CharCount(folder) + CharCount(full) > kMaxPathChars)
    return TNameCheck::TooLong;
  return TNameCheck::Ok;
}
