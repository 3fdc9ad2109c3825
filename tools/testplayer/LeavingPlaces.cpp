#include "tools/testplayer/LeavingPlaces.h"

#include <winsock2.h>
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tools/testplayer/FakePlayer.h"
#include "tools/testplayer/PluginHost.h"

namespace {

// --- what can be seen from outside --------------------------------------------------

std::string ClassOf(HWND hwnd) {
  char name[64] = "";
  GetClassNameA(hwnd, name, sizeof name);
  return name;
}

std::string TextOf(HWND hwnd) {
  char text[256] = "";
  GetWindowTextA(hwnd, text, sizeof text);
  return text;
}

BOOL CALLBACK CollectWindow(HWND hwnd, LPARAM data) {
  reinterpret_cast<std::vector<HWND>*>(data)->push_back(hwnd);
  return TRUE;
}

std::vector<HWND> ThreadWindows() {
  std::vector<HWND> found;
  EnumThreadWindows(GetCurrentThreadId(), CollectWindow, reinterpret_cast<LPARAM>(&found));
  return found;
}

// A visible top-level window of this thread that matches.
HWND FindShown(const std::function<bool(HWND)>& match) {
  for (HWND hwnd : ThreadWindows())
    if (IsWindowVisible(hwnd) && match(hwnd)) return hwnd;
  return nullptr;
}

HWND ShownTitled(const char* title) {
  return FindShown([title](HWND h) { return TextOf(h) == title; });
}

HWND ShownOfClass(const char* name) {
  return FindShown([name](HWND h) { return ClassOf(h) == name; });
}

// A message box or common dialog owned by owner.
HWND BoxOwnedBy(HWND owner) {
  if (!owner) return nullptr;
  return FindShown([owner](HWND h) {
    return GetWindow(h, GW_OWNER) == owner && ClassOf(h) == "#32770";
  });
}

struct TChildSearch {
  const std::function<bool(HWND)>* Match;
  HWND Found;
};

BOOL CALLBACK MatchChild(HWND hwnd, LPARAM data) {
  auto* search = reinterpret_cast<TChildSearch*>(data);
  if (!(*search->Match)(hwnd)) return TRUE;
  search->Found = hwnd;
  return FALSE;
}

HWND ChildWith(HWND parent, const std::function<bool(HWND)>& match) {
  TChildSearch search{&match, nullptr};
  EnumChildWindows(parent, MatchChild, reinterpret_cast<LPARAM>(&search));
  return search.Found;
}

HWND ButtonTitled(HWND dialog, const char* text) {
  return ChildWith(dialog, [text](HWND h) { return ClassOf(h) == "Button" && TextOf(h) == text; });
}

GUITHREADINFO GuiState() {
  GUITHREADINFO gui{};
  gui.cbSize = sizeof gui;
  GetGUIThreadInfo(GetCurrentThreadId(), &gui);
  return gui;
}

bool MenuOpen() {
  if (GuiState().flags & GUI_INMENUMODE) return true;
  HWND menu = FindWindowA("#32768", nullptr);  // the system's popup menu class
  return menu && IsWindowVisible(menu);
}

bool MoveLoopOpen() { return (GuiState().flags & GUI_INMOVESIZE) != 0; }

// Our own drag (a window of ours holding the mouse) or the system's move loop.
bool DragOpen() {
  return MoveLoopOpen() || (GetCapture() && GetAsyncKeyState(VK_LBUTTON) < 0);
}

// --- what a user does ---------------------------------------------------------------

// A click as the button reports it to its dialog, posted: the handler runs
// from the host's loop, as a real click's would.
bool PostClick(HWND button) {
  if (!button) return false;
  return PostMessageA(GetParent(button), WM_COMMAND,
                      MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                      reinterpret_cast<LPARAM>(button)) != 0;
}

bool PostKey(HWND lyrics, WORD key) { return PostMessageA(lyrics, WM_KEYDOWN, key, 1) != 0; }

// A left-button drag on the X display (xdotool), held until the host has left
// (or a minute has gone): the host's timer must fire inside it, however slowly
// the machine runs. Under Wine the tool's own process cannot be waited for, so
// files on the X side's file system (Z: is its root) say when to let go and
// when the button is up again: this process must not end before, or the next
// one's drag would start with the button still down.
struct THeldDrag {
  std::string Files;  // the Unix path the two files are named after; empty: no drag
  int X = 0, Y = 0;
  int StartTick = 0;  // the host's tick count when it was pressed
};
THeldDrag drag;

std::string DragFile(const char* what) {
  std::string file = "Z:" + drag.Files + what;
  for (char& c : file)
    if (c == '/') c = '\\';
  return file;
}

// Lets go of the button, when it is held.
void ReleaseDrag() {
  if (drag.Files.empty()) return;
  const std::string release = DragFile(".release");
  CloseHandle(CreateFileA(release.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
}

// Lets go of the button and waits until it is up.
void WaitForDragToEnd() {
  if (drag.Files.empty()) return;
  ReleaseDrag();
  const std::string release = DragFile(".release"), done = DragFile(".done");
  const DWORD start = GetTickCount();
  while (GetFileAttributesA(done.c_str()) == INVALID_FILE_ATTRIBUTES &&
         GetTickCount() - start < 20000)
    Sleep(50);
  DeleteFileA(release.c_str());
  DeleteFileA(done.c_str());
  drag.Files.clear();
}

bool PressAndHold(int x, int y, int tick) {
  drag.Files = "/tmp/oruma-leaving-drag-" + std::to_string(GetCurrentProcessId());
  drag.X = x;
  drag.Y = y;
  drag.StartTick = tick;
  const char* f = drag.Files.c_str();
  char command[1024];
  std::snprintf(command, sizeof command,
                "/bin/sh -c \"rm -f %s.release %s.done; /usr/bin/xdotool mousemove %d %d sleep 0.3 "
                "mousedown 1 sleep 0.2 mousemove %d %d sleep 0.2 mousemove %d %d; i=0; "
                "while [ ! -e %s.release ] && [ $i -lt 600 ]; do sleep 0.1; i=$((i+1)); done; "
                "/usr/bin/xdotool mouseup 1; touch %s.done\"",
                f, f, x, y, x + 20, y + 15, x + 40, y + 30, f, f);
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    drag.Files.clear();
    return false;
  }
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return true;
}

bool StartHeldDrag(int x, int y) { return PressAndHold(x, y, 0); }

// --- the places -----------------------------------------------------------------------

struct TPlace {
  const char* Name;
  // Opens it; the last step is posted, so our loop runs from the host's loop.
  // Returns false (and says why) when a step could not be taken.
  bool (*Open)(const TLeaving&, std::string& error);
  bool (*IsOpen)();
};

HWND openedFrom = nullptr;  // the dialog the place was opened from

bool OpenDialogByKey(const TLeaving& l, WORD key, const char* title, std::string& error) {
  PostKey(l.Lyrics, key);
  if (!PumpUntil([title] { return ShownTitled(title) != nullptr; }, 20000)) {
    error = std::string("the dialog \"") + title + "\" did not open";
    return false;
  }
  openedFrom = ShownTitled(title);
  PumpMessages(100);
  return true;
}

// The association dialog with its first row (the song's lyrics file) selected.
bool OpenLinkWithRow(const TLeaving& l, std::string& error) {
  if (!OpenDialogByKey(l, 'L', "歌词关联", error)) return false;
  HWND list = ChildWith(openedFrom, [](HWND h) { return ClassOf(h) == WC_LISTVIEWA; });
  if (!list || SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) < 1) {
    error = "the association dialog lists no lyrics file";
    return false;
  }
  LVITEMA state{};
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  state.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageA(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&state));
  return true;
}

