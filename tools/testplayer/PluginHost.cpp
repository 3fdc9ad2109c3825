/*
 * Load fills the module handle and the export pointers together and Unload clears them together,
 * so a pointer never outlasts this host's hold on the module. The pump functions build on
 * PumpPending, which empties the queue without waiting.
 */
#include "tools/testplayer/PluginHost.h"

#include "core/Text.h"

std::string TPluginHost::ProgramFolder() {
  char path[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  return ExtractFilePath(path);
}

std::string TPluginHost::DefaultDllPath() { return ProgramFolder() + "OrumaLyrics.dll"; }

bool TPluginHost::Load(const std::string& dllPath) {
  // Gives up the earlier load first, so its reference is not lost when module_ is overwritten.
  Unload();
  module_ = LoadLibraryA(dllPath.c_str());
  if (!module_) return false;
  GetMainControl = reinterpret_cast<GetMainControlFn>(GetProcAddress(module_, "GetMainControl"));
  DoInit = reinterpret_cast<DoInitFn>(GetProcAddress(module_, "DoInit"));
  DoShowLyricsWindow = reinterpret_cast<DoShowFn>(GetProcAddress(module_, "DoShowLyricsWindow"));
  DoExecute = reinterpret_cast<DoExecuteFn>(GetProcAddress(module_, "DoExecute"));
  DoQuit = reinterpret_cast<DoQuitFn>(GetProcAddress(module_, "DoQuit"));
  // With an export missing the result is false, yet the module stays loaded until Unload or the
  // destructor.
  return GetMainControl && DoInit && DoShowLyricsWindow && DoExecute && DoQuit;
}

void TPluginHost::Unload() {
  if (module_) FreeLibrary(module_);
  module_ = nullptr;
  GetMainControl = nullptr;
  DoInit = nullptr;
  DoShowLyricsWindow = nullptr;
  DoExecute = nullptr;
  DoQuit = nullptr;
}

bool PumpUntil(const std::function<bool()>& done, DWORD ms) {
  const DWORD start = GetTickCount();
  while (!done()) {
    // One last check at the deadline catches a condition the final pump fulfilled.
    if (GetTickCount() - start >= ms) return done();
    PumpMessages(10);
  }
  return true;
}

void PumpPending() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

void PumpMessages(DWORD ms) {
  const DWORD start = GetTickCount();
  do {
    PumpPending();
    // Sleeps until a message arrives or 10 ms pass, so the loop does not spin.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  } while (GetTickCount() - start < ms);
}
