#include "forms/WindowClass.h"

#include <string>
#include <vector>

#include "core/ThisModule.h"
#include "forms/Control.h"

namespace {

// Only the user-interface thread registers classes.
std::vector<std::string>& Registered() {
  static std::vector<std::string> names;
  return names;
}

}  // namespace

const char* EnsureWindowClass(const char* className, UINT style, HCURSOR cursor) {
  for (const std::string& name : Registered())
    if (name == className) return className;
  WNDCLASSA wc{};
  wc.style = style;
  wc.lpfnWndProc = TControl::StaticWindowProc;
  wc.hInstance = ThisModule();
  wc.hCursor = cursor ? cursor : LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = className;
  // A class left over from an earlier load of the DLL would point at code that is
  // gone: replace it.
  if (!RegisterClassA(&wc) && GetLastError() == ERROR_CLASS_ALREADY_EXISTS) {
    UnregisterClassA(className, wc.hInstance);
    RegisterClassA(&wc);
  }
  Registered().push_back(className);
  return className;
}

void UnregisterWindowClasses() {
  std::vector<std::string>& names = Registered();
  for (const std::string& name : names) UnregisterClassA(name.c_str(), ThisModule());
  names.clear();
}
