/*
 * Works out where a dragged window snaps to other rectangles and how it stays attached to them.
 * SnapToTargets runs SnapToRect against the main window and then each visible target, moving the
 * position as it goes and noting a side and an offset for each dock. FollowPosition turns such a
 * side and offset back into a position once the other window has moved, and StillAdjacent tells
 * whether the edges still meet.
 */
#include "window/Docking.h"

#include <cstdlib>

namespace {

// Strictly less: at distance 10 a gap of 9 snaps and 10 doesn't, and distance 0 turns snapping
// off.
bool Near(int32_t a, int32_t distance) { return std::abs(a) < distance; }

}  // namespace

// A 100 by 50 window at (95, 120), distance 10, near a rectangle with left 200, top 100, right 400
// and bottom 300: its right edge is 5 short, so X becomes 100, with DOCK_LEFT_OF and offset 100 -
// 120 = -20.
TSnap SnapToRect(TDockPoint& pos, int32_t w, int32_t h, const TDockRect& r, int32_t d) {
  // Both overlaps are judged on the position as proposed.
  const bool overlapX = pos.X + w >= r.Left && pos.X <= r.Right;
  const bool overlapY = pos.Y + h >= r.Top && pos.Y <= r.Bottom;
  TSnap snap;

  // The first edge within reach wins, outer edges before aligned ones.
  if (overlapY) {
    if (Near(pos.X + w - r.Left, d)) {
      pos.X = r.Left - w;
      snap.Side = DOCK_LEFT_OF;
    } else if (Near(r.Right - pos.X, d)) {
      pos.X = r.Right;
      snap.Side = DOCK_RIGHT_OF;
    } else if (Near(pos.X - r.Left, d)) {
      pos.X = r.Left;
      snap.Side = DOCK_ALIGN_LEFT;
    } else if (Near(r.Right - w - pos.X, d)) {
      pos.X = r.Right - w;
      snap.Side = DOCK_ALIGN_RIGHT;
    }
    if (snap.Side) snap.Offset = r.Top - pos.Y;
  }

  if (overlapX) {
    // Above or below wins over an aligned edge; beside keeps its side.
    const bool weak = snap.Side == 0 || snap.Side == DOCK_ALIGN_LEFT ||
                      snap.Side == DOCK_ALIGN_RIGHT;
    // The offset uses X after any horizontal snap. When the side isn't recorded, Y has still
    // moved, so a window can snap on both axes while one side is kept.
    auto record = [&](int32_t side, bool when) {
      if (!when) return;
      snap.Side = side;
      snap.Offset = r.Left - pos.X;
    };
    if (Near(pos.Y + h - r.Top, d)) {
      pos.Y = r.Top - h;
      record(DOCK_ABOVE, weak);
    } else if (Near(r.Bottom - pos.Y, d)) {
      pos.Y = r.Bottom;
      record(DOCK_BELOW, weak);
    } else if (Near(pos.Y - r.Top, d)) {
      pos.Y = r.Top;
      record(DOCK_ALIGN_TOP, snap.Side == 0);
    } else if (Near(r.Bottom - h - pos.Y, d)) {
      pos.Y = r.Bottom - h;
      record(DOCK_ALIGN_BOTTOM, snap.Side == 0);
    }
  }
  return snap;
}

// Undoes the offset's subtraction: with left 200, top 100, width 100 and offset -20, DOCK_LEFT_OF
// gives (100, 120). Side 0, not docked, gives no position.
std::optional<TDockPoint> FollowPosition(int32_t side, const TDockRect& r, int32_t o, int32_t w,
                                         int32_t h) {
  switch (side) {
    case DOCK_LEFT_OF: return TDockPoint{r.Left - w, r.Top - o};
    case DOCK_ABOVE: return TDockPoint{r.Left - o, r.Top - h};
    case DOCK_RIGHT_OF: return TDockPoint{r.Right, r.Top - o};
    case DOCK_BELOW: return TDockPoint{r.Left - o, r.Bottom};
    case DOCK_ALIGN_LEFT: return TDockPoint{r.Left, r.Top - o};
    case DOCK_ALIGN_TOP: return TDockPoint{r.Left - o, r.Top};
    case DOCK_ALIGN_RIGHT: return TDockPoint{r.Right - w, r.Top - o};
    case DOCK_ALIGN_BOTTOM: return TDockPoint{r.Left - o, r.Bottom - h};
  }
  return std::nullopt;
}

// Compares just the one pair of edges the side names, and exactly: one pixel of gap ends the dock,
// while sliding along the edge doesn't.
bool StillAdjacent(int32_t side, const TDockRect& l, const TDockRect& r) {
  const int32_t w = l.Right - l.Left, h = l.Bottom - l.Top;
  switch (side) {
    case DOCK_LEFT_OF: return l.Left + w == r.Left;
    case DOCK_ABOVE: return l.Top + h == r.Top;
    case DOCK_RIGHT_OF: return l.Left == r.Right;
    case DOCK_BELOW: return l.Top == r.Bottom;
    case DOCK_ALIGN_LEFT: return l.Left == r.Left;
    case DOCK_ALIGN_TOP: return l.Top == r.Top;
    case DOCK_ALIGN_RIGHT: return l.Left + w == r.Right;
    case DOCK_ALIGN_BOTTOM: return l.Top + h == r.Bottom;
  }
  return false;
}

std::vector<TDockTarget> VisibleTargets(const std::vector<TDockTarget>& targets) {
  std::vector<TDockTarget> kept;
  for (const TDockTarget& t : targets)
    if (t.Handle && t.Visible && static_cast<int>(kept.size()) < kMaxDockTargets)
      kept.push_back(t);
  return kept;
}

TSnapRecord SnapToTargets(const TSnapRequest& q) {
  TSnapRecord rec;
  rec.Pos = q.Pos;
  if (q.Magnetic && q.Main.Handle && q.Main.Visible) {
    rec.MainRect = q.Main.Rect;
    // rec.Pos is changed in place, so each later target is judged from where the previous snap
    // left the window, and the order of the targets matters.
    TSnap s = SnapToRect(rec.Pos, q.Width, q.Height, q.Main.Rect, q.Distance);
    rec.DockSide = s.Side;
    rec.DockOffset = s.Offset;
  }
  // Every visible target is kept, even past nine docked: ten targets within
  // reach can only be docked to nine.
  for (const TDockTarget& t : q.Targets) {
    if (!t.Handle || !t.Visible) continue;
    rec.Targets.push_back(t);
    if (!q.Magnetic) continue;
    TSnap s = SnapToRect(rec.Pos, q.Width, q.Height, t.Rect, q.Distance);
    if (s.Side && static_cast<int>(rec.Docked.size()) < kMaxDockTargets)
      rec.Docked.push_back(TDockedEntry{t.Handle, t.Rect, s.Side, s.Offset});
  }
  return rec;
}
