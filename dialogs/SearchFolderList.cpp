/*
 * Turns stored values into checked or unchecked items and keeps the selection within the list when
 * items are removed.
 */
#include "dialogs/SearchFolderList.h"

#include <algorithm>

#include "core/Text.h"

void TSearchFolderList::Fill(const std::vector<std::string>& values,
                             const TDirectoryExists& directoryExists) {
  items_.clear();
  for (const std::string& value : values) {
    // Stops both "" and a lone "N", so value[0] exists and the folder is not empty.
    if (value.size() < 2) continue;
    const char mode = value[0];
    if (mode != 'S' && mode != 's' && mode != 'N' && mode != 'n') continue;
    std::string folder = value.substr(1);
    if (!directoryExists(folder)) continue;
    items_.push_back({std::move(folder), mode == 'S' || mode == 's'});
  }
  selected_ = items_.empty() ? -1 : 0;
}

bool TSearchFolderList::Holds(const std::string& folder) const {
  const std::string wanted = LowerAscii(folder);
  for (const TSearchFolderItem& item : items_)
    if (LowerAscii(item.Folder) == wanted) return true;
  return false;
}

// The selection stays as it was: an item added to an empty list is not selected.
bool TSearchFolderList::Append(const std::string& folder) {
  if (folder.empty() || Holds(folder)) return false;
  items_.push_back({folder, false});
  return true;
}

void TSearchFolderList::SetChecked(int index, bool checked) {
  if (index >= 0 && index < Count()) items_[index].Checked = checked;
}

void TSearchFolderList::Remove(int index) {
  if (index < 0 || index >= Count()) return;
  items_.erase(items_.begin() + index);
  // With three items, removing index 2 selects 1, while removing index 0 selects the new item 0.
  selected_ = items_.empty() ? -1 : std::min(index, Count() - 1);
}
