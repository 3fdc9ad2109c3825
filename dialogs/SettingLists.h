#pragma once
// The rows of the settings dialog's list of the associations of "Link.db"
// (the skins list names its skins as the menu does: window/SkinNames.h).
// Reading the file is the dialog's; this turns what was read into rows.
// Platform-free.
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct TLinkListRow {
  std::string MusicFile;  // the row's caption
  std::string FirstLink;  // its sub-item
};
using TIniPairs = std::vector<std::pair<std::string, std::string>>;

// One "Link.db" section's row: the first non-empty "MusicFile" value and the
// first non-empty value of a key that starts with "fl" (keys without regard to
// case). Nothing when the section has neither.
std::optional<TLinkListRow> LinkListRow(const TIniPairs& section);