bool ClickIn(HWND dialog, HWND button, const char* what, std::string& error) {
  if (!dialog || !PostClick(button)) {
    error = std::string("no button ") + what;
    return false;
  }
  return true;
}

bool DialogShown() { return openedFrom && IsWindowVisible(openedFrom); }
bool BoxShown() { return BoxOwnedBy(openedFrom) != nullptr; }
bool RenameShown() { return ShownOfClass("OrumaRenameDialog") != nullptr; }

// The request's leaving: the host's other thread sends to this window once
// the online service has the request.
SOCKET listener = INVALID_SOCKET;
bool requestArrived = false;
bool RequestOut() { return requestArrived; }

void LeaveNow();

LRESULT CALLBACK LeaveWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_APP) {
    LeaveNow();
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

HWND leaveWindow = nullptr;

DWORD WINAPI ServeOneRequest(void*) {
  fd_set ready;
  FD_ZERO(&ready);
  FD_SET(listener, &ready);
  timeval wait{30, 0};
  if (select(0, &ready, nullptr, nullptr, &wait) != 1) return 0;
  SOCKET client = accept(listener, nullptr, nullptr);
  if (client == INVALID_SOCKET) return 0;
  requestArrived = true;
  DWORD_PTR answer = 0;
  SendMessageTimeoutA(leaveWindow, WM_APP, 0, 0, SMTO_NORMAL, 20000, &answer);
  closesocket(client);  // no reply: the request fails at once
  return 0;
}

const TPlace kPlaces[] = {
    {"lyrics-menu",
     [](const TLeaving& l, std::string&) {
       RECT rc{};
       GetWindowRect(l.Lyrics, &rc);
       return PostMessageA(l.Lyrics, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(l.Lyrics),
                           MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2)) != 0;
     },
     MenuOpen},
    {"tray-menu",
     [](const TLeaving&, std::string& error) {
       HWND tray = nullptr;
       for (HWND hwnd : ThreadWindows())
         if (ClassOf(hwnd) == "OrumaTrayIconWindow") tray = hwnd;
       if (!tray) error = "no tray icon window";
       return tray && PostMessageA(tray, WM_USER + 10, 0, WM_RBUTTONUP) != 0;
     },
     MenuOpen},
    {"title-menu",
     [](const TLeaving& l, std::string&) {
       return PostMessageA(GetAncestor(l.Lyrics, GA_ROOT), WM_SYSCOMMAND, SC_KEYMENU, VK_SPACE) !=
              0;
     },
     MenuOpen},
    {"lyrics-drag",
     [](const TLeaving& l, std::string& error) {
       // By its frame's title bar, away from the buttons at either end.
       HWND root = GetAncestor(l.Lyrics, GA_ROOT);
       HWND bar = ChildWith(root, [](HWND h) {
         return ClassOf(h) == "OrumaTitleBar" && IsWindowVisible(h);
       });
       if (!bar) {
         error = "the lyrics window has no title bar of its own";
         return false;
       }
       RECT rc{};
       GetWindowRect(bar, &rc);
       SetForegroundWindow(root);
       PumpMessages(100);
       if (!StartHeldDrag((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2)) {
         error = "xdotool could not be started";
         return false;
       }
       return true;
     },
     DragOpen},
    {"dialog-drag",
     [](const TLeaving& l, std::string& error) {
       if (!OpenDialogByKey(l, 'D', "下载歌词", error)) return false;
       RECT rc{};
       GetWindowRect(openedFrom, &rc);
       const int caption = GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
       if (!StartHeldDrag(rc.left + 120, rc.top + caption)) {
         error = "xdotool could not be started";
         return false;
       }
       return true;
     },
     MoveLoopOpen},
    {"request",
     [](const TLeaving& l, std::string& error) {
       if (listener == INVALID_SOCKET) {
         error = "no service was prepared";
         return false;
       }
       if (!OpenDialogByKey(l, 'D', "下载歌词", error)) return false;
       HANDLE thread = CreateThread(nullptr, 0, ServeOneRequest, nullptr, 0, nullptr);
       if (!thread) return false;
       CloseHandle(thread);
       return ClickIn(openedFrom, ButtonTitled(openedFrom, "在线搜索"), "在线搜索", error);
     },
     RequestOut},
    {"download",
     [](const TLeaving& l, std::string& e) { return OpenDialogByKey(l, 'D', "下载歌词", e); },
     DialogShown},
    {"upload",
     [](const TLeaving& l, std::string& e) { return OpenDialogByKey(l, 'U', "参数设置", e); },
     DialogShown},
    {"link",
     [](const TLeaving& l, std::string& e) { return OpenDialogByKey(l, 'L', "歌词关联", e); },
     DialogShown},
    {"fileinfo",
     [](const TLeaving& l, std::string& e) { return OpenDialogByKey(l, 'I', "文件信息", e); },
     DialogShown},
    {"setting",
     [](const TLeaving& l, std::string& e) { return OpenDialogByKey(l, 'P', "参数设置", e); },
     DialogShown},
    {"rename",
     [](const TLeaving& l, std::string& e) {
       return OpenLinkWithRow(l, e) &&
              ClickIn(openedFrom, ButtonTitled(openedFrom, "重命名"), "重命名", e);
     },
     RenameShown},
    {"message-box",
     [](const TLeaving& l, std::string& e) {
       return OpenLinkWithRow(l, e) &&
              ClickIn(openedFrom, ButtonTitled(openedFrom, "删除文件"), "删除文件", e);
     },
     BoxShown},
    {"open-file",
     [](const TLeaving& l, std::string& e) {
       return OpenDialogByKey(l, 'L', "歌词关联", e) &&
              ClickIn(openedFrom, ButtonTitled(openedFrom, "浏览"), "浏览", e);
     },
     BoxShown},
    {"font",
     [](const TLeaving& l, std::string& e) {
       return OpenDialogByKey(l, 'P', "参数设置", e) &&
              ClickIn(openedFrom, ButtonTitled(openedFrom, "选择字体"), "选择字体", e);
     },
     BoxShown},
    {"colour",
     [](const TLeaving& l, std::string& e) {
       if (!OpenDialogByKey(l, 'P', "参数设置", e)) return false;
       // The first colour swatch: a button without text beside "选择字体".
       HWND font = ButtonTitled(openedFrom, "选择字体");
       HWND swatch = font ? ChildWith(GetParent(font), [](HWND h) {
         return ClassOf(h) == "Button" && TextOf(h).empty();
       })
                          : nullptr;
       return ClickIn(openedFrom, swatch, "for a colour", e);
     },
     BoxShown},
    {"folder",
     [](const TLeaving& l, std::string& e) {
       return OpenDialogByKey(l, 'P', "参数设置", e) &&
              ClickIn(openedFrom, ButtonTitled(openedFrom, "添加"), "添加", e);
     },
     BoxShown},
};

const TPlace* FindPlace(const std::string& name) {
  for (const TPlace& place : kPlaces)
    if (name == place.Name) return &place;
  return nullptr;
}

// --- leaving ------------------------------------------------------------------------

constexpr UINT TickMs = 700;
constexpr int OpenTicks = 40;    // the place opens well within this
constexpr int RedragTicks = 8;   // a held drag is seen open well within this
constexpr int SettleTicks = 3;   // FreeLibrary alone: the host ends a little later
constexpr int StuckTicks = 40;   // after DoQuit every loop of ours ends well within this

TLeaving leaving;
const TPlace* place = nullptr;
std::string moduleName;
bool left = false;
bool loadedAgain = false;
int ticks = 0;
int ticksAfterLeaving = 0;

void Fail(const std::string& what) {
  std::fprintf(stderr, "%s: %s\n", place ? place->Name : "?", what.c_str());
  std::fflush(stderr);
}

void LeaveNow() {
  if (left) return;
  left = true;
  if (leaving.Quit) leaving.Plugin->DoQuit();
  leaving.Plugin->Unload();
  ReleaseDrag();  // a drag goes on ending after the host has left
  if (leaving.LoadAgain) {
    if (!leaving.LoadAgain()) {
      WaitForDragToEnd();
      ExitProcess(1);
    }
    loadedAgain = true;
  }
}

bool ModuleGone() { return GetModuleHandleA(moduleName.c_str()) == nullptr; }

// The host's timer: run by whatever loop runs, ours inside the place included.
void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
  ++ticks;
  if (!left) {
    if (place->IsOpen != RequestOut && place->IsOpen()) LeaveNow();
    else if (!drag.Files.empty() && ticks - drag.StartTick >= RedragTicks && ticks <= OpenTicks) {
      // The press missed (the window was not where the display showed it yet).
      const int x = drag.X, y = drag.Y;
      WaitForDragToEnd();
      PressAndHold(x, y, ticks);
    } else if (ticks > OpenTicks) {
      Fail("the place did not open");
      WaitForDragToEnd();
      ExitProcess(1);
    }
    return;
  }
  ++ticksAfterLeaving;
  if (loadedAgain) return;
  if (!leaving.Quit && ticksAfterLeaving >= SettleTicks) {
    std::fflush(stdout);
    WaitForDragToEnd();
    ExitProcess(0);  // a host that freed us without DoQuit, ending from wherever it is
  }
  if (leaving.Quit && ticksAfterLeaving >= StuckTicks) {
    Fail("a loop of the plug-in did not end after DoQuit");
    WaitForDragToEnd();
    ExitProcess(1);
  }
}

}  // namespace

