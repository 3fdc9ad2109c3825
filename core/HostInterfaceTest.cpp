#include "core/HostInterface.h"

#include <atomic>
#include <clocale>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "core/LyricsInfo.h"
#include "tools/testplayer/FakePlayer.h"
#include "tools/testplayer/PluginHost.h"
#include "tools/testsupport/TempFolder.h"
#include "window/LyricsWindowControl.h"
#include "window/WatchThread.h"

namespace {

// A fresh state object per test; the old one is left behind, as the library does.
TLyricsInfo& FreshState() {
  // The null pointer is what makes HostGetMainControl build a new object. Kind 0 is none of the
  // host kinds used below, so a test that depends on the kind sets PlayerKind itself.
  LyricsInfo = nullptr;
  HostGetMainControl(nullptr, "", "", "", 0);
  return *LyricsInfo;
}

struct SecondsCase {
  double seconds;
  int32_t ms;
};

const SecondsCase kSecondsCases[] = {
    {0.29, 290},      {0.0005, 0},      {-1.2345, -1234}, {1.001, 1001},  {3.7, 3700},
    {0, 0},           {-0.0, 0},        {4.35, 4350},     {1e-300, 0},    {2147483.647, 2147483647},
    {1e12, INT32_MAX}, {-1e12, INT32_MIN}, {std::numeric_limits<double>::infinity(), INT32_MAX},
    {-std::numeric_limits<double>::infinity(), INT32_MIN},
    {std::numeric_limits<double>::quiet_NaN(), 0},
};

}  // namespace

TEST(SecondsToMs, RoundsToFifteenDigitsThenTruncates) {
  for (const SecondsCase& c : kSecondsCases)
    EXPECT_EQ(SecondsToMs(c.seconds), c.ms) << "seconds " << c.seconds;
}

TEST(SecondsToMs, DoesNotDependOnTheDecimalSeparator) {
  const char* old = std::setlocale(LC_ALL, nullptr);
  // Copied at once, because the next setlocale call may overwrite the text that the returned
  // pointer refers to.
  std::string saved = old ? old : "C";
  ASSERT_NE(std::setlocale(LC_ALL, "German_Germany.1252"), nullptr);
  // Makes sure the comma is really in force; otherwise the loop would pass without testing
  // anything.
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  // EXPECT carries on after a mismatch, so the process-wide locale is still put back below.
  for (const SecondsCase& c : kSecondsCases) EXPECT_EQ(SecondsToMs(c.seconds), c.ms);
  std::setlocale(LC_ALL, saved.c_str());
}

TEST(VersionFromText, ReadsTheFirstTwoDigits) {
  EXPECT_EQ(VersionFromText("28"), 28);
  EXPECT_EQ(VersionFromText("29"), 29);
  EXPECT_EQ(VersionFromText("50"), 50);
  EXPECT_EQ(VersionFromText("5"), 5);
  // The point in second place ends the number, so "5.66" reads as 5.
  EXPECT_EQ(VersionFromText("5.66"), 5);
  EXPECT_EQ(VersionFromText("x5"), 0);
  EXPECT_EQ(VersionFromText(""), 0);
}

TEST(GetMainControl, TakesTheVersionTextOfEachHostKind) {
  // Kind 2 keeps its version text as two digits, so "9.00" is stored as "09", while a Winamp "5"
  // stays "5". Kind 3 keeps "50" as text but gets version 0 and an empty name.
  struct Case {
    int32_t kind;
    const char* text;
    int32_t version;
    const char* keptText;
    const char* name;
  } cases[] = {
      {1, "28", 28, "28", "Winamp"}, {1, "29", 29, "29", "Winamp"}, {1, "50", 50, "50", "Winamp"},
      {1, "5", 5, "5", "Winamp"},    {2, "9.00", 9, "09", "WMP"},    {2, "10", 10, "10", "WMP"},
      {2, "11", 11, "11", "WMP"},    {3, "50", 0, "50", ""},
  };
  for (const Case& c : cases) {
    LyricsInfo = nullptr;
    EXPECT_EQ(HostGetMainControl(nullptr, "C:\\Host\\", "C:\\Plug\\OrumaLyrics.dll", c.text, c.kind), 1);
    const TLyricsInfo& info = *LyricsInfo;
    EXPECT_EQ(info.PlayerVersion, c.version) << c.text;
    EXPECT_EQ(info.PlayerVersionText, c.keptText) << c.text;
    EXPECT_EQ(info.PlayerName, c.name) << c.text;
    EXPECT_EQ(info.PlayerKind, c.kind);
  }
}

