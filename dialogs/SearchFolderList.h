#pragma once
// The search page's list of folders, as [SearchList] of the main settings
// file gives them: a checked folder is searched with its sub-folders. The
// list is what the check list shows; the file is changed by its owner.
// Platform-free.
#include <functional>
#include <string>
#include <vector>

struct TSearchFolderItem {
  std::string Folder;
  bool Checked = false;
};

class TSearchFolderList {
 public:
  using TDirectoryExists = std::function<bool(const std::string&)>;

  // The [SearchList] values in file order: "S" or "s" and a folder gives a
  // checked item, "N" or "n" and a folder an unchecked one. Empty values,
  // other modes and folders that do not exist are skipped (and stay in the
  // file). Item 0 is selected when there is one.
  void Fill(const std::vector<std::string>& values, const TDirectoryExists& directoryExists);

  const std::vector<TSearchFolderItem>& Items() const { return items_; }
  int Selected() const { return selected_; }
  void Select(int index) { selected_ = index >= 0 && index < Count() ? index : -1; }
  int Count() const { return static_cast<int>(items_.size()); }

  // True when an item has this folder, compared whole and without regard to
  // the case of ASCII letters.
  bool Holds(const std::string& folder) const;
  // Appends an unchecked item unless Holds(folder); true when appended.
  bool Append(const std::string& folder);
  void SetChecked(int index, bool checked);
  // Removes the item and selects the one now in its place (or the last one).
  void Remove(int index);

 private:
  std::vector<TSearchFolderItem> items_;
  int selected_ = -1;
};
