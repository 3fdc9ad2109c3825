// Search folders: the folders chosen on the settings dialog's search page,
// kept in [SearchList] of the main settings file and expanded into the list of
// folders the lyrics-file finder looks in.
#include <windows.h>

#include <string>

#include "core/Folders.h"
#include "core/IniFileCache.h"
#include "core/LyricsInfo.h"
#include "core/RandomSource.h"
#include "core/SearchFolders.h"
#include "core/Text.h"

namespace {

constexpr const char* kSection = "SearchList";
constexpr uint32_t kKeyNumbers = 20000;


// The stored folder of a [SearchList] value: the value without its flag.
std::string StoredFolder(const std::string& value) { return value.substr(CharLength(value, 0)); }

// Adds the sub-folders of folder (ending with "\") depth first, in listing
// order, leaving out hidden and system folders and reparse points (junctions
// and links), which could lead back up the tree.
void AddSubFolders(const std::string& folder, int depth, std::vector<std::string>& out) {
  if (depth >= kMaxSearchDepth) return;
  WIN32_FIND_DATAA entry;
  HANDLE find = FindFirstFileExA((folder + "*.*").c_str(), FindExInfoStandard, &entry,
                                 FindExSearchLimitToDirectories, nullptr, 0);
  if (find == INVALID_HANDLE_VALUE) return;
  const DWORD skipped =
      FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_REPARSE_POINT;
  do {
    const std::string name = entry.cFileName;
    if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
        (entry.dwFileAttributes & skipped) || name == "." || name == "..")
      continue;
    if (out.size() >= kMaxSearchFolders) break;
    std::string sub = folder + name + "\\";
    out.push_back(sub);
    AddSubFolders(sub, depth + 1, out);
  } while (out.size() < kMaxSearchFolders && FindNextFileA(find, &entry));
  FindClose(find);
}

}  // namespace

void TLyricsInfo::EditSearchFolder(const std::string& Folder, int32_t Mode) {
  if (PluginFolder().empty() || MainIniFile.empty()) return;
  ForceDirectories(PluginFolder() + "SetInfo");
  if (Mode == 3) {
    // The first folder added creates the settings file; a key is never reused.
    std::vector<std::string> keys = TIniReader(MainIniFile).SectionKeys(kSection);
    std::optional<uint32_t> n = DrawFreeNumber(kKeyNumbers, [&](uint32_t candidate) {
      std::string key = LowerAscii("SearchPath" + std::to_string(candidate));
      for (const std::string& k : keys)
        if (LowerAscii(k) == key) return true;
      return false;
    });
    if (n) CachedIniWriteString(MainIniFile, kSection, "SearchPath" + std::to_string(*n), "N" + Folder);
    return;
  }
  if (Mode < 1 || Mode > 4 || !FileExists(MainIniFile)) return;
  const std::string folder = LowerAscii(Folder);
  const TIniPairs entries = TIniReader(MainIniFile).SectionValues(kSection);
  for (const auto& [key, value] : entries) {
    if (value.empty() || LowerAscii(StoredFolder(value)) != folder) continue;
    if (Mode == 4)
      CachedIniDeleteKey(MainIniFile, kSection, key, TAttributesAfterDelete::Restored);
    else
      CachedIniWriteString(MainIniFile, kSection, key, (Mode == 1 ? "S" : "N") + Folder);
  }
  // A deleted folder is no longer searched.
  if (Mode == 4) LoadSearchFolders();
}

void TLyricsInfo::LoadSearchFolders() {
  SearchFoldersLoaded = true;
  SearchFolders.clear();
  if (PluginFolder().empty() || MainIniFile.empty()) return;
  ForceDirectories(PluginFolder() + "SetInfo");
  if (!FileExists(MainIniFile)) return;
  for (const auto& [key, value] : TIniReader(MainIniFile).SectionValues(kSection)) {
    if (value.empty()) continue;
    const char flag = value[0];
    const std::string folder = StoredFolder(value);
    if (!DirectoryExists(folder)) continue;
    const std::string root = IncludeTrailingBackslash(folder);
    if (flag == 'S' || flag == 's') {
      SearchFolders.push_back(root);
      AddSubFolders(root, 0, SearchFolders);
    } else if (flag == 'N' || flag == 'n') {
      SearchFolders.push_back(root);
    }
    if (SearchFolders.size() >= kMaxSearchFolders) break;
  }
}
