/*
 * Checks the docking geometry on plain numbers, without real windows. The first tests snap one
 * window to one rectangle, the next ones go the other way, from a recorded side and offset back to
 * a position, and the rest run whole snap requests over a main window and a table of targets. An
 * offset is the target's left or top minus the window's, along the axis the side leaves free. The
 * sizes below are chosen together, so changing one shifts many expected values.
 */
#include "window/Docking.h"

#include <gtest/gtest.h>

namespace {

// The player's main window of the examples and a 275 x 100 lyrics window.
const TDockRect kMain{100, 100, 375, 216};
// The width equals that of kMain, so aligned left and aligned right are the same place there. The
// height is 16 less, which keeps aligned top (Y 100) apart from aligned bottom (Y 116).
constexpr int32_t kW = 275, kH = 100;

struct SnapCase {
  const char* what;
  TDockPoint proposed;
  TDockPoint snapped;
  int32_t side, offset;
};

TEST(Docking, SnapsToTheNearestEdgeAndRecordsSideAndOffset) {
  // From {105, 213} the window moves 5 left and 3 down to {100, 216}, and the vertical relation is
  // the one recorded. At X 380 it starts wholly right of the target and keeps its Y; at 370 it
  // still overlaps, so its top is levelled as well, yet the offset comes from the proposed Y: 100
  // - 104 = -4. The reach is strict: 385 is 10 away from 375 and stays, 384 snaps.
  const SnapCase cases[] = {
      {"right of, below the top", {380, 120}, {375, 120}, DOCK_RIGHT_OF, -20},
      {"right of, above the top: Y judged before X moved", {380, 98}, {375, 98}, DOCK_RIGHT_OF, 2},
      {"aligned left, then below wins", {105, 213}, {100, 216}, DOCK_BELOW, 0},
      {"left of", {-170, 150}, {-175, 150}, DOCK_LEFT_OF, -50},
      {"above", {150, 5}, {150, 0}, DOCK_ABOVE, -50},
      {"aligned top, nothing beside", {150, 104}, {150, 100}, DOCK_ALIGN_TOP, -50},
      {"aligned bottom", {150, 120}, {150, 116}, DOCK_ALIGN_BOTTOM, -50},
      {"aligned right, then above wins", {95, 5}, {100, 0}, DOCK_ABOVE, 0},
      {"beside and level with the top keeps beside", {370, 104}, {375, 100}, DOCK_RIGHT_OF, -4},
      {"exactly 10 px off the right edge", {385, 120}, {385, 120}, 0, 0},
      {"exactly 10 px below the bottom edge", {150, 226}, {150, 226}, 0, 0},
      {"9 px off the right edge", {384, 120}, {375, 120}, DOCK_RIGHT_OF, -20},
      {"far away", {800, 600}, {800, 600}, 0, 0},
  };
  for (const SnapCase& c : cases) {
    // A copy, because SnapToRect moves the position it is given.
    TDockPoint pos = c.proposed;
    TSnap s = SnapToRect(pos, kW, kH, kMain, 10);
    EXPECT_EQ(pos, c.snapped) << c.what << ": got " << pos.X << "," << pos.Y;
    EXPECT_EQ(s.Side, c.side) << c.what;
    EXPECT_EQ(s.Offset, c.offset) << c.what;
  }
}

// A target wider than the lyrics window, so that aligned left and aligned
// right are different places.
TEST(Docking, EdgesLevelWithAWiderTargetAreRecordedAsAligned) {
  // 400 wide against 275, so aligned right puts X at 500 - 275 = 225 and aligned left at 100. In
  // the row where below wins, the offset uses the X already moved: 100 - 225 = -125.
  const TDockRect wide{100, 300, 500, 416};
  const SnapCase cases[] = {
      {"aligned left", {103, 350}, {100, 350}, DOCK_ALIGN_LEFT, -50},
      {"aligned right", {228, 350}, {225, 350}, DOCK_ALIGN_RIGHT, -50},
      {"aligned right, then below wins", {222, 410}, {225, 416}, DOCK_BELOW, -125},
      {"aligned left and level with the top keeps aligned left", {103, 295}, {100, 300},
       DOCK_ALIGN_LEFT, 5},
      {"aligned top", {150, 295}, {150, 300}, DOCK_ALIGN_TOP, -50},
      {"aligned bottom", {150, 320}, {150, 316}, DOCK_ALIGN_BOTTOM, -50},
  };
  for (const SnapCase& c : cases) {
    TDockPoint pos = c.proposed;
    TSnap s = SnapToRect(pos, kW, kH, wide, 10);
    EXPECT_EQ(pos, c.snapped) << c.what << ": got " << pos.X << "," << pos.Y;
    EXPECT_EQ(s.Side, c.side) << c.what;
    EXPECT_EQ(s.Offset, c.offset) << c.what;
  }
}

struct FollowCase {
  int32_t side, offset;
  TDockPoint at;
};

// Following kMain, and touching it there; one pixel off no longer touches.
TEST(Docking, EverySideFollowsItsTargetAndTouchesItThere) {
  // The free coordinate is the target's edge minus the offset: right of with -20 gives Y 100 + 20
  // = 120, above with 10 gives X 100 - 10 = 90. The other coordinate comes from the side and the
  // window's size.
  const FollowCase cases[] = {
      {DOCK_LEFT_OF, -20, {-175, 120}},    {DOCK_ABOVE, 10, {90, 0}},
      {DOCK_RIGHT_OF, -20, {375, 120}},    {DOCK_BELOW, 0, {100, 216}},
      {DOCK_ALIGN_LEFT, -113, {100, 213}}, {DOCK_ALIGN_TOP, 5, {95, 100}},
      {DOCK_ALIGN_RIGHT, -20, {100, 120}}, {DOCK_ALIGN_BOTTOM, 7, {93, 116}},
  };
  for (const FollowCase& c : cases) {
    std::optional<TDockPoint> p = FollowPosition(c.side, kMain, c.offset, kW, kH);
    ASSERT_TRUE(p) << c.side;
    EXPECT_EQ(*p, c.at) << c.side << ": got " << p->X << "," << p->Y;
    const TDockRect there{p->X, p->Y, p->X + kW, p->Y + kH};
    EXPECT_TRUE(StillAdjacent(c.side, there, kMain)) << c.side;
    const TDockRect right{p->X + 1, p->Y, p->X + 1 + kW, p->Y + kH};
    const TDockRect down{p->X, p->Y + 1, p->X + kW, p->Y + 1 + kH};
    // A shift along the shared edge may keep contact, as when a window on the right moves down by
    // one, so only one of the two shifts has to break it.
    EXPECT_FALSE(StillAdjacent(c.side, right, kMain) && StillAdjacent(c.side, down, kMain))
        << c.side;
  }
}

TEST(Docking, SideZeroNeitherFollowsNorTouches) {
  // 11 is the sum of two side codes and names no single side. The rectangle tested for touching
  // lies exactly against the right edge of kMain, so only side 0 can make the answer false.
  EXPECT_FALSE(FollowPosition(0, kMain, 0, kW, kH));
  EXPECT_FALSE(FollowPosition(11, kMain, 0, kW, kH));
  EXPECT_FALSE(StillAdjacent(0, TDockRect{375, 120, 650, 220}, kMain));
}

// Puts the rectangle before the visibility flag, the reverse of the struct's order, so that the
// flag can default to true.
TDockTarget Target(TWindowId h, TDockRect r, bool visible = true) { return {h, visible, r}; }

TEST(Docking, SnapRecordsTheMainWindowAndEveryDockedTarget) {
  TSnapRequest q;
  q.Pos = {105, 213};
  q.Width = kW;
  q.Height = kH;
  q.Main = Target(1, kMain);
  q.Targets = {Target(2, TDockRect{375, 100, 650, 216}),   // right of the main window
               Target(3, TDockRect{600, 600, 875, 716})};  // out of reach
  // The main window is snapped to first, giving {100, 216}. Target 2 is then judged from there:
  // the window's right edge, 100 + 275, meets its left at 375, and the offset is 100 - 216 = -116.
  // From the proposed Y it would be -113. Target 3 docks nothing but stays in the table.
  TSnapRecord r = SnapToTargets(q);
  EXPECT_EQ(r.Pos, (TDockPoint{100, 216}));
  EXPECT_EQ(r.DockSide, DOCK_BELOW);
  EXPECT_EQ(r.DockOffset, 0);
  ASSERT_TRUE(r.MainRect);
  ASSERT_EQ(r.Docked.size(), 1u);
  EXPECT_EQ(r.Docked[0].Handle, 2u);
  EXPECT_EQ(r.Docked[0].Side, DOCK_LEFT_OF) << "its left edge meets our right edge";
  EXPECT_EQ(r.Docked[0].Offset, -116);
  EXPECT_EQ(r.Targets.size(), 2u);
}

TEST(Docking, MagneticOffLeavesThePositionAndDocksNothingButRefreshesTheTable) {
  TSnapRequest q;
  // With magnetism on, this position would snap to X 375, so an unchanged one shows that the
  // switch works.
  q.Pos = {380, 120};
  q.Width = kW;
  q.Height = kH;
  q.Magnetic = false;
  q.Main = Target(1, kMain);
  q.Targets = {Target(2, kMain), Target(3, kMain, false), Target(4, kMain)};
  TSnapRecord r = SnapToTargets(q);
  EXPECT_EQ(r.Pos, (TDockPoint{380, 120}));
  EXPECT_EQ(r.DockSide, 0);
  EXPECT_TRUE(r.Docked.empty());
  ASSERT_EQ(r.Targets.size(), 2u);
  EXPECT_EQ(r.Targets[1].Handle, 4u);
}

TEST(Docking, AnInvisibleTargetIsDroppedAndTheOnesAfterItStay) {
  TSnapRequest q;
  q.Pos = {380, 120};
  q.Width = kW;
  q.Height = kH;
  // Both targets have the same rectangle, so only the handle tells which one was docked. Main
  // keeps its default, which is not visible.
  q.Targets = {Target(2, kMain, false), Target(3, kMain)};
  TSnapRecord r = SnapToTargets(q);
  ASSERT_EQ(r.Targets.size(), 1u);
  EXPECT_EQ(r.Targets[0].Handle, 3u);
  ASSERT_EQ(r.Docked.size(), 1u);
  EXPECT_EQ(r.Docked[0].Handle, 3u);
  EXPECT_EQ(r.DockSide, 0) << "no main window: not docked to it";
  EXPECT_FALSE(r.MainRect);
}

TEST(Docking, TenTargetsWithinReachDockTheFirstNine) {
  TSnapRequest q;
  q.Pos = {380, 120};
  q.Width = kW;
  q.Height = kH;
  // All ten share one rectangle and are equally in reach, so only the table's limit can leave the
  // last one out.
  for (TWindowId h = 1; h <= 10; ++h) q.Targets.push_back(Target(h, kMain));
  TSnapRecord r = SnapToTargets(q);
  ASSERT_EQ(r.Docked.size(), 9u);
  for (TWindowId h = 1; h <= 9; ++h) EXPECT_EQ(r.Docked[h - 1].Handle, h);
  // A second snap starts its list afresh.
  EXPECT_EQ(SnapToTargets(q).Docked.size(), 9u);
}

TEST(Docking, TheDragStartsRefreshKeepsVisibleTargetsInOrder) {
  // The hidden target stands in the middle, so a gap or a changed order would show.
  std::vector<TDockTarget> t = {Target(1, kMain), Target(2, kMain, false), Target(3, kMain),
                                Target(5, kMain)};
  std::vector<TDockTarget> kept = VisibleTargets(t);
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[0].Handle, 1u);
  EXPECT_EQ(kept[1].Handle, 3u);
  EXPECT_EQ(kept[2].Handle, 5u);
}

}  // namespace
