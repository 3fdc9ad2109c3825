/*
 * Works out, from one snapshot of the desktop and the settings, what should change about the
 * lyrics window, and joins the outcomes of passes whose work is still waiting. The steps of a pass
 * share working copies of the snapshot's values, so a later step sees what an earlier one decided,
 * and they gather the result in one TWatchDecisions. Counters and file dates live in the caller's
 * TWatchState and must be handed on from pass to pass. Docking results carry the generation of the
 * record they were decided on, which lets the merge drop outdated ones.
 */
#include "window/WatchPass.h"

#include <algorithm>

#include "core/Text.h"

namespace {

// A countdown step with limit n: true (and back to 0) on every (n+1)-th step.
bool CountDown(int32_t& counter, int32_t n) {
  // With n = 50, fifty steps from 0 count up to 50; the 51st returns true and starts again at 0.
  if (counter == n) {
    counter = 0;
    return true;
  }
  ++counter;
  return false;
}

// The whole lower-case name must match. The player's main window is recognised by its handle
// instead, in FollowPlayerVisibility.
bool IsPlayerClass(const std::string& cls) {
  static const char* const kClasses[] = {"winamp pe",          "winamp eq",  "winamp mb",
                                         "winamp video",       "winamp gen",
                                         "basewindow_rootwnd"};
  return std::any_of(std::begin(kClasses), std::end(kClasses),
                     [&](const char* c) { return cls == c; });
}

class TPass {
 public:
  TPass(const TWatchSnapshot& s, TWatchState& state, TWatchProbe& probe)
      : s_(s), state_(state), probe_(probe), colorFile_(s.PlayerColorFile),
        skinBitmap_(s.PlayerSkinBitmap), colorFlag_(s.ColorsChanged),
        hiddenByUser_(s.HiddenByUser), onScreen_(s.LyricsOnScreen),
        visible_(s.LyricsVisible), at_{s.LyricsRect.Left, s.LyricsRect.Top} {}

  // The order matters: the skin and colour checks come before ApplyColors, so a change found now
  // is applied in this pass; FirstDocking reads the counters that FollowSkin and Rescan have just
  // stepped; HideWithoutLyrics needs to know whether the player's absence has already hidden the
  // window.
  TWatchDecisions Run() {
    d_.DockGeneration = s_.DockGeneration;
    if (s_.Embedded) {
      Place(TPaintBoxPlace::OnForm);
      FollowColorFile();
      ApplyColors();
    } else {
      Place(TPaintBoxPlace::InPanel);
      FollowDockedWindows();
      FollowSkin();
      Rescan();
      FirstDocking();
      ApplyColors();
      FollowPlayerVisibility();
    }
    HideWithoutLyrics();
    if (!(at_ == TDockPoint{s_.LyricsRect.Left, s_.LyricsRect.Top})) d_.MoveTo = at_;
    return d_;
  }

 private:
  void Place(TPaintBoxPlace place) { d_.PlacePaintBox = place; }

  // True (and the time kept in date) when the file has a modification time
  // other than the one kept.
  bool NewFileTime(const std::string& name, uint64_t& date) {
    // A different time counts, older or newer. With a kept date of 0, the first check of an
    // existing file reports a change; a missing file leaves the date as it was.
    uint64_t time = 0;
    if (name.empty() || !probe_.FileTime(name, time) || time == date) return false;
    date = time;
    return true;
  }

  void RaiseColorsChanged() {
    // The decision tells the thread; the working copy lets ApplyColors act in the same pass.
    d_.RaiseColorsChanged = true;
    colorFlag_ = true;
  }

  void ColorFileChanged(const std::string& name) {
    d_.PlayerColorFile = name;
    RaiseColorsChanged();
  }

  // Embedded: the colour file of the player's skin, by name and by date.
  void FollowColorFile() {
    if (s_.Settings.UsePlayerMatchColor == 1) return;
    const bool classic = probe_.SkinKind() == 1;
    const std::string name = SkinColorFileName(probe_.SkinFolder(), classic);
    // Names are compared on every pass, but the file's date, which costs a file access, on every
    // 301st pass without a new name.
    if (name != colorFile_) {
      colorFile_ = name;
      ColorFileChanged(name);
    } else if (CountDown(state_.ColorFileCheckCount, kColorFileCheckLimit) &&
               NewFileTime(colorFile_, state_.ColorFileDate)) {
      RaiseColorsChanged();
    }
  }

