// Code-page conversions for Windows, through the system's ANSI code page.
#include <windows.h>

#include <string>

#include "core/Text.h"

namespace {

// Calls the system twice: first without a buffer to learn the size, then to fill it. The length is
// passed explicitly, so embedded NULs are converted and no terminator is added. An empty text
// returns early because the system call treats length 0 as an error.
std::string WideToAnsi(const wchar_t* s, int n) {
  if (n <= 0) return {};
  int size = WideCharToMultiByte(CP_ACP, 0, s, n, nullptr, 0, nullptr, nullptr);
  std::string r(size > 0 ? size : 0, '\0');
  if (size > 0) WideCharToMultiByte(CP_ACP, 0, s, n, r.data(), size, nullptr, nullptr);
  return r;
}

// The same two steps in the other direction; a failed size query gives an empty text.
std::wstring ToWide(UINT codePage, std::string_view s) {
  if (s.empty()) return {};
  int n = MultiByteToWideChar(codePage, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring r(n > 0 ? n : 0, L'\0');
  if (n > 0) MultiByteToWideChar(codePage, 0, s.data(), static_cast<int>(s.size()), r.data(), n);
  return r;
}

}  // namespace

std::string Utf16ToAnsi(std::u16string_view s) {
  // The cast relies on wchar_t being 16 bits wide on Windows.
  return WideToAnsi(reinterpret_cast<const wchar_t*>(s.data()), static_cast<int>(s.size()));
}

std::string Utf8ToAnsi(std::string_view s) {
  // The system converts only to or from UTF-16, so the text takes two steps.
  std::wstring w = ToWide(CP_UTF8, s);
  return WideToAnsi(w.data(), static_cast<int>(w.size()));
}

std::string Latin1ToAnsi(std::string_view s) {
  std::wstring w = ToWide(28591, s);
  return WideToAnsi(w.data(), static_cast<int>(w.size()));
}

std::u16string AnsiToUtf16(std::string_view s) {
  std::wstring w = ToWide(CP_ACP, s);
  // Copied unit by unit because the two string types are unrelated; surrogate pairs stay as they
  // are.
  return std::u16string(w.begin(), w.end());
}

std::string AnsiToUtf8(std::string_view s) {
  std::wstring w = ToWide(CP_ACP, s);
  if (w.empty()) return {};
  // WideToAnsi cannot serve here, as it writes the ANSI code page.
  int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
  std::string r(n > 0 ? n : 0, '\0');
  if (n > 0) WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), r.data(), n, nullptr, nullptr);
  return r;
}
