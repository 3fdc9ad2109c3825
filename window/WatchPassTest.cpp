/*
 * Checks the watch pass by feeding it hand-made snapshots and comparing the decisions that come
 * back, with no real window, player or file involved. Most tests start from Floating() or
 * Embedded(), change the few fields they are about, and run one or more passes through a TRun,
 * which keeps the counters and dates between passes as the thread would. A pass does not alter its
 * snapshot, so tests that span several passes write reported names and flags back themselves. The
 * last tests exercise the merging of waiting work and the check of the docking generation.
 */
#include "window/WatchPass.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>

namespace {

// Made-up handles; what counts is that they differ from one another and from 0, which stands for
// no window.
constexpr TWindowId kPlayer = 0x100, kPlaylist = 0x200, kLyrics = 0x900, kOther = 0x777;

// Answers from memory. By default it reports a classic skin in the folder that Floating() takes
// its file names from, so an unchanged snapshot reports no new names.
class TFakeProbe : public TWatchProbe {
 public:
  long Kind = 1;
  std::string Folder = "C:\\Player\\Skins\\Base";
  std::map<std::string, uint64_t> Times;
  int SkinKindAsked = 0;

  long SkinKind() override {
    ++SkinKindAsked;
    return Kind;
  }
  std::string SkinFolder() override { return Folder; }
  bool FileTime(const std::string& name, uint64_t& time) override {
    // A file without an entry in Times counts as missing, and looking it up does not add one.
    auto it = Times.find(name);
    if (it == Times.end()) return false;
    time = it->second;
    return true;
  }
};

// A version-28 player on screen with a floating lyrics window below its
// playlist, which already follows the player's skin and colour files.
TWatchSnapshot Floating() {
  TWatchSnapshot s;
  s.Settings.PlayerVersion = 28;
  // Both names match what the pass derives from the fake probe's folder. A test that wants a
  // change sets another name, such as "N", or another folder.
  s.PlayerColorFile = "C:\\Player\\Skins\\Base\\pledit.txt";
  s.PlayerSkinBitmap = "C:\\Player\\Skins\\Base\\pledit.bmp";
  s.DockInitialized = true;
  // With the lyrics window in front, the rescan counter stands still and no docked window is
  // followed; tests of those steps put another window in front.
  s.Foreground = kLyrics;
  s.LyricsWnd = kLyrics;
  s.LyricsRect = {100, 348, 375, 448};
  s.LyricsOnScreen = s.LyricsVisible = true;
  s.PlayerWnd = kPlayer;
  s.PlayerVisible = true;
  s.PlayerRect = {100, 100, 375, 216};
  s.DockMainWnd = kPlayer;
  s.DockMainRect = s.PlayerRect;
  // The playlist ends at 348, exactly where the lyrics window begins, so the two touch. DockSide
  // stays 0: the window is docked to the playlist, not to the main window.
  s.Docked = {TDockedEntry{kPlaylist, {100, 232, 375, 348}, DOCK_BELOW, 0}};
  s.LyricsLineCount = 10;
  return s;
}

// The colour file name from Floating() still fits, because the fake probe reports a classic skin.
TWatchSnapshot Embedded() {
  TWatchSnapshot s = Floating();
  s.Settings.PlayerVersion = 50;
  s.Embedded = true;
  return s;
}

// A fresh TRun starts with all counters and dates at 0, so the pass numbers in the tests count
// from there.
struct TRun {
  TWatchState state;
  TFakeProbe probe;
  TWatchDecisions Pass(const TWatchSnapshot& s) { return RunWatchPass(s, state, probe); }
};

// lyricsVisible is the form's property and lyricsOnScreen the real state of the window; they
// differ after the close handler has hidden it. The last three fields are the expected decisions,
// where an empty setVisible means that visibility is left alone.
struct VisibilityCase {
  const char* what;
  bool playerVisible, playerMinimized;
  int32_t playerLeft;
  bool playerOnAMonitor;
  bool hiddenByUser, lyricsVisible, lyricsOnScreen, lyricsMinimized;
  std::optional<bool> setVisible;
  bool clearHiddenByUser, restore;
};

// Covers the branches of FollowPlayerVisibility. At -1500 on a monitor the player counts as shown,
// so the hidden window comes back. After the close handler the form still says it is visible, so
// nothing shows it again.
TEST(WatchPass, TheLyricsWindowHidesAndShowsWithThePlayer) {
  const VisibilityCase cases[] = {
      {"player hidden", false, false, 100, true, true, true, true, false, false, true, false},
      {"player parked at -32000", true, false, -32000, false, true, true, true, false, false,
       true, false},
      {"player minimised", true, true, 100, true, false, true, true, false, false, true, false},
      {"player on a monitor to the left", true, false, -1500, true, false, false, false, false,
       true, false, false},
      {"player back on screen", true, false, 100, true, false, false, false, false, true, false,
       false},
      {"hidden by the user's Min", true, false, 100, true, true, false, false, false,
       std::nullopt, false, false},
      {"minimised lyrics window", true, false, 100, true, false, true, true, true, std::nullopt,
       false, true},
      {"hidden by the close handler", true, false, 100, true, false, true, false, false,
       std::nullopt, false, false},
  };
  for (const VisibilityCase& c : cases) {
    TWatchSnapshot s = Floating();
    s.PlayerVisible = c.playerVisible;
    s.PlayerMinimized = c.playerMinimized;
    s.PlayerRect = {c.playerLeft, 100, c.playerLeft + 275, 216};
    s.PlayerOnAMonitor = c.playerOnAMonitor;
    s.HiddenByUser = c.hiddenByUser;
    s.LyricsVisible = c.lyricsVisible;
    s.LyricsOnScreen = c.lyricsOnScreen;
    s.LyricsMinimized = c.lyricsMinimized;
    // No docked windows: the player's rectangle changes from case to case, and following is not
    // the subject here.
    s.Docked.clear();
    TRun run;
    TWatchDecisions d = run.Pass(s);
    EXPECT_EQ(d.SetVisible, c.setVisible) << c.what;
    EXPECT_EQ(d.ClearHiddenByUser, c.clearHiddenByUser) << c.what;
    EXPECT_EQ(d.Restore, c.restore) << c.what;
  }
}

// The setting ends FollowPlayerVisibility before it looks at the player, so even a hidden player
// leads to no decision.
TEST(WatchPass, WithPlayerFocusOffTheVisibilityIsLeftAlone) {
  TWatchSnapshot s = Floating();
  s.Settings.WithPlayerFocusMinRst = 1;
  s.PlayerVisible = false;
  TRun run;
  EXPECT_FALSE(run.Pass(s).SetVisible);
}

// front is the expected BringToFront, which can come without SetVisible when the form already
// counts as visible.
struct LinesCase {
  const char* what;
  size_t lines;
  bool onScreen, visible, hiddenByUser;
  std::optional<bool> setVisible;
  bool front;
};

// HideWithoutLyrics runs in both arrangements, so each case is tried floating and embedded with
// the same expectations.
TEST(WatchPass, HideIfNoLyricsWantsFourLines) {
  const LinesCase cases[] = {
      {"3 lines, shown", 3, true, true, false, false, false},
      {"4 lines, shown", 4, true, true, false, std::nullopt, false},
      {"4 lines, hidden", 4, false, false, false, true, true},
      {"3 lines, hidden", 3, false, false, false, std::nullopt, false},
      {"4 lines, hidden by the user", 4, false, false, true, std::nullopt, false},
      {"4 lines, hidden by the close handler", 4, false, true, false, std::nullopt, true},
  };
  for (const LinesCase& c : cases) {
    for (bool embedded : {false, true}) {
      TWatchSnapshot s = embedded ? Embedded() : Floating();
      s.Settings.GcWHideIfNoLyrics = 1;
      s.LyricsLineCount = c.lines;
      s.LyricsOnScreen = c.onScreen;
      s.LyricsVisible = c.visible;
      s.HiddenByUser = c.hiddenByUser;
      // A minimised window and the player in front would normally lead to a restore and a raise.
      // They are set so that the checks below show this setting suppresses both.
      s.LyricsMinimized = true;
      s.Foreground = kPlayer;
      TRun run;
      TWatchDecisions d = run.Pass(s);
      EXPECT_EQ(d.SetVisible, c.setVisible) << c.what << (embedded ? " (embedded)" : "");
      EXPECT_EQ(d.BringToFront, c.front) << c.what;
      EXPECT_FALSE(d.Restore) << "no restore in this setting: " << c.what;
      EXPECT_FALSE(d.RaiseAbovePlayer) << "no raise in this setting: " << c.what;
    }
  }
}

// Ten lines would be enough to show a hidden window, so without the note that the player is away,
// the second step would undo the hiding done by the first. The hide is decided again even when the
// window is already hidden.
TEST(WatchPass, HideIfNoLyricsKeepsTheWindowHiddenWhileThePlayerIsAway) {
  struct Case {
    const char* what;
    bool playerVisible, playerMinimized;
    int32_t playerLeft;
  } cases[] = {
      {"player hidden", false, false, 100},
      {"player minimised", true, true, 100},
      {"player parked at -32000", true, false, -32000},
  };
  for (const Case& c : cases) {
    for (bool shownBefore : {true, false}) {
      TWatchSnapshot s = Floating();
      s.Settings.GcWHideIfNoLyrics = 1;
      s.LyricsLineCount = 10;  // plenty of lines
      s.PlayerVisible = c.playerVisible;
      s.PlayerMinimized = c.playerMinimized;
      s.PlayerRect = {c.playerLeft, 100, c.playerLeft + 275, 216};
      // Of the three cases, only the one at -32000 ends up on no monitor.
      s.PlayerOnAMonitor = c.playerLeft > -1000;  // parked: on no monitor
      s.LyricsOnScreen = s.LyricsVisible = shownBefore;
      s.Foreground = kPlayer;
      TRun run;
      const TWatchDecisions d = run.Pass(s);
      EXPECT_EQ(d.SetVisible, std::optional<bool>(false))
          << c.what << (shownBefore ? "" : ", lyrics already hidden");
      EXPECT_FALSE(d.BringToFront) << c.what;
      EXPECT_TRUE(d.ClearHiddenByUser) << c.what;
    }
  }
}

// Being far to the left is not enough, nor is being on no monitor: unless the player is minimised,
// both must hold. The limit itself, -1000, does not count as parked.
TEST(PlayerParked, MinimisedOrMovedOffEveryScreen) {
  struct Case {
    const char* what;
    bool minimized;
    int32_t left;
    bool onAMonitor;
    bool parked;
  } cases[] = {
      {"on screen", false, 100, true, false},
      {"minimised", true, 100, true, true},
      {"parked at -32000", false, -32000, false, true},
      {"moved off the screen to -1500", false, -1500, false, true},
      {"on a monitor to the left, at -1500", false, -1500, true, false},
      {"at -1000, off the screen", false, -1000, false, false},  // below -1000 counts
  };
  for (const Case& c : cases)
    EXPECT_EQ(PlayerParked(c.minimized, c.left, c.onAMonitor), c.parked) << c.what;
}

// Both settings must give the same result, though by different routes: with 0,
// FollowPlayerVisibility shows the window again, and with 1, HideWithoutLyrics does.
TEST(WatchPass, APlayerMovedOffTheScreenHidesTheWindowAndKeepsItHidden) {
  for (int32_t hideIfNoLyrics : {0, 1}) {
    TWatchSnapshot s = Floating();
    s.Settings.GcWHideIfNoLyrics = hideIfNoLyrics;
    s.PlayerRect = {-1500, 100, -1225, 216};
    s.PlayerOnAMonitor = false;
    s.Docked.clear();
    TRun run;
    const TWatchDecisions d = run.Pass(s);
    EXPECT_EQ(d.SetVisible, std::optional<bool>(false)) << hideIfNoLyrics;
    EXPECT_FALSE(d.BringToFront) << hideIfNoLyrics;
    s.PlayerOnAMonitor = true;  // a monitor left of the main one
    // Plays the part of the user-interface thread, which would have carried out the hide by now.
    s.LyricsOnScreen = s.LyricsVisible = false;
    EXPECT_EQ(run.Pass(s).SetVisible, std::optional<bool>(true)) << hideIfNoLyrics;
  }
}

// With another program in front the scan counter takes one step per pass and stands at 20 on pass
// 20.
TEST(WatchPass, FirstDockingComesOnTheTwentiethPassOutOfFront) {
  TRun run;
  TWatchSnapshot s = Floating();
  s.DockInitialized = false;
  s.Foreground = kOther;
  s.Settings.UsePlayerSkin = 1;  // no bitmap checks to count
  int dockedAt = 0;
  for (int pass = 1; pass <= 40; ++pass) {
    TWatchDecisions d = run.Pass(s);
    if (d.FirstDocking) {
      EXPECT_TRUE(d.MarkDockInitialized);
      dockedAt = pass;
      // Without this, nothing would tell the pass that the first docking has been made, as the
      // decision alone does not change the snapshot.
      s.DockInitialized = true;
    }
  }
  EXPECT_EQ(dockedAt, 20);
}

// The other trigger: the scan counter stands still here, so the bitmap counter has to reach 5.
TEST(WatchPass, FirstDockingComesWithTheFifthBitmapCheckStepWhenInFront) {
  TRun run;
  TWatchSnapshot s = Floating();
  s.DockInitialized = false;
  s.PlayerSkinBitmap = "N";
  int dockedAt = 0;
  for (int pass = 1; pass <= 40 && !dockedAt; ++pass) {
    TWatchDecisions d = run.Pass(s);
    // If the new name were not written back, every pass would find it changed again and the
    // counter would not start.
    if (d.PlayerSkinBitmap) s.PlayerSkinBitmap = *d.PlayerSkinBitmap;
    if (d.FirstDocking) dockedAt = pass;
  }
  EXPECT_EQ(dockedAt, 6) << "pass 1 takes the new bitmap name; passes 2 to 6 count 1 to 5";
  EXPECT_EQ(run.state.PlayerWndScanCount, 0) << "the lyrics window in front: no rescan count";
}

// Sixty passes are well beyond the counts of 20 and 5 that would trigger a first docking in the
// floating arrangement. The hidden player would also hide a floating window.
TEST(WatchPass, EmbeddedMakesNoFirstDockingAndDoesNotFollowThePlayer) {
  TRun run;
  TWatchSnapshot s = Embedded();
  s.DockInitialized = false;
  s.Foreground = kPlayer;
  s.PlayerVisible = false;
  for (int pass = 1; pass <= 60; ++pass) {
    TWatchDecisions d = run.Pass(s);
    EXPECT_FALSE(d.FirstDocking);
    EXPECT_FALSE(d.SetVisible);
    EXPECT_FALSE(d.MoveTo);
  }
}

// Passes 1 to 300 count up to 300, pass 301 fires and resets the counter, and the same stretch
// leads to 602.
TEST(WatchPass, TheWindowsAreRescannedOnEvery301stPassOutOfFront) {
  TRun run;
  TWatchSnapshot s = Floating();
  s.Foreground = kOther;
  std::vector<int> at;
  for (int pass = 1; pass <= 700; ++pass)
    if (run.Pass(s).RefillTargets) at.push_back(pass);
  EXPECT_EQ(at, (std::vector<int>{301, 602}));
  s.DockRefreshing = true;
  // One step short of firing, so that DockRefreshing alone holds the rescan back.
  run.state.PlayerWndScanCount = 300;
  EXPECT_FALSE(run.Pass(s).RefillTargets) << "not while the tables are being rebuilt";
}

// "N" matches no derived name, so the first pass sees a change at once. A modern skin selects the
// XML file, and the raised flag is applied within that same pass.
TEST(WatchPass, ANewColourFileNameReappliesTheColours) {
  TRun run;
  TWatchSnapshot s = Embedded();
  s.PlayerColorFile = "N";
  run.probe.Kind = 0;  // a modern skin
  TWatchDecisions d = run.Pass(s);
  ASSERT_TRUE(d.PlayerColorFile);
  EXPECT_EQ(*d.PlayerColorFile, "C:\\Player\\Skins\\Base\\xml\\system-colors.xml");
  EXPECT_TRUE(d.RaiseColorsChanged);
  EXPECT_TRUE(d.ApplyColorScheme);
  EXPECT_FALSE(d.ApplySkin) << "embedded: no skin";
}

// The name stays the same throughout, which leaves the date check as the only way to notice a
// rewritten file.
TEST(WatchPass, EmbeddedChecksTheColourFilesDateOnEvery301stPass) {
  TRun run;
  TWatchSnapshot s = Embedded();
  run.probe.Times[s.PlayerColorFile] = 1000;
  // Starting from the file's own date keeps the first check, on pass 301, from reporting a change.
  run.state.ColorFileDate = 1000;
  std::vector<int> at;
  for (int pass = 1; pass <= 700; ++pass) {
    if (pass == 400) run.probe.Times[s.PlayerColorFile] = 2000;  // rewritten
    if (run.Pass(s).ApplyColorScheme) at.push_back(pass);
  }
  EXPECT_EQ(at, (std::vector<int>{602})) << "same date at 301; new date seen at 602";
  EXPECT_EQ(run.state.ColorFileDate, 2000u);
}

// With no folder the backslash is still put in front, giving names that differ from the snapshot's
// and are reported like any others.
TEST(WatchPass, AnEmptySkinFolderStillFormsTheNames) {
  TRun run;
  TWatchSnapshot s = Floating();
  run.probe.Folder = "";
  TWatchDecisions d = run.Pass(s);
  EXPECT_EQ(d.PlayerColorFile, std::optional<std::string>("\\pledit.txt"));
  EXPECT_EQ(d.PlayerSkinBitmap, std::optional<std::string>("\\pledit.bmp"));
}

// The folder already ends in a backslash, which must not be doubled. Version 50 is tracked here
// because the skin is classic and WinampCreateSkin is on.
TEST(WatchPass, AnotherClassicSkinRebuildsTheThemeAndColoursWithinOnePass) {
  TRun run;
  TWatchSnapshot s = Floating();
  s.Settings.PlayerVersion = 50;
  s.Settings.WinampCreateSkin = 1;
  run.probe.Folder = "C:\\Player\\Skins\\Other\\";
  TWatchDecisions d = run.Pass(s);
  EXPECT_EQ(d.PlayerSkinBitmap, std::optional<std::string>("C:\\Player\\Skins\\Other\\pledit.bmp"));
  EXPECT_EQ(d.PlayerColorFile, std::optional<std::string>("C:\\Player\\Skins\\Other\\pledit.txt"));
  EXPECT_TRUE(d.ApplySkin);
  EXPECT_TRUE(d.ApplyColorScheme);
  // Once both names are written back, the second pass finds nothing new and must stay quiet.
  s.PlayerSkinBitmap = *d.PlayerSkinBitmap;
  s.PlayerColorFile = *d.PlayerColorFile;
  d = run.Pass(s);
  EXPECT_FALSE(d.PlayerColorFile);
  EXPECT_FALSE(d.ApplySkin);
  EXPECT_FALSE(d.ApplyColorScheme);
}

// The kept date starts at 0, so the date 7 already counts as new on pass 51. The change to 8 on
// pass 60 waits for the next check, on pass 102.
TEST(WatchPass, ASkinBitmapWithANewDateIsSeenOnThe51stStep) {
  TRun run;
  TWatchSnapshot s = Floating();
  run.probe.Times[s.PlayerSkinBitmap] = 7;
  std::vector<int> at;
  for (int pass = 1; pass <= 110; ++pass) {
    if (pass == 60) run.probe.Times[s.PlayerSkinBitmap] = 8;
    TWatchDecisions d = run.Pass(s);
    if (d.ApplySkin) {
      EXPECT_TRUE(d.ApplyColorScheme);
      at.push_back(pass);
    }
  }
  EXPECT_EQ(at, (std::vector<int>{51, 102})) << "the first check sees a date never compared";
}

// Both names are "N" and would be reported at once if they were compared; a modern skin on version
// 50 ends FollowSkin before that.
TEST(WatchPass, AModernSkinWithItsOwnFrameIsNotTracked) {
  TRun run;
  TWatchSnapshot s = Floating();
  s.Settings.PlayerVersion = 50;
  s.Settings.WinampCreateSkin = 1;
  s.PlayerColorFile = s.PlayerSkinBitmap = "N";
  run.probe.Kind = 0;
  TWatchDecisions d = run.Pass(s);
  EXPECT_FALSE(d.PlayerColorFile);
  EXPECT_FALSE(d.PlayerSkinBitmap);
  EXPECT_FALSE(d.ApplySkin);
}

// The settings for one first pass and what it should report. The colour file and the bitmap are
// expected separately, since either may be followed without the other.
struct FollowCase {
  const char* what;
  bool embedded;
  int32_t version, usePlayerMatchColor, usePlayerSkin, winampCreateSkin, gcWStyle;
  long skinKind;
  const char* colorFile;  // the colour file the pass reports, null: none
  bool bitmap;            // the skin bitmap is reported and the skin applied again
};

// Which of the player's files a pass follows, from a first pass ("N" seen).
TEST(WatchPass, FollowsTheColourFileAndTheSkinBitmapOnlyWhereTheyAreUsed) {
  const char* const kTxt = "C:\\Player\\Skins\\Base\\pledit.txt";
  const char* const kXml = "C:\\Player\\Skins\\Base\\xml\\system-colors.xml";
  // Version 28 yields the classic colour file even with skin kind 0, because the kind is not asked
  // for there. With a named colour set the bitmap is still followed but the colour file is not.
  const FollowCase cases[] = {
      {"embedded, modern skin", true, 50, 0, 0, 0, 0, 0, kXml, false},
      {"embedded, classic skin", true, 50, 0, 0, 0, 0, 1, kTxt, false},
      {"embedded, a named colour set", true, 50, 1, 0, 0, 0, 1, nullptr, false},
      {"version 28", false, 28, 0, 0, 0, 0, 0, kTxt, true},
      {"version 28, a named colour set", false, 28, 1, 0, 0, 0, 0, nullptr, true},
      {"version 28, own skin", false, 28, 0, 1, 0, 0, 1, nullptr, false},
      {"Winamp 5, classic skin, theme from the skin", false, 50, 0, 0, 1, 0, 1, kTxt, true},
      {"Winamp 5, classic skin, mini style", false, 50, 0, 0, 0, 1, 1, kTxt, true},
      {"Winamp 5, classic skin, mini style, named colours", false, 50, 1, 0, 0, 1, 1, nullptr,
       true},
      {"Winamp 5, modern skin, mini style", false, 50, 0, 0, 0, 1, 0, nullptr, false},
      {"Winamp 5, classic skin, standard style, floating", false, 50, 0, 0, 0, 0, 1, nullptr,
       false},
  };
  for (const FollowCase& c : cases) {
    TRun run;
    TWatchSnapshot s = c.embedded ? Embedded() : Floating();
    s.Settings.PlayerVersion = c.version;
    s.Settings.UsePlayerMatchColor = c.usePlayerMatchColor;
    s.Settings.UsePlayerSkin = c.usePlayerSkin;
    s.Settings.WinampCreateSkin = c.winampCreateSkin;
    s.Settings.GcWStyle = c.gcWStyle;
    s.PlayerColorFile = s.PlayerSkinBitmap = "N";
    run.probe.Kind = c.skinKind;
    const TWatchDecisions d = run.Pass(s);
    EXPECT_EQ(d.PlayerColorFile, c.colorFile ? std::optional<std::string>(c.colorFile)
                                             : std::nullopt)
        << c.what;
    EXPECT_EQ(d.RaiseColorsChanged, c.colorFile != nullptr) << c.what;
    // A new bitmap name by itself applies the skin but raises no colours, so this depends on the
    // colour file alone.
    EXPECT_EQ(d.ApplyColorScheme, c.colorFile != nullptr) << c.what;
    EXPECT_EQ(d.PlayerSkinBitmap.has_value(), c.bitmap) << c.what;
    EXPECT_EQ(d.ApplySkin, c.bitmap) << c.what;
  }
}

// The playlist now ends at 388 and starts at 130, so a window docked below it with offset 0
// belongs at (130, 388). The playlist is not the foreground window, so its changed rectangle does
// not end the docking.
TEST(WatchPass, MovingThePlayerCarriesTheWindowDockedBelowThePlaylist) {
  TRun run;
  TWatchSnapshot s = Floating();
  s.DockSide = 0;  // docked to the playlist only
  s.Foreground = kPlayer;
  s.DockMainRect = {130, 140, 405, 256};
  s.Docked[0].Rect = {130, 272, 405, 388};  // the playlist moved along
  TWatchDecisions d = run.Pass(s);
  EXPECT_EQ(d.MoveTo, (std::optional<TDockPoint>(TDockPoint{130, 388})));
  ASSERT_EQ(d.DockedRects.size(), 1u);
  EXPECT_EQ(d.DockedRects[0].Rect, (TDockRect{130, 272, 405, 388}));
  EXPECT_TRUE(d.Undock.empty());
}

// The playlist is in front and starts at 500, far to the right of the lyrics window's edge at 375,
// so they no longer touch. The player itself is not being moved, hence no new position.
TEST(WatchPass, MovingThePlaylistAloneEndsThatDocking) {
  TRun run;
  TWatchSnapshot s = Floating();
  s.DockSide = 0;
  s.Foreground = kPlaylist;
  s.Docked[0].Rect = {500, 300, 775, 416};
  TWatchDecisions d = run.Pass(s);
  EXPECT_EQ(d.Undock, (std::vector<TWindowId>{kPlaylist}));
  EXPECT_FALSE(d.MoveTo);
}

// The fixture's rectangles share the edge at 348, so even with the playlist in front the docking
// holds.
TEST(WatchPass, APlaylistStillTouchingStaysDocked) {
  TRun run;
  TWatchSnapshot s = Floating();
  s.Foreground = kPlaylist;
  EXPECT_TRUE(run.Pass(s).Undock.empty());
}

// The player's right edge gives x = 275, and the offset of -20 against a top of 0 gives y = 20.
TEST(WatchPass, DockedToTheMainWindowItFollowsByThatSide) {
  TRun run;
  TWatchSnapshot s = Floating();
  s.Docked.clear();
  s.DockSide = DOCK_RIGHT_OF;
  s.DockOffset = -20;
  s.Foreground = kPlayer;
  s.DockMainRect = {0, 0, 275, 116};
  TWatchDecisions d = run.Pass(s);
  EXPECT_EQ(d.MoveTo, (std::optional<TDockPoint>(TDockPoint{275, 20})));
  EXPECT_EQ(d.DockMainRect, (std::optional<TDockRect>(TDockRect{0, 0, 275, 116})));

  // Docked to the playlist as well, which moved along: the main window's side
  // alone places the window.
  s.Docked = {TDockedEntry{kPlaylist, {0, 132, 275, 248}, DOCK_BELOW, 0}};
  // Following the playlist would put the window below 248 instead. The expected position is
  // unchanged because a DockSide other than 0 rules the docked windows out.
  d = run.Pass(s);
  EXPECT_EQ(d.MoveTo, (std::optional<TDockPoint>(TDockPoint{275, 20})));
}

// Docking below the unmoved playlist gives (100, 348), which is where the window already is, so no
// move is reported.
TEST(WatchPass, AMoveToWhereTheWindowIsIsSkipped) {
  TRun run;
  TWatchSnapshot s = Floating();
  s.DockSide = 0;
  s.Foreground = kPlayer;
  EXPECT_FALSE(run.Pass(s).MoveTo);
  s.DockRefreshing = true;
  // This rectangle would cause a move to (130, 388) if docking were not being refreshed.
  s.Docked[0].Rect = {130, 272, 405, 388};
  TWatchDecisions d = run.Pass(s);
  EXPECT_FALSE(d.MoveTo) << "no following while the tables are rebuilt";
  EXPECT_TRUE(d.DockedRects.empty());
}

// classes lists the foreground window's class first, then those of its parents, as in the
// snapshot.
struct RaiseCase {
  const char* what;
  TWindowId foreground;
  std::vector<std::string> classes;
  bool raise;
};

// The main player window is found by its handle, as its class is not in the list; the others are
// found by a class anywhere in the chain. The look-alike case shows that part of a name is not
// enough.
TEST(WatchPass, APlayerWindowComingToTheFrontRaisesTheLyricsWindowOnce) {
  const RaiseCase cases[] = {
      {"the player", kPlayer, {"winamp v1.x"}, true},
      {"the playlist", kPlaylist, {"winamp pe"}, true},
      {"a frame inside a player window", 0x333, {"static", "winamp gen"}, true},
      {"two levels up", 0x333, {"static", "button", "basewindow_rootwnd"}, true},
      {"the equalizer", 0x334, {"winamp eq"}, true},
      {"the mini-browser", 0x335, {"winamp mb"}, true},
      {"the video window", 0x336, {"winamp video"}, true},
      {"a frame of the player", 0x337, {"winamp gen"}, true},
      {"the modern skin's container", 0x338, {"basewindow_rootwnd"}, true},
      {"a look-alike class", 0x339, {"winamp pe2", "winamp"}, false},
      {"another program", kOther, {"notepad"}, false},
  };
  for (const RaiseCase& c : cases) {
    TRun run;
    TWatchSnapshot s = Floating();
    s.Foreground = c.foreground;
    s.ForegroundClasses = c.classes;
    EXPECT_EQ(run.Pass(s).RaiseAbovePlayer, c.raise) << c.what;
    EXPECT_FALSE(run.Pass(s).RaiseAbovePlayer) << "the same window again: " << c.what;
    s.Settings.GcWShowTop = 1;
    // Forgets the last foreground window, so that the missing raise is due to the always-on-top
    // setting and not to the window being the same as before.
    run.state.LastRaiseForeground = 0;
    EXPECT_FALSE(run.Pass(s).RaiseAbovePlayer) << "always on top: " << c.what;
  }
}

// Each pass states a place for the paint box, whether or not the arrangement has changed since the
// previous one.
TEST(WatchPass, ThePaintBoxIsPutWhereTheArrangementWantsIt) {
  TRun run;
  EXPECT_EQ(run.Pass(Floating()).PlacePaintBox, TPaintBoxPlace::InPanel);
  EXPECT_EQ(run.Pass(Embedded()).PlacePaintBox, TPaintBoxPlace::OnForm);
}

// Both sides have generation 0, so the docking part is joined rather than dropped. The playlist
// appears in both Undock lists and must end up in the result once.
TEST(WatchPass, WorkNotYetCarriedOutIsJoinedWithTheNextPasses) {
  TWatchDecisions pending, later;
  pending.ApplySkin = true;
  pending.MoveTo = TDockPoint{1, 2};
  pending.SetVisible = false;
  pending.Undock = {kPlaylist};
  later.MoveTo = TDockPoint{3, 4};
  later.SetVisible = true;
  later.Undock = {kPlaylist, kPlayer};
  later.PlacePaintBox = TPaintBoxPlace::OnForm;
  later.DockMainRect = TDockRect{1, 2, 3, 4};
  later.DockMainFor = kPlayer;
  later.DockedRects = {TDockedEntry{kPlaylist, {5, 6, 7, 8}, DOCK_BELOW, 0}};
  MergeWatchWork(pending, later);
  EXPECT_TRUE(pending.ApplySkin);
  EXPECT_EQ(pending.DockMainRect, (std::optional<TDockRect>(TDockRect{1, 2, 3, 4})));
  EXPECT_EQ(pending.DockMainFor, kPlayer);
  ASSERT_EQ(pending.DockedRects.size(), 1u);
  EXPECT_EQ(pending.DockedRects[0].Rect, (TDockRect{5, 6, 7, 8}));
  EXPECT_EQ(pending.MoveTo, (std::optional<TDockPoint>(TDockPoint{3, 4})));
  EXPECT_EQ(pending.SetVisible, std::optional<bool>(true));
  EXPECT_EQ(pending.Undock, (std::vector<TWindowId>{kPlaylist, kPlayer}));
  EXPECT_EQ(pending.PlacePaintBox, TPaintBoxPlace::OnForm);
}

// The pass copies the snapshot's generation into its result. The check then needs the same number
// and no rebuild in progress.
TEST(WatchPass, FollowingDecidedOnARebuiltDockingRecordIsDropped) {
  TRun run;
  TWatchSnapshot s = Floating();
  s.DockSide = 0;
  s.Foreground = kPlayer;
  s.Docked[0].Rect = {130, 272, 405, 388};  // the player moved, its playlist along
  s.DockGeneration = 7;
  const TWatchDecisions d = run.Pass(s);
  ASSERT_TRUE(d.MoveTo);
  EXPECT_EQ(d.DockGeneration, 7u) << "the decision says which record it was made on";
  EXPECT_TRUE(DockWorkHolds(d, 7, false));
  EXPECT_FALSE(DockWorkHolds(d, 8, false)) << "the record was rebuilt since";
  EXPECT_FALSE(DockWorkHolds(d, 7, true)) << "the record is being rebuilt";
}

// The later work has no docking results of its own, so what is left shows which pending fields a
// new generation clears and which it keeps.
TEST(WatchPass, JoinedWorkKeepsOnlyTheFollowingOfTheNewestRecord) {
  TWatchDecisions pending, later;
  pending.DockGeneration = 3;
  pending.ApplySkin = true;
  pending.SetVisible = true;
  pending.MoveTo = TDockPoint{1, 2};
  pending.Undock = {kPlaylist};
  pending.DockMainRect = TDockRect{0, 0, 10, 10};
  pending.DockMainFor = kPlayer;
  pending.DockedRects = {TDockedEntry{kPlaylist, {1, 1, 2, 2}, DOCK_BELOW, 0}};
  later.DockGeneration = 4;  // a drag rebuilt the record in between
  MergeWatchWork(pending, later);
  EXPECT_EQ(pending.DockGeneration, 4u);
  EXPECT_FALSE(pending.MoveTo);
  EXPECT_TRUE(pending.Undock.empty());
  EXPECT_FALSE(pending.DockMainRect);
  EXPECT_TRUE(pending.DockedRects.empty());
  EXPECT_TRUE(pending.ApplySkin) << "what is not following stays";
  EXPECT_EQ(pending.SetVisible, std::optional<bool>(true));

  // Same generation but no move of its own: joining it must leave the position from the merge
  // before it in place.
  TWatchDecisions same;
  same.DockGeneration = 4;
  later.MoveTo = TDockPoint{5, 6};
  MergeWatchWork(pending, later);
  MergeWatchWork(pending, same);
  EXPECT_EQ(pending.MoveTo, (std::optional<TDockPoint>(TDockPoint{5, 6})))
      << "one record: the move stays";
}

// Each flag a later pass raises survives the merge, and one it does not
// raise does not lower the pending one.
TEST(WatchPass, EveryFlagOfTheWorkAddsUpWhenJoined) {
  // Pointers to members let one loop cover all flags that the merge carries over. A new flag of
  // that kind needs an entry here to be tested.
  bool TWatchDecisions::*const flags[] = {
      &TWatchDecisions::ApplySkin,    &TWatchDecisions::ApplyColorScheme,
      &TWatchDecisions::RefillTargets, &TWatchDecisions::FirstDocking,
      &TWatchDecisions::Restore,      &TWatchDecisions::BringToFront,
      &TWatchDecisions::RaiseAbovePlayer,
  };
  for (size_t i = 0; i < std::size(flags); ++i) {
    // A fresh pair for each flag, so that one raised in an earlier round cannot hide a failure in
    // this one.
    TWatchDecisions pending, later;
    later.*flags[i] = true;
    MergeWatchWork(pending, later);
    EXPECT_TRUE(pending.*flags[i]) << "flag " << i << " raised later";
    // An empty later result lowers nothing, because flags are joined with "or".
    MergeWatchWork(pending, TWatchDecisions{});
    EXPECT_TRUE(pending.*flags[i]) << "flag " << i << " not raised again";
  }
}

}  // namespace