bool ClickButtonOf(const char* windowTitle, const char* buttonText) {
  HWND window = ShownTitled(windowTitle);
  return window && PostClick(ButtonTitled(window, buttonText));
}

const char* LeavingPlaceNames() {
  static std::string names;
  if (names.empty())
    for (const TPlace& p : kPlaces) names += std::string(p.Name) + "\n";
  return names.c_str();
}

bool PrepareLeavingPlace(const std::string& name, const TLeaving& l) {
  if (!FindPlace(name)) return false;
  if (name != "request") return true;
  WSADATA wsa;
  if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0) return false;
  listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int size = sizeof address;
  if (listener == INVALID_SOCKET ||
      bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener, 1) != 0 ||
      getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
    return false;
  // The plug-in's settings file for this host, found by its PlugPath.
  const std::string folder = l.PluginFolder + "SetInfo";
  CreateDirectoryA(folder.c_str(), nullptr);
  const std::string ini = folder + "\\LeavingHost.ini";
  const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
  return WritePrivateProfileStringA("MainInfo", "PlugPath", l.PluginFolder.c_str(),
                                    ini.c_str()) &&
         WritePrivateProfileStringA("NetInfo", "LyricsServiceUrl", url.c_str(), ini.c_str());
}

bool LeaveInside(const std::string& name, const TLeaving& l) {
  place = FindPlace(name);
  if (!place) {
    std::fprintf(stderr, "unknown place: %s\n", name.c_str());
    return false;
  }
  leaving = l;
  char path[MAX_PATH] = "";
  GetModuleFileNameA(l.Plugin->Module(), path, MAX_PATH);
  moduleName = path;
  if (place->IsOpen == RequestOut) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = LeaveWindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "LeavingHostWindow";
    RegisterClassA(&wc);
    leaveWindow = CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  wc.hInstance, nullptr);
  }
  std::string error;
  if (!place->Open(l, error)) {
    Fail(error.empty() ? "could not be opened" : error);
    return false;
  }
  // A Windows Media Player-style host's thread timer; a Winamp-style host's
  // timer of its main window.
  const UINT_PTR timer = l.Kind == 2 ? SetTimer(nullptr, 0, TickMs, Tick)
                                     : SetTimer(l.Player->MainWnd(), 0x4C48, TickMs, Tick);
  if (!timer) {
    Fail("no timer");
    return false;
  }
  // The host's own loop, until the plug-in is gone (FreeLibrary alone ends the
  // process from the timer).
  const bool gone = PumpUntil([] { return left && (loadedAgain || ModuleGone()); }, 60000);
  if (l.Kind == 2) KillTimer(nullptr, timer);
  else KillTimer(l.Player->MainWnd(), timer);
  WaitForDragToEnd();
  if (!left) Fail("the host never left");
  else if (!gone) Fail("the plug-in stayed loaded after DoQuit and FreeLibrary");
  return left && gone;
}
