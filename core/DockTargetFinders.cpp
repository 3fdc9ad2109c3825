/*
 * Chooses docking targets from a desktop snapshot. ChooseTargetFinder turns the player's version
 * and skin kind into a finder, and FindDockTargets runs it. The classic finder extends the old
 * one's result, while the modern one builds its own from the top-level list alone. Windows keep
 * the order they are met in, so a full table holds the earliest ones.
 */
#include "core/DockTargetFinders.h"

namespace {

// Once kMaxDockTargets windows are held, further ones are dropped silently; Main is stored apart
// and takes no place.
void Append(TDockTargets& targets, TWindowId hwnd) {
  if (static_cast<int>(targets.Wnds.size()) < kMaxDockTargets) targets.Wnds.push_back(hwnd);
}

// The player window first, then its visible auxiliary windows.
TDockTargets AuxiliaryTargets(const TDesktopSnapshot& desktop) {
  TDockTargets targets;
  targets.Main = desktop.Player;
  for (const TWindowFacts& w :
       {desktop.Playlist, desktop.MiniBrowser, desktop.Equalizer, desktop.Video})
    if (w.Handle && w.Visible) Append(targets, w.Handle);
  return targets;
}

}  // namespace

TTargetFinder ChooseTargetFinder(int32_t playerVersion, const std::function<long()>& skinKind) {
  // An empty skinKind falls through to Classic, as does the answer 1; every other answer, 0
  // included, means a modern skin.
  if (playerVersion >= 50 && skinKind && skinKind() != 1) return TTargetFinder::ModernSkin;
  if (playerVersion >= 29) return TTargetFinder::Classic;
  return TTargetFinder::OldWinamp;
}

bool FinderWalksDesktop(TTargetFinder finder) { return finder != TTargetFinder::OldWinamp; }

TDockTargets FindOldWinampWindows(const TDesktopSnapshot& desktop) {
  return AuxiliaryTargets(desktop);
}

TDockTargets FindClassicWindows(const TDesktopSnapshot& desktop) {
  TDockTargets targets = AuxiliaryTargets(desktop);
  for (const TTopWindowFacts& w : desktop.TopLevel)
    if (w.Class == "winamp gen" && w.Visible && w.HasChild) Append(targets, w.Handle);
  return targets;
}

TDockTargets FindModernSkinWindows(const TDesktopSnapshot& desktop) {
  TDockTargets targets;  // the player window itself is no target here
  TWindowId fallback = 0;
  for (const TTopWindowFacts& w : desktop.TopLevel) {
    if (w.Class != "basewindow_rootwnd" || !w.Visible) continue;
    // A childless main window is only remembered, so one with children wins wherever it stands in
    // the list.
    if (w.Title == "player window" || w.Title == "main window") {
      (w.HasChild ? targets.Main : fallback) = w.Handle;  // a later one replaces an earlier
    } else if (w.HasChild) {
      Append(targets, w.Handle);
    }
  }
  if (!targets.Main) targets.Main = fallback;
  return targets;
}

TDockTargets FindDockTargets(TTargetFinder finder, const TDesktopSnapshot& desktop) {
  switch (finder) {
    case TTargetFinder::ModernSkin:
      return FindModernSkinWindows(desktop);
    case TTargetFinder::Classic:
      return FindClassicWindows(desktop);
    case TTargetFinder::OldWinamp:
      break;
  }
  return FindOldWinampWindows(desktop);
}
