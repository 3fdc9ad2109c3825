#include "core/ModulePin.h"

#include <windows.h>

#include <new>

namespace {

HMODULE pin = nullptr;

// What the releasing thread needs: the marker window and the reference it drops.
struct TRelease {
  HWND Marker;
  HMODULE Module;
};

constexpr UINT UnwoundWaitMs = 30000;

DWORD WINAPI Release(void* parameter) {
  auto* release = static_cast<TRelease*>(parameter);
  const TRelease r = *release;
  delete release;
  DWORD_PTR answer = 0;
  // Answered only from a message retrieval of the user-interface thread: our
  // frames make none once they are returning, so by then they are gone.
  const bool unwound = SendMessageTimeoutA(r.Marker, WM_NULL, 0, 0, SMTO_NORMAL, UnwoundWaitMs,
                                           &answer) != 0;
  PostMessageA(r.Marker, WM_CLOSE, 0, 0);  // a static control closes by destroying itself
  if (!unwound) ExitThread(0);             // keeps the module loaded: safe, if not tidy
  FreeLibraryAndExitThread(r.Module, 0);
  return 0;
}

}  // namespace

void PinModule() {
  if (pin) return;
  if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                          reinterpret_cast<LPCSTR>(&PinModule), &pin))
    pin = nullptr;
}

void UnpinModule() {
  HMODULE module = pin;
  pin = nullptr;
  if (module) FreeLibrary(module);
}

void UnpinModuleWhenUnwound() {
  HMODULE module = pin;
  if (!module) return;
  HWND marker = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                nullptr, nullptr);
  auto* release = marker ? new (std::nothrow) TRelease{marker, module} : nullptr;
  HANDLE thread = release ? CreateThread(nullptr, 0, Release, release, 0, nullptr) : nullptr;
  if (!thread) {  // the module stays loaded
    delete release;
    if (marker) DestroyWindow(marker);
    return;
  }
  CloseHandle(thread);
  pin = nullptr;  // the thread holds it now
}
