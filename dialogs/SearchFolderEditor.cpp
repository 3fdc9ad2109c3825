#include "dialogs/SearchFolderEditor.h"

#include <vector>

#include "core/Folders.h"
#include "core/IniFileCache.h"

void TSearchFolderEditor::Load() {
  std::vector<std::string> values;
  if (!info_.MainIniFile.empty() && FileExists(info_.MainIniFile))
    for (auto& [key, value] : TIniReader(info_.MainIniFile).SectionValues("SearchList"))
      values.push_back(std::move(value));
  list_.Fill(values, DirectoryExists);
}

bool TSearchFolderEditor::Add(const std::string& folder) {
  // Append is tested last because it already changes the list.
  if (folder.empty() || !DirectoryExists(folder) || !list_.Append(folder)) return false;
  info_.EditSearchFolder(folder, 3);
  info_.LoadSearchFolders();
  return true;
}

void TSearchFolderEditor::SetChecked(int index, bool checked) {
  if (index < 0 || index >= list_.Count()) return;
  list_.SetChecked(index, checked);
  // The entry is named by its folder, not its index: folders that are gone take no place in the
  // list, so its indexes differ from the file's.
  info_.EditSearchFolder(list_.Items()[index].Folder, checked ? 1 : 2);
  info_.LoadSearchFolders();
}

void TSearchFolderEditor::Remove(int index) {
  if (index < 0 || index >= list_.Count()) return;
  // Copied first, as list_.Remove destroys the item.
  const std::string folder = list_.Items()[index].Folder;
  list_.Remove(index);
  // Removing the entry also rebuilds the searched folders, so the folder is
  // no longer searched from now on.
  info_.EditSearchFolder(folder, 4);
}
