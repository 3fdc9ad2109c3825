/*
 * Gives each test its own folder: the constructor picks a name and makes the folder, Write and
 * Read work on paths below it, and the destructor deletes the tree. RemoveTree does the deleting
 * at both ends of that life and can also be called alone.
 */
#include "tools/testsupport/TempFolder.h"

#include <atomic>
#include <cstdio>

namespace {
std::atomic<int> counter{0};
}

TTempFolder::TTempFolder() {
  char base[MAX_PATH] = "";
  GetTempPathA(MAX_PATH, base);
  char name[64];
  // The process id separates test programs running side by side, the counter the folders within
  // one of them.
  std::snprintf(name, sizeof name, "oruma-%lu-%d\\", GetCurrentProcessId(), ++counter);
  path_ = std::string(base) + name;
  // Process ids are reused, so an earlier run may have left a folder of this name.
  RemoveTree(path_);
  CreateDirectoryA(path_.c_str(), nullptr);
}

TTempFolder::~TTempFolder() { RemoveTree(path_); }

bool TTempFolder::Write(const std::string& name, const std::string& bytes) const {
  std::string full = path_ + name;
  // For "a\b\c.txt" this makes "a", then "a\b"; a folder that exists already just makes the call
  // fail, which does no harm.
  for (size_t i = path_.size(); i < full.size(); ++i)
    if (full[i] == '\\') CreateDirectoryA(full.substr(0, i).c_str(), nullptr);
  HANDLE h = CreateFileA(full.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
            written == bytes.size();
  CloseHandle(h);
  return ok;
}

std::string TTempFolder::Read(const std::string& name) const {
  HANDLE h = CreateFileA((path_ + name).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                         nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return {};
  std::string bytes;
  char buffer[65536];
  DWORD got = 0;
  while (ReadFile(h, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
  CloseHandle(h);
  return bytes;
}

bool RemoveTree(const std::string& folder) {
  std::string base = folder;
  if (!base.empty() && base.back() != '\\') base += '\\';
  WIN32_FIND_DATAA fd;
  HANDLE find = FindFirstFileA((base + "*").c_str(), &fd);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      std::string name = fd.cFileName;
      if (name == "." || name == "..") continue;
      std::string full = base + name;
      // A read-only file can't be deleted until the attribute is cleared.
      SetFileAttributesA(full.c_str(), FILE_ATTRIBUTE_NORMAL);
      // A junction or directory link is removed itself; going into it would delete the files it
      // points to.
      if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
          !(fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
        RemoveTree(full);
      else if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        RemoveDirectoryA(full.c_str());
      else
        DeleteFileA(full.c_str());
    } while (FindNextFileA(find, &fd));
    FindClose(find);
  }
  SetFileAttributesA(folder.c_str(), FILE_ATTRIBUTE_NORMAL);
  // A folder that was never there also counts as gone.
  return RemoveDirectoryA(folder.c_str()) || GetFileAttributesA(folder.c_str()) == INVALID_FILE_ATTRIBUTES;
}
