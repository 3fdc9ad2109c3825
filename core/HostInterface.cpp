#include "core/HostInterface.h"

#include <cmath>
#include <climits>
#include <optional>
#include <string>

#include "core/Application.h"
#include "core/Folders.h"
#include "core/LyricsInfo.h"
#include "core/ModulePin.h"
#include "core/OnlineSteps.h"
#include "core/PlayerWindows.h"
#include "core/Settings.h"
#include "core/Text.h"
#include "dialogs/DialogOpeners.h"
#include "core/ModalLoop.h"
#include "window/LyricsWindowControl.h"
#include "window/SkinArrangement.h"

// The player's embed function gets the address of this, so it has static storage rather than
// living on a stack.
embedWindowState EmbedState{};
TApplication Application;

namespace {

// One load of the library by the host is one life: GetMainControl makes its
// state object, DoInit starts it, DoQuit ends it, and nothing of it starts
// again. The host may load us again while this module is still mapped
// (something of the earlier life still held it: a frame of ours, a thread
// winding down, the module's own reference kept for a host that freed us
// without DoQuit), and the loader then calls no entry point of ours: a
// GetMainControl after the life ended, or after it was started, is that next
// load. The earlier life's state object is left to what may still use it; the
// new one is read afresh.
enum class TLife { None, Controlled, Running, Ended };
TLife life = TLife::None;
bool quitBeforeControl = false;  // a DoQuit before any GetMainControl: nothing starts in this load

// What GetMainControl was given.
struct THostArgs {
  HWND PlayerWnd = nullptr;
  std::string HostPath, ModuleFile, VersionText;
  int32_t PlayerKind = 0;
};
// The next load's, while the running life is one its host freed without
// DoQuit: that life is ended when the next one starts (DoInit).
std::optional<THostArgs> nextLoad;

std::string SystemPath(const char* file) {
  char folder[MAX_PATH] = "";
  UINT n = GetSystemDirectoryA(folder, MAX_PATH);
  // When the buffer is too small, GetSystemDirectoryA returns the size it needs, so a result of
  // MAX_PATH or more means the folder was not filled in.
  if (n == 0 || n >= MAX_PATH) return file;
  return IncludeTrailingBackslash(folder) + file;
}

void LoadEchoFunctions(TLyricsInfo& info) {
  info.IcmpModule = LoadLibraryA(SystemPath("icmp.dll").c_str());
  if (!info.IcmpModule) return;
  info.IcmpCreateFile =
      reinterpret_cast<TIcmpCreateFile>(GetProcAddress(info.IcmpModule, "IcmpCreateFile"));
  info.IcmpCloseHandle =
      reinterpret_cast<TIcmpCloseHandle>(GetProcAddress(info.IcmpModule, "IcmpCloseHandle"));
  info.IcmpSendEcho =
      reinterpret_cast<TIcmpSendEcho>(GetProcAddress(info.IcmpModule, "IcmpSendEcho"));
  if (info.IcmpCreateFile) {
    HANDLE h = info.IcmpCreateFile();
    // A failed handle is stored as null, so that later code has one value to test for "no handle".
    info.IcmpHandle = h == INVALID_HANDLE_VALUE ? nullptr : h;
  }
}

void ReleaseEchoFunctions(TLyricsInfo& info) {
  // A probe still out keeps the handle open and the echo functions loaded until it ends.
  ReleaseEchoHandle(info.IcmpHandle, info.IcmpCloseHandle);
  info.IcmpHandle = nullptr;
  if (info.IcmpModule) FreeLibrary(info.IcmpModule);
  info.IcmpModule = nullptr;
  info.IcmpCreateFile = nullptr;
  info.IcmpCloseHandle = nullptr;
  info.IcmpSendEcho = nullptr;
}

void ShowAndFocusLyricsWindow(TLyricsInfo& info, int l, int t, int w, int h) {
  SetLyricsWindowBounds(l, t, w, h);
  ShowLyricsWindow(true);
  // Showing the lyrics window must not leave the player without the keyboard, so the focus goes to
  // the player's window.
  if (info.PlayerWnd) SetFocus(info.PlayerWnd);
}

void StartEmbeddingPlayer(TLyricsInfo& info, int l, int t, int w, int h) {
  auto embed = reinterpret_cast<TEmbedWindowFunc>(SendPlayer(info.PlayerWnd, 0, IPC_GET_EMBEDIF));
  EmbedState = embedWindowState{};  // nothing of an earlier load's frame
  EmbedState.r = RECT{l, t, l + w, t + h};
  EmbedState.flags = 0;
  if (embed) {
    info.EmbedWnd = embed(&EmbedState);
    if (EmbedState.me) SetWindowTextA(EmbedState.me, "Oruma Lyrics");
  }
  CreateLyricsWindow();
  const bool ownSkin = info.UsePlayerSkin == 1 || info.WinampCreateSkin == 1;
  if (info.GcWStyle == 1 || (info.GcWStyle == 0 && (ownSkin || !info.EmbedWnd))) {
    SetLyricsWindowBounds(l, t, w, h);
    ShowLyricsWindow(true);
    if (info.EmbedWnd) ShowWindow(info.EmbedWnd, SW_HIDE);
  } else if (info.GcWStyle == 0) {
    ShowLyricsWindow(true);
    ShowWindow(info.EmbedWnd, SW_SHOWNORMAL);
  }
  StartWatchThread();
}

}  // namespace

