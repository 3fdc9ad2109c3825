/*
 * Checks the choice of finder and the finders' results on desktops built by hand, with made-up
 * handles instead of real windows. Classic fills in the player and its auxiliary windows, tests
 * add top-level windows made by Top, and Choose can report whether the skin kind was asked for.
 * Target lists are mostly compared whole, so a wrong order or an extra window fails too.
 */
#include "core/DockTargetFinders.h"

#include <gtest/gtest.h>

namespace {

// Window handles of the fixtures: the player and its four auxiliary windows.
constexpr TWindowId kPlayer = 0x100, kPlaylist = 0x200, kBrowser = 0x300, kEqualizer = 0x400,
                    kVideo = 0x500;

// All four handles are set whatever the flags say, so false means hidden, not missing; a missing
// window needs a handle of 0.
TDesktopSnapshot Classic(bool playlist, bool browser, bool equalizer, bool video) {
  TDesktopSnapshot d;
  d.Player = kPlayer;
  d.Playlist = {kPlaylist, playlist};
  d.MiniBrowser = {kBrowser, browser};
  d.Equalizer = {kEqualizer, equalizer};
  d.Video = {kVideo, video};
  return d;
}

// The values are matched to the fields of TTopWindowFacts by position, and the two bools would
// swap without a compile error if their order changed there.
TTopWindowFacts Top(TWindowId handle, const char* cls, const char* title, bool visible = true,
                    bool child = true) {
  return TTopWindowFacts{handle, cls, title, visible, child};
}

// The lambda copies the pointer, not the flag, so its write reaches the caller's variable.
TTargetFinder Choose(int version, long skinKind, bool* asked = nullptr) {
  return ChooseTargetFinder(version, [=] {
    if (asked) *asked = true;
    return skinKind;
  });
}

TEST(DockTargetFinders, VersionBelow29WithAHiddenPlaylistDocksToThePlayerAndTheVisibleOthers) {
  TDesktopSnapshot d = Classic(false, true, true, false);
  d.TopLevel = {Top(0x900, "winamp gen", "")};  // not looked at before 2.9
  EXPECT_EQ(Choose(28, 0), TTargetFinder::OldWinamp);
  TDockTargets t = FindDockTargets(TTargetFinder::OldWinamp, d);
  EXPECT_EQ(t.Main, kPlayer);
  EXPECT_EQ(t.Wnds, (std::vector<TWindowId>{kBrowser, kEqualizer}));
}

TEST(DockTargetFinders, Versions29To49NeverAskTheSkinKind) {
  for (int version : {29, 40, 49}) {
    bool asked = false;
    EXPECT_EQ(Choose(version, 0, &asked), TTargetFinder::Classic) << version;
    EXPECT_FALSE(asked) << version;
  }
}

TEST(DockTargetFinders, Version50PicksByTheSkinKind) {
  EXPECT_EQ(Choose(50, 1), TTargetFinder::Classic);
  EXPECT_EQ(Choose(50, 0), TTargetFinder::ModernSkin);
  EXPECT_EQ(Choose(55, 2), TTargetFinder::ModernSkin);
}

TEST(DockTargetFinders, ClassicTakesVisibleGenFramesWithChildrenAfterTheAuxiliaryWindows) {
  TDesktopSnapshot d = Classic(true, false, true, false);
  // 0x902 fails for being hidden, 0x903 for having no child and 0x904 for its class, which leaves
  // 0x901 and 0x905 behind the auxiliary windows.
  d.TopLevel = {Top(0x901, "winamp gen", "a"),
                Top(0x902, "winamp gen", "hidden", false),
                Top(0x903, "winamp gen", "empty", true, false),
                Top(0x904, "basewindow_rootwnd", "b"),
                Top(0x905, "winamp gen", "c")};
  TDockTargets t = FindClassicWindows(d);
  EXPECT_EQ(t.Main, kPlayer);
  EXPECT_EQ(t.Wnds, (std::vector<TWindowId>{kPlaylist, kEqualizer, 0x901, 0x905}));
}

TEST(DockTargetFinders, TwelveGenFramesGiveNineTargetsInWalkOrder) {
  TDesktopSnapshot d = Classic(true, false, false, false);
  // The playlist takes the first of the nine places, so frames 1 to 8 fit and 9 to 12 are dropped.
  for (TWindowId h = 1; h <= 12; ++h) d.TopLevel.push_back(Top(0x1000 + h, "winamp gen", ""));
  TDockTargets t = FindClassicWindows(d);
  EXPECT_EQ(t.Wnds, (std::vector<TWindowId>{kPlaylist, 0x1001, 0x1002, 0x1003, 0x1004, 0x1005,
                                            0x1006, 0x1007, 0x1008}));
}

TEST(DockTargetFinders, ModernSkinWithAChildlessMainWindowFallsBackToIt) {
  TDesktopSnapshot d = Classic(true, true, true, true);
  d.TopLevel = {Top(0x901, "basewindow_rootwnd", "main window", true, false),
                Top(0x902, "basewindow_rootwnd", "playlist editor"),
                Top(0x903, "winamp gen", "other")};
  TDockTargets t = FindModernSkinWindows(d);
  EXPECT_EQ(t.Main, 0x901u);
  EXPECT_EQ(t.Wnds, (std::vector<TWindowId>{0x902})) << "neither the player nor its classic windows";
}

TEST(DockTargetFinders, ModernSkinPrefersAMainWindowWithChildrenAndTheLastOneWins) {
  TDesktopSnapshot d;
  d.Player = kPlayer;
  // 0x901 becomes Main and 0x903 replaces it. 0x902 only reaches the fallback, which is then not
  // needed, and 0x904 is skipped as hidden before its title is looked at, so coming last does not
  // help it.
  d.TopLevel = {Top(0x901, "basewindow_rootwnd", "player window"),
                Top(0x902, "basewindow_rootwnd", "main window", true, false),
                Top(0x903, "basewindow_rootwnd", "main window"),
                Top(0x904, "basewindow_rootwnd", "player window", false)};
  EXPECT_EQ(FindModernSkinWindows(d).Main, 0x903u);
}

TEST(DockTargetFinders, ModernSkinWithoutAVisibleMainWindowHasOnlyTheOtherFrames) {
  TDesktopSnapshot d;
  d.Player = kPlayer;
  // The hidden 0x901 does not even become the fallback, so Main stays 0 although Player is set.
  d.TopLevel = {Top(0x901, "basewindow_rootwnd", "main window", false),
                Top(0x902, "basewindow_rootwnd", "equalizer"),
                Top(0x903, "basewindow_rootwnd", "", true, false)};
  TDockTargets t = FindModernSkinWindows(d);
  EXPECT_EQ(t.Main, 0u);
  EXPECT_EQ(t.Wnds, (std::vector<TWindowId>{0x902}));
}

TEST(DockTargetFinders, EverythingHiddenLeavesAnEmptyTable) {
  TDesktopSnapshot d = Classic(false, false, false, false);
  d.TopLevel = {Top(0x901, "winamp gen", "", false), Top(0x902, "basewindow_rootwnd", "x", false)};
  // Only Wnds is compared, because the old and classic finders still set Main to the player here.
  for (TTargetFinder f : {TTargetFinder::OldWinamp, TTargetFinder::Classic,
                          TTargetFinder::ModernSkin})
    EXPECT_TRUE(FindDockTargets(f, d).Wnds.empty());
}

TEST(DockTargetFinders, AMissingAuxiliaryWindowIsNoTarget) {
  TDesktopSnapshot d = Classic(true, true, true, true);
  // Visible but without a handle: the flag alone must not put a 0 into the table.
  d.Playlist = {0, true};
  EXPECT_EQ(FindOldWinampWindows(d).Wnds, (std::vector<TWindowId>{kBrowser, kEqualizer, kVideo}));
}

}  // namespace
