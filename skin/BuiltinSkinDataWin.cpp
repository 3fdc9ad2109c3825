#include "skin/BuiltinSkinData.h"

#include <windows.h>

namespace {

// The module this code is linked into (the DLL, or a test program), found by
// an address inside it.
HMODULE OwnModule() {
  HMODULE module = nullptr;
  GetModuleHandleExA(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCSTR>(&OwnModule), &module);
  return module;
}

}  // namespace

std::string_view BuiltinSkinDib(const char* name) {
  HMODULE module = OwnModule();
  // Resource names are looked up without regard to case.
  HRSRC info = FindResourceA(module, name, MAKEINTRESOURCEA(2));  // RT_BITMAP
  if (!info) return {};
  HGLOBAL data = LoadResource(module, info);
  const void* bytes = data ? LockResource(data) : nullptr;
  if (!bytes) return {};
  return std::string_view(static_cast<const char*>(bytes), SizeofResource(module, info));
}
