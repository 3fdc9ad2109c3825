#pragma once
// The rows of the settings dialog's file-fed lists: the installed skins and
// the associations of "Link.db". Reading the files is the dialog's; these
// turn what was read into rows. Platform-free.
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The skins-list text of a skin whose [SkinInfo] Name is name: trimmed at both
// ends; nothing for a blank name; the two built-in names in their shown form.
std::optional<std::string> SkinListCaption(const std::string& name);

struct TLinkRow {
  std::string MusicFile;  // the row's caption
  std::string FirstLink;  // its sub-item
};
using TIniPairs = std::vector<std::pair<std::string, std::string>>;

// One "Link.db" section's row: the first non-empty "MusicFile" value and the
// first non-empty value of a key that starts with "fl" (keys without regard to
// case). Nothing when the section has neither.
std::optional<TLinkRow> LinkListRow(const TIniPairs& section);
