#include "window/PlayerWatch.h"

#include <atomic>
#include <mutex>

#include "core/LowerCase.h"
#include "core/LyricsInfo.h"
#include "core/PlayerWindows.h"
#include "core/WinampIpc.h"
#include "forms/UiHandOver.h"
#include "window/DockRecordLock.h"
#include "window/DockRectConvert.h"
#include "window/LyricsMain.h"
#include "window/SkinArrangement.h"
#include "window/WatchPass.h"

namespace {

constexpr size_t kSkinBufferSize = 513;

// Held while a pass reads the window and while it records its decisions (not
// while it waits for the player or the disk), and by closing: once closed, no
// pass touches the window or the state again.
std::mutex passMutex;
HWND watchedWindow = nullptr;  // the lyrics window, null once closed; not owned
uint32_t watchOpenings = 0;    // a pass of an earlier opening (a thread left to end) records nothing
std::atomic<size_t> lyricsLineCount{0};
TWatchState passState;     // the watch thread's own
std::atomic<TUiHandOver*> handOver{nullptr};  // owned; made and freed on the user-interface thread
std::mutex pendingMutex;
TWatchDecisions pending;   // handed over, not yet carried out
bool hasPending = false;

TDockRect WindowRect(HWND hwnd, const RECT& lastKnown) {
  RECT r{};
  return GetWindowRect(hwnd, &r) ? ToDock(r) : ToDock(lastKnown);
}

std::string LowerClass(HWND hwnd) {
  char cls[255] = "";
  GetClassNameA(hwnd, cls, sizeof cls);
  return AnsiLowerCase(cls);
}

// The player's answers, each asked at most once a pass. A player that does
// not answer in time spoils the pass: its decisions are dropped.
class TPlayerProbe : public TWatchProbe {
 public:
  explicit TPlayerProbe(HWND player) : player_(player) {}
  bool Failed() const { return failed_; }

  long SkinKind() override {
    if (!kindAsked_) {
      kindAsked_ = true;
      DWORD_PTR answer = 0;
      if (Ask(0, IPC_SKINKIND, answer)) kind_ = static_cast<long>(answer);
    }
    return kind_;
  }

  std::string SkinFolder() override {
    if (folderAsked_) return folder_;
    folderAsked_ = true;
    // The player writes into the buffer; one it did not answer in time may
    // still be written later, so it is left to it and never freed.
    static char* buffer = nullptr;
    if (!buffer) buffer = static_cast<char*>(HeapAlloc(GetProcessHeap(), 0, kSkinBufferSize));
    if (!buffer) {
      failed_ = true;
      return folder_;
    }
    buffer[0] = '\0';
    DWORD_PTR answer = 0;
    if (!Ask(reinterpret_cast<WPARAM>(buffer), IPC_GETSKIN, answer)) {
      buffer = nullptr;
      return folder_;
    }
    buffer[kSkinBufferSize - 1] = '\0';
    folder_ = buffer;
    return folder_;
  }

  bool FileTime(const std::string& name, uint64_t& time) override {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExA(name.c_str(), GetFileExInfoStandard, &data)) return false;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return false;
    time = (static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
           data.ftLastWriteTime.dwLowDateTime;
    return true;
  }

 private:
  bool Ask(WPARAM wParam, LPARAM request, DWORD_PTR& answer) {
    if (failed_ || !player_) {
      failed_ = true;
      return false;
    }
    if (!SendMessageTimeoutA(player_, WM_USER, wParam, request, SMTO_ABORTIFHUNG,
                             kPlayerAnswerTimeoutMs, &answer)) {
      failed_ = true;
      return false;
    }
    return true;
  }

