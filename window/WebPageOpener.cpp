#include "window/WebPageOpener.h"

#include <windows.h>
// after windows.h, whose types it uses
#include <shellapi.h>

#include "core/Text.h"

bool IsWebAddress(const std::string& address) {
  const std::string lower = LowerAscii(address);
  return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

bool OpenWebPage(const std::string& address) {
  if (!IsWebAddress(address)) return false;
  // ShellExecute reports success with a value above 32.
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteA(nullptr, "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  return result > 32;
}