// Turns the host's seconds into whole milliseconds. NaN becomes 0, and infinities skip the
// rounding and end at the int32 limits.
int32_t SecondsToMs(double seconds) {
  double ms = seconds * 1000.0;
  if (std::isnan(ms)) return 0;
  if (ms != 0.0 && std::isfinite(ms)) {
    // Round to 15 significant digits first, so 0.29 s is 290 ms, not 289.
    int digits = static_cast<int>(std::floor(std::log10(std::fabs(ms)))) + 1;
    // The number of decimals that fill 15 digits: 290 ms has 3 digits before the point, so it is
    // rounded at 12 decimals. A negative exponent means more than 15 digits before the point, and
    // the rounding then happens at tens, hundreds and so on.
    int exponent = 15 - digits;
    // The upper bound keeps pow finite. A value too tiny for it stays as it is and truncates to 0.
    if (exponent > 0 && exponent <= 300) {
      double scale = std::pow(10.0, exponent);
      ms = std::round(ms * scale) / scale;
    } else if (exponent < 0) {
      double scale = std::pow(10.0, -exponent);
      ms = std::round(ms / scale) * scale;
    }
  }
  // Clamped before the cast, because converting a double outside the int32 range is undefined.
  if (ms >= static_cast<double>(INT32_MAX)) return INT32_MAX;
  if (ms <= static_cast<double>(INT32_MIN)) return INT32_MIN;
  return static_cast<int32_t>(ms);  // truncates toward zero
}

// Reads at most two leading digits: "5.6" gives 5, "10.0" gives 10 and "291" gives 29. Null, empty
// or non-digit text gives 0.
int32_t VersionFromText(const char* text) {
  if (!text || text[0] < '0' || text[0] > '9') return 0;
  int32_t v = text[0] - '0';
  if (text[1] >= '0' && text[1] <= '9') v = v * 10 + (text[1] - '0');
  return v;
}

bool IsEmbeddedSetting(const TSetInfo& info) {
  return IsEmbeddedArrangement(info.PlayerKind, info.PlayerVersion, info.GcWStyle,
                               info.UsePlayerSkin, info.WinampCreateSkin);
}

// The settings alone are not enough: the player must also have supplied a frame window.
bool IsEmbeddedMode() {
  const TLyricsInfo* info = LyricsInfo;
  return info && IsEmbeddedSetting(*info) && info->EmbedWnd;
}

namespace {

void MakeStateObject(const THostArgs& args) {
  auto* info = new TLyricsInfo();
  LyricsInfo = info;
  const std::string& version = args.VersionText;
  info->PlayerVersionText = version;
  info->PlayerKind = args.PlayerKind;
  if (args.PlayerKind == 1) {
    info->PlayerWnd = args.PlayerWnd;
    info->PlayerVersion = VersionFromText(version.c_str());
    info->PlayerName = "Winamp";
    FindAuxiliaryWindows();
    info->PlugPath = args.HostPath;
    info->ModuleFile = args.ModuleFile;
  } else if (args.PlayerKind == 2) {
    info->PlayerWnd = FindWindowA("WMPlayerApp", "Windows Media Player");
    if (!version.empty() && version[0] > '8' && version[0] <= '9') {
      info->PlayerVersionText = "09";
      info->PlayerVersion = 9;
    } else {
      info->PlayerVersion = VersionFromText(version.c_str());
    }
    info->PlayerName = "WMP";
    info->ModuleFile = args.ModuleFile;
    info->PlugPath = ExtractFilePath(info->ModuleFile);
  }
  // The docking tables start cleared (the object is zero-initialised).
}

// DoQuit's work on the running life. keepPin: the module's own reference
// goes on to the life that starts next.
void EndRunningLife(bool keepPin) {
  life = TLife::Ended;
  TLyricsInfo* info = LyricsInfo;
  if (!info) return;
  // From inside frames of ours (the host's message reached it through one of
  // our loops, or its window answered one of our calls): the loops end now,
  // and the module stays loaded until those frames have returned.
  const bool insideOurFrames = OurFrameDepth() > 0;
  EndModalLoops();
  StopLyricsTimer();
  StopWatchThread();  // no pass runs and nothing handed over is pending from here on
  SaveSettings();     // a file that cannot be written does not stop shut-down
  info->Quitting = true;
  CloseOpenDialogs();  // their handlers use the lyrics window
  CloseAndFreeLyricsWindow();
  ReleaseEchoFunctions(*info);
  if (keepPin) return;
  if (insideOurFrames) {
    SetPinAside();
    WhenOurFramesReturned(UnpinModuleWhenUnwound);
  } else {
    UnpinModule();
  }
}

}  // namespace