  // Floating: the player's classic skin, whose bitmap the frame is built from.
  void FollowSkin() {
    const TWatchSettings& set = s_.Settings;
    if (set.UsePlayerSkin == 1) return;
    // Before version 29 the skin kind is not even asked for. From 29 on, a classic skin counts if
    // the theme is built from it or the mini style is on.
    const bool tracked = set.PlayerVersion < 29 ||
                         (probe_.SkinKind() == 1 && (set.WinampCreateSkin == 1 || set.GcWStyle == 1));
    if (!tracked) return;
    const std::string folder = probe_.SkinFolder();
    if (set.UsePlayerMatchColor != 1) {
      const std::string name = SkinColorFileName(folder, true);
      if (name != colorFile_) ColorFileChanged(name);
    }
    const std::string bitmap = SkinBitmapFileName(folder);
    if (bitmap != skinBitmap_) {
      skinBitmap_ = bitmap;
      d_.PlayerSkinBitmap = bitmap;
      // The colours are not raised here: a new folder has already changed the colour file's name
      // above, unless the player's colours are not followed.
      d_.ApplySkin = true;
    } else if (CountDown(state_.SkinBitmapCheckCount, kSkinBitmapCheckLimit) &&
               NewFileTime(skinBitmap_, state_.SkinBitmapDate)) {
      d_.ApplySkin = true;
      RaiseColorsChanged();
    }
  }

  TDockRect LyricsNow() const {
    const int32_t w = s_.LyricsRect.Right - s_.LyricsRect.Left;
    const int32_t h = s_.LyricsRect.Bottom - s_.LyricsRect.Top;
    return TDockRect{at_.X, at_.Y, at_.X + w, at_.Y + h};
  }

  // Without a position from FollowPosition, the window stays where the pass has put it so far.
  void MoveBy(int32_t side, const TDockRect& r, int32_t offset) {
    const TDockRect now = LyricsNow();
    if (auto p = FollowPosition(side, r, offset, now.Right - now.Left, now.Bottom - now.Top))
      at_ = *p;
  }

  // The user moves a player window: the lyrics window goes along with the
  // player, and lets go of a window moved away on its own.
  void FollowDockedWindows() {
    if (s_.DockRefreshing) return;
    const TWindowId f = s_.Foreground;
    const bool playerMoves = s_.DockMainWnd && s_.DockMainWnd == f;
    if (playerMoves) {
      d_.DockMainRect = s_.DockMainRect;
      d_.DockMainFor = s_.DockMainWnd;
      MoveBy(s_.DockSide, s_.DockMainRect, s_.DockOffset);
    }
    d_.DockedRects = s_.Docked;
    const size_t n = std::min<size_t>(s_.Docked.size(), kMaxDockTargets);
    for (size_t i = 0; i < n; ++i) {
      const TDockedEntry& e = s_.Docked[i];
      int32_t side = e.Side;
      // The test applies to the foreground window alone, since other docked windows may have moved
      // along with the player.
      if (e.Handle == f && side && !StillAdjacent(side, LyricsNow(), e.Rect)) {
        d_.Undock.push_back(e.Handle);
        side = 0;
      }
      // The main window's side takes precedence. Among several docked windows, the last one that
      // yields a position wins.
      if (s_.DockSide == 0 && playerMoves) MoveBy(side, e.Rect, e.Offset);
    }
  }

  void Rescan() {
    if (s_.Foreground == s_.LyricsWnd) return;
    // The counter steps before DockRefreshing is looked at, so a rescan that falls due during a
    // rebuild is put off by another 301 passes.
    if (CountDown(state_.PlayerWndScanCount, kPlayerWndScanLimit) && !s_.DockRefreshing)
      d_.RefillTargets = true;
  }

  void FirstDocking() {
    if (s_.DockInitialized) return;
    // Either counter can trigger this: the scan count stands still while the lyrics window is in
    // front, and the bitmap count moves only when the skin is tracked.
    if (state_.PlayerWndScanCount == kFirstDockingScanCount ||
        state_.SkinBitmapCheckCount == kFirstDockingBitmapCount) {
      d_.FirstDocking = true;
      d_.MarkDockInitialized = true;
    }
  }

  void ApplyColors() {
    if (colorFlag_) d_.ApplyColorScheme = true;
  }

  void Hide() {
    d_.SetVisible = false;
    visible_ = false;
    onScreen_ = false;
  }

  void ClearHiddenByUser() {
    d_.ClearHiddenByUser = true;
    hiddenByUser_ = false;
  }

