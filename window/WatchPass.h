#pragma once
// One pass of the player-watch thread, as a function: what the desktop and the
// state looked like at the start of the pass in, what is to change out. The
// pass itself changes no window; the user-interface thread carries out the
// changes it decides on.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "window/Docking.h"

struct TWatchSettings {
  int32_t PlayerVersion = 0;
  int32_t GcWStyle = 0;
  int32_t UsePlayerMatchColor = 0;
  int32_t UsePlayerSkin = 0;
  int32_t WinampCreateSkin = 0;
  int32_t WithPlayerFocusMinRst = 0;
  int32_t GcWHideIfNoLyrics = 0;
  int32_t GcWShowTop = 0;
};

// What the pass sees when it starts.
struct TWatchSnapshot {
  TWatchSettings Settings;
  bool Embedded = false;  // the arrangement, judged with this pass's GcWStyle
  bool ColorsChanged = false;
  std::string PlayerColorFile, PlayerSkinBitmap;  // copies
  bool DockRefreshing = false;
  bool DockInitialized = false;

  TWindowId Foreground = 0;  // F
  // Lower-cased classes of F, of its parent and of that one's parent, up to the desktop.
  std::vector<std::string> ForegroundClasses;

  TWindowId LyricsWnd = 0;
  TDockRect LyricsRect;
  bool LyricsOnScreen = false;   // the window is shown
  bool LyricsVisible = false;    // the form's Visible property
  bool LyricsMinimized = false;

  TWindowId PlayerWnd = 0;
  bool PlayerVisible = false;
  bool PlayerMinimized = false;
  TDockRect PlayerRect;
  bool PlayerOnAMonitor = true;  // some part of it lies on one of the desktop's monitors

  // The docking record, each window with its rectangle as it is now, read as
  // one copy; its generation moves on whenever the record is rebuilt.
  uint32_t DockGeneration = 0;
  TWindowId DockMainWnd = 0;
  TDockRect DockMainRect;
  int32_t DockSide = 0;
  int32_t DockOffset = 0;
  std::vector<TDockedEntry> Docked;

  bool HiddenByUser = false;  // the title bar's Min button hid the window
  size_t LyricsLineCount = 0;
};

// What the pass asks of the player and the file system, only when it needs it.
class TWatchProbe {
 public:
  virtual ~TWatchProbe() = default;
  virtual long SkinKind() = 0;            // 1 = classic skin
  virtual std::string SkinFolder() = 0;   // the player's current skin folder
  // The file's modification time; false when there is no such file or no time.
  virtual bool FileTime(const std::string& name, uint64_t& time) = 0;
};

// Kept by the thread from one pass to the next.
struct TWatchState {
  int32_t ColorFileCheckCount = 0;
  int32_t SkinBitmapCheckCount = 0;
  int32_t PlayerWndScanCount = 0;
  uint64_t ColorFileDate = 0;   // file times when last compared; 0 = none yet
  uint64_t SkinBitmapDate = 0;
  TWindowId LastRaiseForeground = 0;
};

enum class TPaintBoxPlace { OnForm, InPanel };

// What one pass decided. The first group the thread records itself; the rest
// is work for the user-interface thread.
struct TWatchDecisions {
  std::optional<std::string> PlayerColorFile;   // the new colour file's name
  std::optional<std::string> PlayerSkinBitmap;  // the new skin bitmap's name
  bool RaiseColorsChanged = false;
  bool ClearHiddenByUser = false;
  bool MarkDockInitialized = false;

  // The docking record's generation the following below was decided on: it
  // holds only while the record has not been rebuilt since.
  uint32_t DockGeneration = 0;
  // Where the paint box must sit, aligned to fill it (moved only where it differs).
  TPaintBoxPlace PlacePaintBox = TPaintBoxPlace::InPanel;
  bool ApplySkin = false;         // again, with the theme rebuilt from the new bitmap
  bool ApplyColorScheme = false;  // then ColorsChanged := False
  std::optional<TDockRect> DockMainRect;           // for the main window of the record
  TWindowId DockMainFor = 0;                       // which window that rectangle is of
  std::vector<TDockedEntry> DockedRects;           // Handle and Rect: the new rectangles
  std::vector<TWindowId> Undock;                   // docked windows whose side ends
  std::optional<TDockPoint> MoveTo;                // the lyrics window's new position
  bool RefillTargets = false;
  bool FirstDocking = false;      // refill, then record a snap at the window's position
  bool Restore = false;           // a minimised form back to normal
  std::optional<bool> SetVisible; // the form's Visible property
  bool BringToFront = false;
  bool RaiseAbovePlayer = false;  // to the top of the z-order, not activated
};

constexpr int32_t kColorFileCheckLimit = 300;
constexpr int32_t kSkinBitmapCheckLimit = 50;
constexpr int32_t kPlayerWndScanLimit = 300;
constexpr int32_t kFirstDockingScanCount = 20;
constexpr int32_t kFirstDockingBitmapCount = 5;

// A player whose left edge is further left than this, on no monitor, has been
// moved off the screen (parked).
constexpr int32_t kParkedLeft = -1000;

// The player is parked, not shown: minimised, or moved off the screen. A player
// on a monitor left of the main one is on the screen, however far left it is.
bool PlayerParked(bool minimized, int32_t left, bool onAMonitor);

TWatchDecisions RunWatchPass(const TWatchSnapshot& snapshot, TWatchState& state,
                             TWatchProbe& probe);

// Work of a later pass joined to work not yet carried out: flags add up, the
// newest position, visibility and rectangles win. Following decided on a
// docking record since rebuilt is dropped.
void MergeWatchWork(TWatchDecisions& pending, const TWatchDecisions& later);

// Whether the following of work (its rectangles, undockings and move) may
// still be carried out: the docking record is the one it was decided on and
// is not being rebuilt.
bool DockWorkHolds(const TWatchDecisions& work, uint32_t dockGeneration, bool dockRefreshing);

// The player's files in a skin folder.
std::string SkinColorFileName(const std::string& skinFolder, bool classicSkin);
std::string SkinBitmapFileName(const std::string& skinFolder);
