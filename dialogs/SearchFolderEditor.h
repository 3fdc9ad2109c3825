#pragma once
// The search page's folders kept in step with [SearchList] of the main
// settings file and with the folders the finder searches: every change is
// written at once and the searched folders rebuilt.
#include <string>

#include "core/SetInfo.h"
#include "dialogs/SearchFolderList.h"

class TSearchFolderEditor {
 public:
  explicit TSearchFolderEditor(TSetInfo& info) : info_(info) {}

  // Fills the list from the file (no file, no section: an empty list).
  void Load();
  TSearchFolderList& List() { return list_; }

  // Appends folder (as the folder browser gave it) unchecked and stores it as
  // "N" + folder under a new key. False, with nothing changed, for a folder
  // that is not an existing directory or that the list already holds.
  bool Add(const std::string& folder);
  // Stores the item as "S" (with sub-folders) or "N" + folder.
  void SetChecked(int index, bool checked);
  // Removes the item and its entry from the file.
  void Remove(int index);

 private:
  TSetInfo& info_;
  TSearchFolderList list_;
};