TEST(GetMainControl, KindTwoTakesThePluginFolderAsHostPath) {
  LyricsInfo = nullptr;
  HostGetMainControl(nullptr, "C:\\Host\\", "C:\\Plug\\OrumaLyrics.dll", "9.00", 2);
  EXPECT_EQ(LyricsInfo->PlugPath, "C:\\Plug\\");
  EXPECT_EQ(LyricsInfo->PluginFolder(), "C:\\Plug\\");
  EXPECT_EQ(LyricsInfo->PlayerWnd, nullptr);  // no Windows Media Player window open
  EXPECT_TRUE(LyricsInfo->LyricsLines.empty());
  EXPECT_EQ(LyricsInfo->LyricsReader, nullptr);
  EXPECT_EQ(LyricsInfo->Http, nullptr);
}

TEST(GetMainControl, FindsTheAuxiliaryWindowsByClassBeforeVersion29AndByMessageFrom29) {
  TFakePlayerOptions options;
  TFakePlayer player(options);
  LyricsInfo = nullptr;
  HostGetMainControl(player.MainWnd(), "", "", "28", 1);
  EXPECT_EQ(LyricsInfo->PlaylistWnd, player.PlaylistWnd());
  EXPECT_EQ(LyricsInfo->EqualizerWnd, player.EqualizerWnd());
  EXPECT_EQ(LyricsInfo->MiniBrowserWnd, player.MiniBrowserWnd());
  EXPECT_EQ(LyricsInfo->VideoWnd, nullptr);
  // An empty log shows that version 28 found its three windows without asking the player anything.
  EXPECT_TRUE(player.Log().empty());

  // The same player is now treated as version 29. A new state object keeps the handles found above
  // from satisfying the checks below.
  LyricsInfo = nullptr;
  HostGetMainControl(player.MainWnd(), "", "", "29", 1);
  EXPECT_EQ(LyricsInfo->PlaylistWnd, player.PlaylistWnd());
  EXPECT_EQ(LyricsInfo->VideoWnd, player.VideoWnd());
  // The log was empty before this call, so all four entries come from the version 29 start-up.
  EXPECT_EQ(player.Log().size(), 4u);
}

TEST(GetPlayTime, AnswersForEachHostKind) {
  TFakePlayer player(TFakePlayerOptions{});
  player.Play("C:\\a.mp3");
  // Paused, so that the position cannot run on between the seek and the reads below.
  player.Pause();
  player.Seek(12345);
  player.SetLength(200);
  TLyricsInfo& info = FreshState();
  info.PlayerKind = 1;
  info.PlayerWnd = player.MainWnd();
  // For a Winamp host mode 0 gives the position in milliseconds and mode 1 the length in seconds;
  // mode 2 gives 0.
  EXPECT_EQ(info.GetPlayTime(0), 12345);
  EXPECT_EQ(info.GetPlayTime(1), 200);
  EXPECT_EQ(info.GetPlayTime(2), 0);

  info.PlayerKind = 2;
  // Kind 2 answers from the values the host pushed. The length 3.7 is stored as 3700 ms and comes
  // back in mode 1 as 3 whole seconds. Mode 5 gives the position as mode 0 does, where the Winamp
  // branch gave 0 for mode 2.
  HostDoExecute(ExecCmdLength, 3.7, "");
  HostDoExecute(ExecCmdPosition, 1.001, "ignored");
  EXPECT_EQ(info.HostLength, 3700);
  EXPECT_EQ(info.GetPlayTime(0), 1001);
  EXPECT_EQ(info.GetPlayTime(1), 3);
  EXPECT_EQ(info.GetPlayTime(5), 1001);

  info.PlayerKind = 3;
  for (int mode : {0, 1, 2}) EXPECT_EQ(info.GetPlayTime(mode), 0);
}

