/*
 * Reads the double-NUL lists of the Windows profile functions into vectors, growing one shared
 * buffer loop until the answer fits.
 */
#include "core/IniSections.h"

#include <windows.h>

#include <functional>

namespace {

// The profile functions answer a list as NUL-separated texts and give
// size - 2 when the buffer was too small.
std::vector<std::string> ReadList(const std::function<DWORD(char*, DWORD)>& read) {
  constexpr DWORD kMaxBuffer = 64u << 20;
  std::string buffer(16u << 10, '\0');
  DWORD n = 0;
  for (;;) {
    const DWORD size = static_cast<DWORD>(buffer.size());
    n = read(buffer.data(), size);
    // A cut-off answer gives n = size - 2, so 16382 of 16384 bytes means another try with 32768.
    // The cap ends the loop even if the list is still cut off.
    if (n + 2 < size || size >= kMaxBuffer) break;
    buffer.assign(static_cast<size_t>(size) * 2, '\0');
  }
  std::vector<std::string> items;
  size_t start = 0;
  for (size_t i = 0; i < n; ++i) {
    if (buffer[i] != '\0') continue;
    // Adjacent NULs would give an empty item, so they are skipped.
    if (i > start) items.emplace_back(buffer, start, i - start);
    start = i + 1;
  }
  if (start < n) items.emplace_back(buffer, start, n - start);
  return items;
}

}  // namespace

std::vector<std::string> IniSectionNames(const std::string& FileName) {
  if (FileName.empty()) return {};
  return ReadList([&](char* buffer, DWORD size) {
    return GetPrivateProfileSectionNamesA(buffer, size, FileName.c_str());
  });
}

std::vector<std::string> IniSectionKeys(const std::string& FileName, const std::string& Section) {
  if (FileName.empty()) return {};
  return ReadList([&](char* buffer, DWORD size) {
    // A null key name asks for all key names of the section.
    return GetPrivateProfileStringA(Section.c_str(), nullptr, "", buffer, size, FileName.c_str());
  });
}