  void FollowPlayerVisibility() {
    const TWatchSettings& set = s_.Settings;
    if (set.WithPlayerFocusMinRst == 1) return;
    if (!s_.PlayerVisible) {
      playerAway_ = true;
      Hide();
      ClearHiddenByUser();
      return;
    }
    if (PlayerParked(s_.PlayerMinimized, s_.PlayerRect.Left, s_.PlayerOnAMonitor)) {
      playerAway_ = true;
      ClearHiddenByUser();
      Hide();
      return;
    }
    // With GcWHideIfNoLyrics on, showing the window is left to HideWithoutLyrics.
    if (hiddenByUser_ || set.GcWHideIfNoLyrics == 1) return;
    if (s_.LyricsMinimized) d_.Restore = true;
    if (!visible_) {
      d_.SetVisible = true;
      visible_ = true;
      onScreen_ = true;
    }
    const TWindowId f = s_.Foreground;
    if (set.GcWShowTop == 1 || f == state_.LastRaiseForeground) return;
    if ((f && (f == s_.DockMainWnd || f == s_.PlayerWnd)) ||
        std::any_of(s_.ForegroundClasses.begin(), s_.ForegroundClasses.end(), IsPlayerClass))
      d_.RaiseAbovePlayer = true;
    // Windows of other programs are remembered too, so coming back to the player raises the lyrics
    // window again.
    state_.LastRaiseForeground = f;
  }

  // Lyrics or not, a window hidden with the player stays hidden until the
  // player is back.
  void HideWithoutLyrics() {
    // Four lines is the threshold: 3 hide a shown window, 4 bring back a hidden one.
    if (s_.Settings.GcWHideIfNoLyrics != 1) return;
    if (playerAway_) return;
    if (onScreen_) {
      if (s_.LyricsLineCount < 4) Hide();
    } else if (!hiddenByUser_ && s_.LyricsLineCount > 3) {
      if (!visible_) d_.SetVisible = true;
      d_.BringToFront = true;
    }
  }

  const TWatchSnapshot& s_;
  TWatchState& state_;
  TWatchProbe& probe_;
  TWatchDecisions d_;
  std::string colorFile_, skinBitmap_;  // this pass's copies
  bool colorFlag_;
  bool hiddenByUser_;
  bool playerAway_ = false;  // this pass hid the window with the player
  bool onScreen_;   // as this pass leaves it
  bool visible_;    // the form's Visible property, as this pass leaves it
  TDockPoint at_;   // where this pass leaves the lyrics window
};

}  // namespace

TWatchDecisions RunWatchPass(const TWatchSnapshot& snapshot, TWatchState& state,
                             TWatchProbe& probe) {
  return TPass(snapshot, state, probe).Run();
}

bool PlayerParked(bool minimized, int32_t left, bool onAMonitor) {
  return minimized || (left < kParkedLeft && !onAMonitor);
}

// The fields the thread records itself, such as PlayerColorFile and RaiseColorsChanged, are not
// carried over here.
void MergeWatchWork(TWatchDecisions& p, const TWatchDecisions& l) {
  if (l.DockGeneration != p.DockGeneration) {
    // The record was rebuilt in between: what was decided on the old one goes.
    p.DockMainRect.reset();
    p.DockMainFor = 0;
    p.DockedRects.clear();
    p.Undock.clear();
    p.MoveTo.reset();
    p.DockGeneration = l.DockGeneration;
  }
  p.PlacePaintBox = l.PlacePaintBox;
  p.ApplySkin |= l.ApplySkin;
  p.ApplyColorScheme |= l.ApplyColorScheme;
  if (l.DockMainRect) {
    p.DockMainRect = l.DockMainRect;
    p.DockMainFor = l.DockMainFor;
  }
  // An empty list means the later pass had nothing to report, so the earlier rectangles stay.
  if (!l.DockedRects.empty()) p.DockedRects = l.DockedRects;
  for (TWindowId h : l.Undock)
    if (std::find(p.Undock.begin(), p.Undock.end(), h) == p.Undock.end()) p.Undock.push_back(h);
  if (l.MoveTo) p.MoveTo = l.MoveTo;
  p.RefillTargets |= l.RefillTargets;
  p.FirstDocking |= l.FirstDocking;
  p.Restore |= l.Restore;
  // This asks whether a value is present, not whether it is true: a later false replaces a pending
  // true.
  if (l.SetVisible) p.SetVisible = l.SetVisible;
  p.BringToFront |= l.BringToFront;
  p.RaiseAbovePlayer |= l.RaiseAbovePlayer;
}

bool DockWorkHolds(const TWatchDecisions& work, uint32_t dockGeneration, bool dockRefreshing) {
  return !dockRefreshing && work.DockGeneration == dockGeneration;
}

// An empty folder still yields a name, "\pledit.txt" for a classic skin.
std::string SkinColorFileName(const std::string& skinFolder, bool classicSkin) {
  return IncludeTrailingBackslash(skinFolder) +
         (classicSkin ? "pledit.txt" : "xml\\system-colors.xml");
}

std::string SkinBitmapFileName(const std::string& skinFolder) {
  return IncludeTrailingBackslash(skinFolder) + "pledit.bmp";
}
