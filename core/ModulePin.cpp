#include "core/ModulePin.h"

#include <windows.h>

#include <new>

namespace {

HMODULE pin = nullptr;
int setAside = 0;  // references of ended lives, to be dropped once our frames have returned

// How long the releasing thread waits for the host's loop. A host that never
// runs its loop again (it is ending) keeps us loaded until the process ends.
constexpr DWORD UnwoundWaitMs = 30000;
constexpr DWORD PollMs = 10;

// The releasing thread: the marker is a window of the system's class on the
// user-interface thread, with WM_CLOSE posted to it; the system's procedure
// destroys it when a loop there retrieves and dispatches that message. No
// code of ours runs on that thread for it, so nothing of ours is on that
// stack when we see the window gone.
struct TRelease {
  HWND Marker;
  HMODULE Module;
  int References;
};

DWORD WINAPI Release(void* parameter) {
  auto* release = static_cast<TRelease*>(parameter);
  const HWND window = release->Marker;
  const HMODULE module = release->Module;
  const int references = release->References;
  delete release;
  const ULONGLONG start = GetTickCount64();
  while (IsWindow(window)) {
    if (GetTickCount64() - start >= UnwoundWaitMs) ExitThread(0);  // stays loaded
    Sleep(PollMs);
  }
  for (int i = 1; i < references; ++i) FreeLibrary(module);  // the module stays: one is left
  FreeLibraryAndExitThread(module, 0);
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

void SetPinAside() {
  if (!pin) return;
  pin = nullptr;
  ++setAside;
}

void UnpinModuleWhenUnwound() {
  if (setAside == 0) return;
  HMODULE module = nullptr;
  if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                              GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          reinterpret_cast<LPCSTR>(&PinModule), &module))
    return;  // the module stays loaded
  HWND marker = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                nullptr, nullptr);
  if (!marker) return;  // the module stays loaded
  if (!PostMessageA(marker, WM_CLOSE, 0, 0)) {
    DestroyWindow(marker);
    return;
  }
  auto* release = new (std::nothrow) TRelease{marker, module, setAside};
  HANDLE thread = release ? CreateThread(nullptr, 0, Release, release, 0, nullptr) : nullptr;
  if (!thread) {  // the marker goes with the host's loop; the module stays loaded
    delete release;
    return;
  }
  CloseHandle(thread);
  setAside = 0;  // the thread holds them now
}
