#pragma once
// Magnetic docking: the eight side codes, snapping a proposed position to a
// target's edges, the docking record, and where a docked window goes when its
// target moves. Screen pixels throughout.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/DockTargetFinders.h"

// One decimal digit per relation, so a side code names exactly one of them.
enum : int32_t {
  DOCK_LEFT_OF = 1,
  DOCK_ABOVE = 10,
  DOCK_RIGHT_OF = 100,
  DOCK_BELOW = 1000,
  DOCK_ALIGN_LEFT = 10000,
  DOCK_ALIGN_TOP = 100000,
  DOCK_ALIGN_RIGHT = 1000000,
  DOCK_ALIGN_BOTTOM = 10000000,
};

struct TDockRect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool operator==(const TDockRect& o) const {
    return Left == o.Left && Top == o.Top && Right == o.Right && Bottom == o.Bottom;
  }
};

struct TDockPoint {
  int32_t X = 0, Y = 0;
  bool operator==(const TDockPoint& o) const { return X == o.X && Y == o.Y; }
};

struct TSnap {
  int32_t Side = 0;  // 0: no edge within reach
  int32_t Offset = 0;
};

// Snaps a width x height window proposed at pos to r's edges when closer than
// distance (strictly); adjusts pos and says which side was recorded.
TSnap SnapToRect(TDockPoint& pos, int32_t width, int32_t height, const TDockRect& r,
                 int32_t distance);

// Where a width x height window docked by side with offset sits beside r;
// nothing for side 0 (or a code that names no side).
std::optional<TDockPoint> FollowPosition(int32_t side, const TDockRect& r, int32_t offset,
                                         int32_t width, int32_t height);

// Whether the window at lyrics still touches r by side.
bool StillAdjacent(int32_t side, const TDockRect& lyrics, const TDockRect& r);

struct TDockTarget {
  TWindowId Handle = 0;
  bool Visible = false;
  TDockRect Rect;  // read when visible
};

struct TDockedEntry {
  TWindowId Handle = 0;
  TDockRect Rect;
  int32_t Side = 0;
  int32_t Offset = 0;
};

struct TSnapRequest {
  TDockPoint Pos;
  int32_t Width = 0, Height = 0;
  int32_t Distance = 10;
  bool Magnetic = true;  // MagneticPlayer <> 1
  TDockTarget Main;      // DockMainWnd
  std::vector<TDockTarget> Targets;  // PlayerWnds
};

// The docking record of one snap.
struct TSnapRecord {
  TDockPoint Pos;
  int32_t DockSide = 0;
  int32_t DockOffset = 0;
  std::optional<TDockRect> MainRect;  // read when the main window was snapped to
  std::vector<TDockTarget> Targets;   // the visible targets, in order, with their rectangles
  std::vector<TDockedEntry> Docked;   // at most kMaxDockTargets
};

// Snaps to the main window and then to each visible target in turn; invisible
// targets leave the table, and the rest close up behind them.
TSnapRecord SnapToTargets(const TSnapRequest& request);

// The target table without its invisible windows (the drag start's refresh).
std::vector<TDockTarget> VisibleTargets(const std::vector<TDockTarget>& targets);
