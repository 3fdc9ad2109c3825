#include "core/PlayerWindows.h"

#include <cstring>
#include <string>
#include <string_view>

#include "core/LowerCase.h"
#include "core/LyricsInfo.h"
#include "core/Text.h"
#include "core/WinampIpc.h"

namespace {

// Window texts and classes are compared lower-cased (code page rules), whole,
// up to 254 characters.
std::string Lowered(char (&buffer)[255]) {
  buffer[sizeof buffer - 1] = '\0';
  return AnsiLowerCase(buffer);
}

// GetWindowText sends WM_GETTEXT to a window of another thread of this
// process and waits for the answer without limit; a host thread that does not
// answer would hold the player. Such a window's stored caption is read without
// a message (InternalGetWindowText); our own thread's windows answer at once.
// https://learn.microsoft.com/windows/win32/api/winuser/nf-winuser-internalgetwindowtext
void ReadTitle(HWND hwnd, char (&title)[255]) {
  if (GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId()) {
    GetWindowTextA(hwnd, title, sizeof title);
    return;
  }
  wchar_t wide[255] = L"";
  const int n = InternalGetWindowText(hwnd, wide, 255);
  char text[2 * 255] = "";
  const int bytes = n > 0 ? WideCharToMultiByte(CP_ACP, 0, wide, n, text, sizeof text, nullptr,
                                                nullptr)
                          : 0;
  // Cut whole characters only, to what GetWindowTextA would fit.
  size_t end = 0;
  while (end < static_cast<size_t>(bytes)) {
    const size_t next = end + CharLength(std::string_view(text, bytes), end);
    if (next >= sizeof title) break;
    end = next;
  }
  memcpy(title, text, end);
  title[end] = '\0';
}

TTopWindowFacts TopWindowFacts(HWND hwnd) {
  char cls[255] = "", title[255] = "";
  GetClassNameA(hwnd, cls, sizeof cls);
  ReadTitle(hwnd, title);
  return TTopWindowFacts{WindowId(hwnd), Lowered(cls), Lowered(title),
                         IsWindowVisible(hwnd) != FALSE, GetWindow(hwnd, GW_CHILD) != nullptr};
}

// A null handle counts as not visible.
TWindowFacts Facts(HWND hwnd) {
  return TWindowFacts{WindowId(hwnd), hwnd && IsWindowVisible(hwnd)};
}

// The top-level windows are walked only for a finder that needs them.
void Find(TTargetFinder finder) {
  TLyricsInfo& info = *LyricsInfo;
  StoreDockTargets(info, FindDockTargets(finder, TakeDesktopSnapshot(info, FinderWalksDesktop(finder))));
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
    // Older players are not asked; their windows are found by class name, and the video window
    // stays null.
    info.PlaylistWnd = FindWindowA("Winamp PE", nullptr);
    info.MiniBrowserWnd = FindWindowA("Winamp MB", nullptr);
    info.EqualizerWnd = FindWindowA("Winamp EQ", nullptr);
    info.VideoWnd = nullptr;
  }
}

TDesktopSnapshot TakeDesktopSnapshot(const TSetInfo& info, bool withTopLevel) {
  TDesktopSnapshot d;
  d.Player = WindowId(info.PlayerWnd);
  d.Playlist = Facts(info.PlaylistWnd);
  d.MiniBrowser = Facts(info.MiniBrowserWnd);
  d.Equalizer = Facts(info.EqualizerWnd);
  d.Video = Facts(info.VideoWnd);
  if (!withTopLevel) return d;
  // From the topmost down; bounded, in case windows come and go under the walk.
  HWND hwnd = GetTopWindow(nullptr);
  for (int n = 0; hwnd && n < 4096; ++n, hwnd = GetWindow(hwnd, GW_HWNDNEXT))
    d.TopLevel.push_back(TopWindowFacts(hwnd));
  return d;
}

void StoreDockTargets(TSetInfo& info, const TDockTargets& targets) {
  info.DockMainWnd = WindowHandle(targets.Main);
  int n = 0;
  for (TWindowId w : targets.Wnds) {
    // The last slot is kept for the end mark, so surplus windows are dropped.
    if (n == kDockSlots - 1) break;
    info.PlayerWnds[n++] = WindowHandle(w);
  }
  info.PlayerWnds[n] = nullptr;
  info.PlayerWndRects[n] = RECT{};
}

void FindOldWinampWindows() { Find(TTargetFinder::OldWinamp); }
void FindClassicWindows() { Find(TTargetFinder::Classic); }
void FindModernSkinWindows() { Find(TTargetFinder::ModernSkin); }

void FindDockingTargets() {
  TLyricsInfo& info = *LyricsInfo;
  // Passed as a function, so the player is sent the question only if the choice depends on the
  // skin kind.
  Find(ChooseTargetFinder(info.PlayerVersion,
                          [&] { return static_cast<long>(SendPlayer(info.PlayerWnd, 0, IPC_SKINKIND)); }));
}
