#pragma once
// The player's windows the lyrics window docks to, chosen from a snapshot of
// the desktop: which windows count depends on the player's version and on
// whether it shows a classic (bitmap) or a modern skin.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using TWindowId = std::uintptr_t;  // a window handle; 0 = none

// One top-level window as the desktop listed it.
struct TTopWindowFacts {
  TWindowId Handle = 0;
  std::string Class;  // lower-cased, at most 254 characters
  std::string Title;  // lower-cased, at most 254 characters
  bool Visible = false;
  bool HasChild = false;
};

struct TWindowFacts {
  TWindowId Handle = 0;
  bool Visible = false;
};

struct TDesktopSnapshot {
  TWindowId Player = 0;
  TWindowFacts Playlist, MiniBrowser, Equalizer, Video;
  std::vector<TTopWindowFacts> TopLevel;  // z-order, topmost first
};

constexpr int kMaxDockTargets = 9;  // the tenth slot of the table holds the end mark

struct TDockTargets {
  TWindowId Main = 0;           // DockMainWnd
  std::vector<TWindowId> Wnds;  // PlayerWnds, at most kMaxDockTargets
};

enum class TTargetFinder { OldWinamp, Classic, ModernSkin };

// Version 50 on asks the player's skin kind (message 633; 1 = classic skin);
// skinKind is not called below that.
TTargetFinder ChooseTargetFinder(int32_t playerVersion, const std::function<long()>& skinKind);
// Whether the finder walks the top-level windows (the snapshot must list them).
bool FinderWalksDesktop(TTargetFinder finder);

TDockTargets FindOldWinampWindows(const TDesktopSnapshot& desktop);
TDockTargets FindClassicWindows(const TDesktopSnapshot& desktop);
TDockTargets FindModernSkinWindows(const TDesktopSnapshot& desktop);
TDockTargets FindDockTargets(TTargetFinder finder, const TDesktopSnapshot& desktop);