TEST(DoExecute, StoresOnlyWhatEachCommandNames) {
  TLyricsInfo& info = FreshState();
  // The number 99.5 comes along with a file name and must not end up in HostPosition. The bytes
  // above 0x7F in the path must come back unchanged.
  HostDoExecute(ExecCmdFileName, 99.5, "C:\\\xB8\xE8\\song.mp3");
  EXPECT_EQ(info.HostFileName.Get(), "C:\\\xB8\xE8\\song.mp3");
  EXPECT_EQ(info.HostPosition, 0);
  // 0 and 4 lie just outside the commands 1 to 3 and must change nothing.
  HostDoExecute(0, 5, "x");
  HostDoExecute(4, 5, "x");
  // A null text is accepted and replaces the name stored before with an empty one.
  HostDoExecute(ExecCmdFileName, 0, nullptr);
  EXPECT_EQ(info.HostFileName.Get(), "");
  EXPECT_EQ(info.HostLength, 0);
  EXPECT_EQ(info.HostPosition, 0);
}

TEST(IsEmbeddedSetting, NeedsAllFiveConditions) {
  struct Case {
    int32_t kind, version, style, usePlayerSkin, winampCreateSkin;
    bool embedded;
  } cases[] = {
      {1, 29, 0, 0, 0, true},  {1, 50, 2, 0, 0, true},    // every condition holds
      {2, 50, 0, 0, 0, false},                             // not a Winamp-style host
      {1, 28, 0, 0, 0, false},                             // before 2.9: no frames
      {1, 50, 1, 0, 0, false},                             // mini style floats
      {1, 50, 0, 1, 0, false},                             // an own skin floats
      {1, 50, 0, 0, 1, false},                             // so does the self-made skin
  };
  // Each false row breaks one condition and keeps the other four, so a failure points at the
  // condition that was lost. Style 2 embeds just as style 0 does; of the styles tried, only 1
  // floats.
  for (const Case& c : cases) {
    // A local object, so the answer has to come from the argument and not from the global
    // LyricsInfo.
    TLyricsInfo info;
    info.PlayerKind = c.kind;
    info.PlayerVersion = c.version;
    info.GcWStyle = c.style;
    info.UsePlayerSkin = c.usePlayerSkin;
    info.WinampCreateSkin = c.winampCreateSkin;
    EXPECT_EQ(IsEmbeddedSetting(info), c.embedded)
        << c.kind << " " << c.version << " " << c.style << " " << c.usePlayerSkin << " "
        << c.winampCreateSkin;
  }
}

