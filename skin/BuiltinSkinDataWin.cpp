#include "skin/BuiltinSkinData.h"

#include <windows.h>

#include "core/ThisModule.h"

std::string_view BuiltinSkinDib(const char* name) {
  HMODULE module = ThisModule();
  // Resource names are looked up without regard to case.
  HRSRC info = FindResourceA(module, name, MAKEINTRESOURCEA(2));  // RT_BITMAP
  if (!info) return {};
  HGLOBAL data = LoadResource(module, info);
  const void* bytes = data ? LockResource(data) : nullptr;
  if (!bytes) return {};
  return std::string_view(static_cast<const char*>(bytes), SizeofResource(module, info));
}
