#pragma once
// Loads OrumaLyrics.dll and drives its five exports the way a player's loader does.
#include <windows.h>

#include <functional>

#include <cstdint>
#include <string>

class TPluginHost {
 public:
  using GetMainControlFn = int32_t(WINAPI*)(HWND, const char*, const char*, const char*, int32_t);
  using DoInitFn = HWND(WINAPI*)();
  using DoShowFn = void(WINAPI*)();
  using DoExecuteFn = void(WINAPI*)(int32_t, double, const char*);
  using DoQuitFn = void(WINAPI*)();

  TPluginHost() = default;
  ~TPluginHost() { Unload(); }
  TPluginHost(const TPluginHost&) = delete;
  TPluginHost& operator=(const TPluginHost&) = delete;

  // Loads the DLL (default: OrumaLyrics.dll beside this program).
  bool Load(const std::string& dllPath = DefaultDllPath());
  void Unload();
  static std::string DefaultDllPath();
  static std::string ProgramFolder();

  HMODULE Module() const { return module_; }
  GetMainControlFn GetMainControl = nullptr;
  DoInitFn DoInit = nullptr;
  DoShowFn DoShowLyricsWindow = nullptr;
  DoExecuteFn DoExecute = nullptr;
  DoQuitFn DoQuit = nullptr;

 private:
  HMODULE module_ = nullptr;
};

// Runs the message loop of this thread for about ms milliseconds.
void PumpMessages(DWORD ms);

// Dispatches what this thread's queue holds now (posted messages, paints,
// timers due), waiting for nothing.
void PumpPending();

// Runs the message loop until done() holds, for at most ms milliseconds;
// returns done() at the end. A loaded machine only makes it wait longer.
bool PumpUntil(const std::function<bool()>& done, DWORD ms = 10000);