namespace {

// Atomic because the watch thread counts up while the test thread reads.
std::atomic<int> passes{0};
void CountPass() { ++passes; }

RECT WindowRect(HWND hwnd) {
  // Zeroed, so that a failed GetWindowRect gives an empty rectangle that cannot equal the saved
  // place.
  RECT r{};
  GetWindowRect(hwnd, &r);
  return r;
}

bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

// Start-up runs once per process: one test walks a Winamp 5 host with an own
// skin through start-up, a second DoInit, Exit, show and quit.
TEST(HostStart, AnOwnSkinFloatsAtTheSavedPlaceAndShowUndoesTheExit) {
  TTempFolder folder;
  ASSERT_TRUE(folder.Write("plugin\\SetInfo\\Winamp50.ini",
                           "[WindowPos]\r\nLeft=40\r\nTop=50\r\nWidth=320\r\nHeight=140\r\n"
                           "[WindowInfo]\r\nGcWStyle=0\r\nUsePlayerSkin=1\r\n"
                           "SkinName=winamp2default\r\n"
                           "[NetInfo]\r\nUseInternetLink=1\r\n"));
  TFakePlayer player(TFakePlayerOptions{});  // Winamp 5, classic skin, answers 505
  LyricsInfo = nullptr;
  const std::string module = folder / "plugin\\OrumaLyrics.dll";
  HostGetMainControl(player.MainWnd(), (folder / "plugin\\").c_str(), module.c_str(), "50", 1);
  HWND lyrics = HostDoInit();
  ASSERT_NE(lyrics, nullptr);
  PumpPending();  // what start-up posted

  // The player made its frame from the saved place, and the window floats there
  // on its own while the frame stays hidden.
  ASSERT_EQ(player.Frames().size(), 1u);
  HWND frame = player.Frames()[0];
  const RECT saved{40, 50, 360, 190};
  EXPECT_TRUE(WindowRect(frame) == saved);
  EXPECT_FALSE(IsWindowVisible(frame));
  EXPECT_EQ(GetParent(lyrics), nullptr);
  EXPECT_TRUE(IsWindowVisible(lyrics));
  EXPECT_TRUE(WindowRect(lyrics) == saved);
  EXPECT_FALSE(IsEmbeddedMode());

  // A second DoInit changes nothing and makes no second window or frame.
  EXPECT_EQ(HostDoInit(), lyrics);
  EXPECT_EQ(player.Frames().size(), 1u);

  // Exit pauses the watch thread; show clears the mark and lets it run again.
  // The thread is started anew with a pass that only counts, to watch it.
  ASSERT_TRUE(WatchThreadExists());
  StopWatchThread();
  SetWatchPass(CountPass);
  StartWatchThread();
  ASSERT_TRUE(WatchThreadExists());
  ASSERT_TRUE(PumpUntil([] { return passes > 0; }));
  LyricsInfo->ExitRequested = true;
  const int beforePause = passes;
  SendMessageA(lyrics, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindowVisible(lyrics));
  // A pass under way still ends, however long the machine takes; none begins
  // after it. Several pass intervals in which nothing more may happen:
  PumpMessages(2000);
  const int paused = passes;
  EXPECT_LE(paused, beforePause + 1) << "no pass while paused";
  HostDoShowLyricsWindow();
  EXPECT_FALSE(LyricsInfo->ExitRequested);
  EXPECT_TRUE(IsWindowVisible(lyrics));
  EXPECT_TRUE(PumpUntil([paused] { return passes > paused; }));

  HostDoQuit();
  SetWatchPass(nullptr);
  EXPECT_FALSE(IsWindow(lyrics));
}

// A host that shows the frame it makes (one it remembers open from its last
// session): an own skin still floats alone, and the frame goes out of sight.
TEST(HostStart, AFrameTheHostShowsIsHiddenWhenAnOwnSkinFloats) {
  TTempFolder folder;
  ASSERT_TRUE(folder.Write("plugin\\SetInfo\\Winamp50.ini",
                           "[WindowPos]\r\nLeft=40\r\nTop=50\r\nWidth=320\r\nHeight=140\r\n"
                           "[WindowInfo]\r\nGcWStyle=0\r\nUsePlayerSkin=1\r\n"
                           "SkinName=winamp2default\r\n"));
  TFakePlayerOptions options;
  options.ShowFrames = true;
  TFakePlayer player(options);
  LyricsInfo = nullptr;
  const std::string module = folder / "plugin\\OrumaLyrics.dll";
  HostGetMainControl(player.MainWnd(), (folder / "plugin\\").c_str(), module.c_str(), "50", 1);
  HWND lyrics = HostDoInit();
  ASSERT_NE(lyrics, nullptr);
  PumpPending();
  ASSERT_EQ(player.Frames().size(), 1u);
  EXPECT_FALSE(IsWindowVisible(player.Frames()[0]));
  EXPECT_EQ(GetParent(lyrics), nullptr);
  EXPECT_TRUE(IsWindowVisible(lyrics));
  HostDoQuit();
  EXPECT_FALSE(IsWindow(lyrics));
}

// A host that freed us without DoQuit loads us again while the module stayed
// mapped: its DoInit ends the earlier window and starts a new one, and a
// second DoInit of that load changes nothing, as in any load.
TEST(HostStart, ASecondDoInitAfterLoadingAgainKeepsTheNewWindow) {
  TTempFolder folder;
  TFakePlayer player(TFakePlayerOptions{});
  const std::string plugin = folder / "plugin\\";
  const std::string module = plugin + "OrumaLyrics.dll";
  LyricsInfo = nullptr;
  HostGetMainControl(player.MainWnd(), plugin.c_str(), module.c_str(), "28", 1);
  HWND first = HostDoInit();
  ASSERT_NE(first, nullptr);
  PumpPending();

  EXPECT_EQ(HostGetMainControl(player.MainWnd(), plugin.c_str(), module.c_str(), "28", 1), 1);
  HWND second = HostDoInit();
  ASSERT_NE(second, nullptr);
  PumpPending();
  EXPECT_FALSE(IsWindow(first));
  EXPECT_TRUE(IsWindowVisible(second));

  EXPECT_EQ(HostDoInit(), second);
  PumpPending();
  EXPECT_TRUE(IsWindowVisible(second));

  HostDoQuit();
  EXPECT_FALSE(IsWindow(second));
}