int32_t HostGetMainControl(HWND playerWnd, const char* hostPath, const char* moduleFile,
                           const char* versionText, int32_t playerKind) {
  if (quitBeforeControl) return 1;
  if (life == TLife::Controlled && LyricsInfo) return 1;  // a second call changes nothing
  const THostArgs args{playerWnd, hostPath ? hostPath : "", moduleFile ? moduleFile : "",
                       versionText ? versionText : "", playerKind};
  if (life == TLife::Running) {
    nextLoad = args;
    return 1;
  }
  MakeStateObject(args);
  life = TLife::Controlled;
  return 1;
}

HWND HostDoInit() {
  if (life == TLife::Running && nextLoad) {
    // A host that freed us without DoQuit, loading us again: the window it
    // kept goes, its settings saved, as DoQuit would.
    EndRunningLife(true);
    MakeStateObject(*nextLoad);
    nextLoad.reset();
    life = TLife::Controlled;
  }
  TLyricsInfo* info = LyricsInfo;
  if (life == TLife::Running) return info ? info->LyricsWnd : nullptr;  // a second call
  if (!info || life != TLife::Controlled) return nullptr;
  life = TLife::Running;

  LoadEchoFunctions(*info);
  const std::string plugin = info->PluginFolder();
  ForceDirectories(plugin + "SetInfo");
  info->PlayerIniFile = FindPlayerIni(info->ModuleFile, info->PlugPath);
  if (info->PlayerIniFile.empty())
    info->PlayerIniFile =
        plugin + "SetInfo\\" + info->PlayerName + info->PlayerVersionText + ".ini";
  LoadSettings();
  const int l = info->WindowLeft, t = info->WindowTop;
  const int w = info->WindowWidth, h = info->WindowHeight;

  if (info->PlayerKind == 1) {
    if (info->PlayerVersion >= 29) {
      StartEmbeddingPlayer(*info, l, t, w, h);
    } else {
      CreateLyricsWindow();
      StartWatchThread();
      ShowAndFocusLyricsWindow(*info, l, t, w, h);
    }
    FindLyricsDockTargets();
  } else if (info->PlayerKind == 2) {
    CreateLyricsWindow();
    ShowAndFocusLyricsWindow(*info, l, t, w, h);
  }
  info->LyricsWnd = LyricsWindowHandle();
  // A start-up that gave no window leaves nothing running behind it; one that
  // did keeps the module loaded until shut-down (see core/ModulePin.h).
  if (info->LyricsWnd) {
    PinModule();
  } else {
    StopWatchThread();
    // The reference an earlier life of a host that freed us kept goes too.
    SetPinAside();
    WhenOurFramesReturned(UnpinModuleWhenUnwound);
  }
  Application.HelpFile = plugin + "Help.chm";
  Application.Handle = info->PlayerWnd;
  return info->LyricsWnd;
}

void HostDoShowLyricsWindow() {
  TLyricsInfo* info = LyricsInfo;
  if (!info || life != TLife::Running) return;
  BringBackLyricsWindow();
}

// Needs only the state object, so values arriving before HostDoInit are kept. A null text is
// stored as an empty file name, and unknown commands are ignored.
void HostDoExecute(int32_t cmd, double value, const char* text) {
  TLyricsInfo* info = LyricsInfo;
  if (!info) return;
  switch (cmd) {
    case ExecCmdFileName:
      info->HostFileName.Set(text ? text : "");
      break;
    case ExecCmdLength:
      info->HostLength = SecondsToMs(value);
      break;
    case ExecCmdPosition:
      info->HostPosition = SecondsToMs(value);
      break;
    default:
      break;
  }
}

void HostDoQuit() {
  nextLoad.reset();  // the next load's host quits before starting it: the running life goes
  switch (life) {
    case TLife::None:
      quitBeforeControl = true;
      return;
    case TLife::Controlled:
      life = TLife::Ended;
      return;
    case TLife::Running:
      EndRunningLife(false);
      return;
    case TLife::Ended:
      return;
  }
}

// Mode 0 gives the position in milliseconds and mode 1 the length in whole seconds, as Winamp's
// IPC_GETOUTPUTTIME does.
int32_t TLyricsInfo::GetPlayTime(int32_t Mode) {
  if (PlayerKind == 1) {
    if (Mode == 0) return static_cast<int32_t>(SendPlayer(PlayerWnd, 0, IPC_GETOUTPUTTIME));
    if (Mode == 1) return static_cast<int32_t>(SendPlayer(PlayerWnd, 1, IPC_GETOUTPUTTIME));
    return 0;
  }
  if (PlayerKind == 2) {
    // HostLength is in milliseconds, so it is divided to match the Winamp answer: 215500 gives
    // 215. Here any mode other than 1 gives the position, while for Winamp an unknown mode gives
    // 0.
    if (Mode == 1) return HostLength / 1000;
    return HostPosition;
  }
  return 0;
}
