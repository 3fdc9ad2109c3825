#include "core/IniEdit.h"

#include "core/IniLines.h"
#include "core/Text.h"

namespace {

using TKind = TIniLine::TKind;

bool SameName(std::string_view a, std::string_view b) {
  return !a.empty() && a.size() == b.size() && LowerAscii(a) == LowerAscii(b);
}

size_t Offset(std::string_view text, std::string_view part) {
  return static_cast<size_t>(part.data() - text.data());
}

}  // namespace

std::optional<std::string> IniTextWithValue(std::string_view text, std::string_view section,
                                            std::string_view key, std::string_view value) {
  if (!IsPlainIniWrite(section, key, value)) return std::nullopt;
  bool inSection = false;
  std::optional<TIniLine> last;  // the section's last line that is not blank
  for (size_t pos = 0; pos < text.size();) {
    const TIniLine line = ReadIniLine(text, pos);
    pos = line.Next;
    if (line.Kind == TKind::Blank) continue;
    if (line.Kind == TKind::Section) {
      if (inSection) break;  // only the first section of the name counts
      inSection = SameName(line.Name, section);
      if (inSection) last = line;
      continue;
    }
    if (!inSection) continue;
    last = line;
    if (!SameName(line.Name, key)) continue;
    // The key's line keeps its name and what stood before it.
    const size_t from = Offset(text, line.Name);
    std::string out(text.substr(0, from));
    out.append(line.Name).append("=").append(value);
    out.append(text.substr(line.End));
    return out;
  }
  std::string out;
  if (last) {
    // Right after the section's last line, before that line's own line end.
    out.assign(text.substr(0, last->End));
    out.append("\r\n").append(key).append("=").append(value);
    out.append(text.substr(last->End));
    return out;
  }
  out.assign(text);
  if (!out.empty() && out.back() != '\n' && out.back() != '\r') out.append("\r\n");
  out.append("[").append(section).append("]\r\n");
  out.append(key).append("=").append(value).append("\r\n");
  return out;
}

std::string IniTextWithoutKey(std::string_view text, std::string_view section,
                              std::string_view key) {
  bool inSection = false;
  for (size_t pos = 0; pos < text.size();) {
    const TIniLine line = ReadIniLine(text, pos);
    pos = line.Next;
    if (line.Kind == TKind::Section) inSection = SameName(line.Name, section);
    if (line.Kind != TKind::Entry || !inSection || !SameName(line.Name, key)) continue;
    // The line goes with its line end.
    std::string out(text.substr(0, line.Begin));
    out.append(text.substr(line.Next));
    return out;
  }
  return std::string(text);
}
