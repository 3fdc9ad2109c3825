// The five exports the player's loader calls. Each one catches everything:
// the player hosting us must keep running whatever happens in here. Each but
// DoQuit counts as a frame of ours while it runs: a host that shuts us down
// from inside one of them (its window answering our message) finds it on the
// stack. DoQuit is the one that asks, and the host cannot free us before it
// has returned.
#include <windows.h>

#include "core/HostInterface.h"
#include "core/ModalLoop.h"
#include "forms/WindowClass.h"

extern "C" {

// Window classes registered for this module must not outlive it, or a later
// load would find them pointing into freed code.
BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_DETACH && !reserved) {
    try {
      UnregisterWindowClasses();
    } catch (...) {
    }
  }
  return TRUE;
}

int32_t WINAPI GetMainControl(HWND playerWnd, const char* hostPath,
                                                    const char* moduleFile,
                                                    const char* versionText, int32_t playerKind) {
  TOurFrame frame;
  try {
    HostGetMainControl(playerWnd, hostPath, moduleFile, versionText, playerKind);
  } catch (...) {
  }
  return 1;
}

HWND WINAPI DoInit() {
  TOurFrame frame;
  try {
    return HostDoInit();
  } catch (...) {
    return nullptr;
  }
}

void WINAPI DoShowLyricsWindow() {
  TOurFrame frame;
  try {
    HostDoShowLyricsWindow();
  } catch (...) {
  }
}

void WINAPI DoExecute(int32_t cmd, double value, const char* text) {
  TOurFrame frame;
  try {
    HostDoExecute(cmd, value, text);
  } catch (...) {
  }
}

void WINAPI DoQuit() {
  try {
    HostDoQuit();
  } catch (...) {
  }
}

}  // extern "C"
