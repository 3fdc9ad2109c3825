#include "dialogs/SettingLists.h"

#include "core/StringHelpers.h"
#include "core/Text.h"

std::optional<TLinkListRow> LinkListRow(const TIniPairs& section) {
  TLinkListRow row;
  bool haveMusic = false, haveLink = false;
  for (const auto& [key, value] : section) {
    if (haveMusic && haveLink) break;
    if (value.empty()) continue;
    const std::string lower = LowerAscii(key);
    if (!haveMusic && lower == "musicfile") {
      row.MusicFile = value;
      haveMusic = true;
    } else if (!haveLink && lower.compare(0, 2, "fl") == 0) {
      row.FirstLink = value;
      haveLink = true;
    }
  }
  if (!haveMusic && !haveLink) return std::nullopt;
  return row;
}
