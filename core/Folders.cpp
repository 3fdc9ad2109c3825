#include "core/Folders.h"

#include <windows.h>

#include "core/Text.h"

bool DirectoryExists(const std::string& folder) {
  DWORD attributes = GetFileAttributesA(folder.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FileExists(const std::string& path) {
  if (path.empty()) return false;
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool ForceDirectories(const std::string& folder) {
  std::string path = folder;
  // Drop trailing backslashes that are characters of their own.
  while (!path.empty() && LastBackslash(path) == path.size() - 1) path.pop_back();
  if (path.empty()) return false;
  if (DirectoryExists(path)) return true;
  // Each step removes one name, so the walk up ends at the drive or share.
  std::string parent = ExtractFilePath(path);
  if (parent.size() > 1 && parent.size() < path.size() && !(parent.size() == 3 && parent[1] == ':'))
    ForceDirectories(parent);
  CreateDirectoryA(path.c_str(), nullptr);
  return DirectoryExists(path);
}