  HWND player_;
  bool failed_ = false;
  bool kindAsked_ = false, folderAsked_ = false;
  long kind_ = 1;
  std::string folder_;
};

TWatchSnapshot TakeSnapshot(const TLyricsInfo& info, HWND lyrics) {
  TWatchSnapshot s;
  TWatchSettings& set = s.Settings;
  set.PlayerVersion = info.PlayerVersion;
  set.GcWStyle = info.GcWStyle;
  set.UsePlayerMatchColor = info.UsePlayerMatchColor;
  set.UsePlayerSkin = info.UsePlayerSkin;
  set.WinampCreateSkin = info.WinampCreateSkin;
  set.WithPlayerFocusMinRst = info.WithPlayerFocusMinRst;
  set.GcWHideIfNoLyrics = info.GcWHideIfNoLyrics;
  set.GcWShowTop = info.GcWShowTop;
  s.Embedded = IsEmbeddedArrangement(info.PlayerKind, set.PlayerVersion, set.GcWStyle,
                                     set.UsePlayerSkin, set.WinampCreateSkin) &&
               info.EmbedWnd;
  s.ColorsChanged = info.ColorsChanged;
  s.PlayerColorFile = info.PlayerColorFile;
  s.PlayerSkinBitmap = info.PlayerSkinBitmap;
  s.DockInitialized = info.DockInitialized;

  HWND f = GetForegroundWindow();
  s.Foreground = WindowId(f);
  const HWND desktop = GetDesktopWindow();
  for (HWND w = f; w && w != desktop && s.ForegroundClasses.size() < 3; w = GetParent(w))
    s.ForegroundClasses.push_back(LowerClass(w));

  s.LyricsWnd = WindowId(lyrics);
  RECT r{};
  GetWindowRect(lyrics, &r);
  s.LyricsRect = ToDock(r);
  s.LyricsOnScreen = IsWindowVisible(lyrics) != FALSE;
  s.LyricsVisible = frmOrumaLyrics && frmOrumaLyrics->Visible();
  s.LyricsMinimized = IsIconic(lyrics) != FALSE;

  s.PlayerWnd = WindowId(info.PlayerWnd);
  s.PlayerVisible = info.PlayerWnd && IsWindowVisible(info.PlayerWnd);
  s.PlayerMinimized = info.PlayerWnd && IsIconic(info.PlayerWnd);
  if (info.PlayerWnd && GetWindowRect(info.PlayerWnd, &r)) {
    s.PlayerRect = ToDock(r);
    s.PlayerOnAMonitor = MonitorFromRect(&r, MONITOR_DEFAULTTONULL) != nullptr;
  }

  // The docking record, copied whole while the user-interface thread cannot
  // rewrite it; then the rectangles as they are now (a docked window that has
  // closed keeps its last rectangle).
  HWND main = nullptr;
  RECT mainRect{};
  HWND docked[kDockSlots]{};
  RECT dockedRects[kDockSlots]{};
  {
    std::lock_guard<std::recursive_mutex> lock(DockRecordMutex);
    s.DockGeneration = DockRecordGeneration;
    s.DockRefreshing = DockRefreshing;
    main = info.DockMainWnd;
    mainRect = info.DockMainRect;
    s.DockSide = info.DockSide;
    s.DockOffset = info.DockOffset;
    for (int i = 0; i < kDockSlots - 1 && info.DockedWnds[i]; ++i) {
      docked[i] = info.DockedWnds[i];
      dockedRects[i] = info.DockedRects[i];
      s.Docked.push_back(
          TDockedEntry{WindowId(docked[i]), {}, info.DockedSides[i], info.DockedOffsets[i]});
    }
  }
  s.DockMainWnd = WindowId(main);
  if (main && main == f) s.DockMainRect = WindowRect(f, mainRect);
  for (size_t i = 0; i < s.Docked.size(); ++i)
    s.Docked[i].Rect = WindowRect(docked[i], dockedRects[i]);

  s.HiddenByUser = HiddenByUser;
  s.LyricsLineCount = lyricsLineCount;
  return s;
}

// What the thread records itself: flags, names, dates and counters.
void Record(TLyricsInfo& info, const TWatchDecisions& d) {
  if (d.PlayerColorFile) info.PlayerColorFile = *d.PlayerColorFile;
  if (d.PlayerSkinBitmap) info.PlayerSkinBitmap = *d.PlayerSkinBitmap;
  if (d.RaiseColorsChanged) info.ColorsChanged = true;
  if (d.ClearHiddenByUser) HiddenByUser = false;
  if (d.MarkDockInitialized) info.DockInitialized = true;
  ColorFileCheckCount = passState.ColorFileCheckCount;
  SkinBitmapCheckCount = passState.SkinBitmapCheckCount;
  PlayerWndScanCount = passState.PlayerWndScanCount;
  info.ColorFileDate = passState.ColorFileDate;
  info.SkinBitmapDate = passState.SkinBitmapDate;
}

void HandOver(const TWatchDecisions& d) {
  std::lock_guard<std::mutex> lock(pendingMutex);
  if (hasPending) MergeWatchWork(pending, d);
  else pending = d;
  hasPending = true;
  if (TUiHandOver* h = handOver) h->Post(1);
}

void CarryOutPending(uint32_t) {
  TWatchDecisions work;
  {
    std::lock_guard<std::mutex> lock(pendingMutex);
    if (!hasPending) return;
    work = std::move(pending);
    pending = TWatchDecisions{};
    hasPending = false;
  }
  if (frmOrumaLyrics) frmOrumaLyrics->CarryOutWatchWork(work);
}

}  // namespace

void OpenPlayerWatch(HWND lyricsWnd) {
  if (!handOver) {
    auto* h = new TUiHandOver();
    h->OnWork = [](uint32_t work) {
      try {
        CarryOutPending(work);
      } catch (...) {
      }
    };
    handOver = h;
  }
  std::lock_guard<std::mutex> lock(passMutex);
  // The counters start where the window's creation left them.
  passState = TWatchState{};
  passState.ColorFileCheckCount = ColorFileCheckCount;
  passState.SkinBitmapCheckCount = SkinBitmapCheckCount;
  passState.PlayerWndScanCount = PlayerWndScanCount;
  if (LyricsInfo) {
    passState.ColorFileDate = LyricsInfo->ColorFileDate;
    passState.SkinBitmapDate = LyricsInfo->SkinBitmapDate;
  }
  watchedWindow = lyricsWnd;
  ++watchOpenings;
}

void ClosePlayerWatch() {
  std::lock_guard<std::mutex> pass(passMutex);
  watchedWindow = nullptr;
  TUiHandOver* h = nullptr;
  {
    std::lock_guard<std::mutex> lock(pendingMutex);
    h = handOver.exchange(nullptr);
    pending = TWatchDecisions{};
    hasPending = false;
  }
  if (h) {
    h->Stop();
    delete h;
  }
}

void PlayerWatchPass() {
  try {
    TLyricsInfo* info = LyricsInfo;
    TWatchSnapshot snapshot;
    TWatchState state;
    HWND player = nullptr;
    uint32_t opening = 0;
    {
      std::lock_guard<std::mutex> lock(passMutex);
      if (!info || info->Quitting || !watchedWindow) return;
      opening = watchOpenings;
      snapshot = TakeSnapshot(*info, watchedWindow);
      state = passState;
      player = info->PlayerWnd;
    }
    TPlayerProbe probe(player);
    const TWatchDecisions d = RunWatchPass(snapshot, state, probe);
    if (probe.Failed()) return;  // the player did not answer: this pass never happened
    std::lock_guard<std::mutex> lock(passMutex);
    if (!watchedWindow || opening != watchOpenings) return;
    passState = state;
    Record(*info, d);
    HandOver(d);
  } catch (...) {
  }
}

void PublishLyricsLineCount(size_t lines) { lyricsLineCount = lines; }
