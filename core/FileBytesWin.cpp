#include <windows.h>

#include "core/FileBytes.h"
#include "core/FileIo.h"

namespace {

// Whether the path names a file on a fixed disk: a drive letter whose drive
// the system calls fixed. Network paths and every other kind of drive are not.
bool OnFixedDisk(const std::string& path) {
  char full[MAX_PATH];
  const DWORD length = GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
  if (length < 3 || length >= MAX_PATH) return false;
  const char letter = static_cast<char>(full[0] | 0x20);
  if (letter < 'a' || letter > 'z' || full[1] != ':' || full[2] != '\\') return false;
  const char root[] = {full[0], ':', '\\', '\0'};
  return GetDriveTypeA(root) == DRIVE_FIXED;
}

}  // namespace

std::optional<TFileBytes> TFileBytes::Open(const std::string& path, size_t maxSize) {
  if (OnFixedDisk(path)) {
    // Shared for reading (and for being deleted) only: while the handle is
    // open nobody can write to the file, so the mapped bytes never change.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      LARGE_INTEGER size{};
      if (!GetFileSizeEx(file, &size) || size.QuadPart < 0 ||
          static_cast<unsigned long long>(size.QuadPart) > maxSize) {
        CloseHandle(file);
        return std::nullopt;
      }
      if (size.QuadPart == 0) {  // an empty file cannot be mapped
        CloseHandle(file);
        return TFileBytes(std::string());
      }
      HANDLE section = CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
      void* view = section ? MapViewOfFile(section, FILE_MAP_READ, 0, 0, 0) : nullptr;
      if (section) CloseHandle(section);  // the view keeps it
      if (view) {
        TFileBytes mapped;
        mapped.view_ = view;
        mapped.file_ = file;
        mapped.data_ = static_cast<const char*>(view);
        mapped.size_ = static_cast<size_t>(size.QuadPart);
        return mapped;
      }
      CloseHandle(file);
    }
  }
  std::optional<std::string> bytes = ReadWholeFile(path, maxSize);
  if (!bytes) return std::nullopt;
  return TFileBytes(std::move(*bytes));
}

void TFileBytes::Release() noexcept {
  if (view_) UnmapViewOfFile(view_);
  if (file_) CloseHandle(static_cast<HANDLE>(file_));
  view_ = file_ = nullptr;
}
