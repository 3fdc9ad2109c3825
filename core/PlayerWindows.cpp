#include "core/PlayerWindows.h"

#include <windows.h>

#include <cstring>
#include <string>

#include "core/LyricsInfo.h"
#include "core/WinampIpc.h"

namespace {

// Window texts and classes are compared lower-cased, whole, up to 254 characters.
std::string LowerText(const char* text) {
  char buffer[255];
  lstrcpynA(buffer, text, sizeof buffer);
  CharLowerA(buffer);
  return buffer;
}

std::string WindowClass(HWND hwnd) {
  char buffer[255] = "";
  GetClassNameA(hwnd, buffer, sizeof buffer);
  return LowerText(buffer);
}

std::string WindowTitle(HWND hwnd) {
  char buffer[255] = "";
  GetWindowTextA(hwnd, buffer, sizeof buffer);
  return LowerText(buffer);
}

bool HasChild(HWND hwnd) { return GetWindow(hwnd, GW_CHILD) != nullptr; }

class TTargetList {
 public:
  explicit TTargetList(TLyricsInfo& info) : info_(info) {}
  void Append(HWND hwnd) {
    if (count_ < kDockSlots - 1) info_.PlayerWnds[count_++] = hwnd;
  }
  void AppendIfVisible(HWND hwnd) {
    if (hwnd && IsWindowVisible(hwnd)) Append(hwnd);
  }
  void End() {
    info_.PlayerWnds[count_] = nullptr;
    info_.PlayerWndRects[count_] = RECT{};
  }

 private:
  TLyricsInfo& info_;
  int count_ = 0;
};

void AppendAuxiliary(TTargetList& targets) {
  TLyricsInfo& info = *LyricsInfo;
  info.DockMainWnd = info.PlayerWnd;
  targets.AppendIfVisible(info.PlaylistWnd);
  targets.AppendIfVisible(info.MiniBrowserWnd);
  targets.AppendIfVisible(info.EqualizerWnd);
  targets.AppendIfVisible(info.VideoWnd);
}

// Top-level windows from the topmost down.
template <typename Visit>
void WalkTopLevel(Visit visit) {
  for (HWND hwnd = GetTopWindow(nullptr); hwnd; hwnd = GetWindow(hwnd, GW_HWNDNEXT)) visit(hwnd);
}

}  // namespace

void FindAuxiliaryWindows() {
  TLyricsInfo& info = *LyricsInfo;
  if (info.PlayerVersion >= 29) {
    info.PlaylistWnd = reinterpret_cast<HWND>(SendPlayer(info.PlayerWnd, 1, IPC_GETWND));
    info.MiniBrowserWnd = reinterpret_cast<HWND>(SendPlayer(info.PlayerWnd, 2, IPC_GETWND));
    info.EqualizerWnd = reinterpret_cast<HWND>(SendPlayer(info.PlayerWnd, 0, IPC_GETWND));
    info.VideoWnd = reinterpret_cast<HWND>(SendPlayer(info.PlayerWnd, 3, IPC_GETWND));
  } else {
    info.PlaylistWnd = FindWindowA("Winamp PE", nullptr);
    info.MiniBrowserWnd = FindWindowA("Winamp MB", nullptr);
    info.EqualizerWnd = FindWindowA("Winamp EQ", nullptr);
    info.VideoWnd = nullptr;
  }
}

void FindOldWinampWindows() {
  TTargetList targets(*LyricsInfo);
  AppendAuxiliary(targets);
  targets.End();
}

void FindClassicWindows() {
  TTargetList targets(*LyricsInfo);
  AppendAuxiliary(targets);
  WalkTopLevel([&](HWND hwnd) {
    if (WindowClass(hwnd) == "winamp gen" && IsWindowVisible(hwnd) && HasChild(hwnd))
      targets.Append(hwnd);
  });
  targets.End();
}

void FindModernSkinWindows() {
  TLyricsInfo& info = *LyricsInfo;
  TTargetList targets(info);
  info.DockMainWnd = nullptr;
  HWND fallback = nullptr;
  WalkTopLevel([&](HWND hwnd) {
    if (WindowClass(hwnd) != "basewindow_rootwnd" || !IsWindowVisible(hwnd)) return;
    std::string title = WindowTitle(hwnd);
    if (title == "player window" || title == "main window") {
      if (HasChild(hwnd))
        info.DockMainWnd = hwnd;
      else
        fallback = hwnd;
    } else if (HasChild(hwnd)) {
      targets.Append(hwnd);
    }
  });
  if (!info.DockMainWnd && fallback) info.DockMainWnd = fallback;
  targets.End();
}

void FindDockingTargets() {
  TLyricsInfo& info = *LyricsInfo;
  if (info.PlayerVersion >= 50 && SendPlayer(info.PlayerWnd, 0, IPC_SKINKIND) != 1)
    FindModernSkinWindows();
  else if (info.PlayerVersion >= 29)
    FindClassicWindows();
  else
    FindOldWinampWindows();
}
