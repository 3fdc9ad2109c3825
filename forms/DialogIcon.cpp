#include "forms/DialogIcon.h"

#include "core/ThisModule.h"

namespace {

TDialogIconSource source = nullptr;

BOOL CALLBACK LoadFirstIcon(HMODULE module, LPCSTR, LPSTR name, LONG_PTR data) {
  *reinterpret_cast<HICON*>(data) =
      static_cast<HICON>(LoadImageA(module, name, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
  return FALSE;  // the first one is enough
}

// The first icon group of a module, loaded at the default size; owned by the caller.
HICON FirstIconOf(HMODULE module) {
  HICON icon = nullptr;
  EnumResourceNamesA(module, reinterpret_cast<LPCSTR>(RT_GROUP_ICON), LoadFirstIcon,
                     reinterpret_cast<LONG_PTR>(&icon));
  return icon;
}

}  // namespace

TDialogIconSource SetDialogIconSource(TDialogIconSource next) {
  TDialogIconSource previous = source;
  source = next;
  return previous;
}

HICON CopyDialogIcon() {
  if (source) {
    if (HICON tray = source()) return CopyIcon(tray);
  }
  if (HICON own = FirstIconOf(ThisModule())) return own;
  if (HICON host = FirstIconOf(GetModuleHandleA(nullptr))) return host;
  return CopyIcon(LoadIcon(nullptr, IDI_APPLICATION));
}
