#include "core/HostInterface.h"

#include <clocale>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "core/LyricsInfo.h"
#include "core/PlayerWindows.h"
#include "tools/testplayer/FakePlayer.h"

namespace {

// A fresh state object per test; the old one is left behind, as the library does.
TLyricsInfo& FreshState() {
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
  std::string saved = old ? old : "C";
  ASSERT_NE(std::setlocale(LC_ALL, "German_Germany.1252"), nullptr);
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  for (const SecondsCase& c : kSecondsCases) EXPECT_EQ(SecondsToMs(c.seconds), c.ms);
  std::setlocale(LC_ALL, saved.c_str());
}

TEST(VersionFromText, ReadsTheFirstTwoDigits) {
  EXPECT_EQ(VersionFromText("28"), 28);
  EXPECT_EQ(VersionFromText("29"), 29);
  EXPECT_EQ(VersionFromText("50"), 50);
  EXPECT_EQ(VersionFromText("5"), 5);
  EXPECT_EQ(VersionFromText("5.66"), 5);
  EXPECT_EQ(VersionFromText("x5"), 0);
  EXPECT_EQ(VersionFromText(""), 0);
}

TEST(GetMainControl, TakesTheVersionTextOfEachHostKind) {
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
  EXPECT_TRUE(player.Log().empty());

  LyricsInfo = nullptr;
  HostGetMainControl(player.MainWnd(), "", "", "29", 1);
  EXPECT_EQ(LyricsInfo->PlaylistWnd, player.PlaylistWnd());
  EXPECT_EQ(LyricsInfo->VideoWnd, player.VideoWnd());
  EXPECT_EQ(player.Log().size(), 4u);
}

TEST(GetPlayTime, AnswersForEachHostKind) {
  TFakePlayer player(TFakePlayerOptions{});
  player.Play("C:\\a.mp3");
  player.Pause();
  player.Seek(12345);
  player.SetLength(200);
  TLyricsInfo& info = FreshState();
  info.PlayerKind = 1;
  info.PlayerWnd = player.MainWnd();
  EXPECT_EQ(info.GetPlayTime(0), 12345);
  EXPECT_EQ(info.GetPlayTime(1), 200);
  EXPECT_EQ(info.GetPlayTime(2), 0);

  info.PlayerKind = 2;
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
  HostDoExecute(ExecCmdFileName, 99.5, "C:\\\xB8\xE8\\song.mp3");
  EXPECT_EQ(info.HostFileName.Get(), "C:\\\xB8\xE8\\song.mp3");
  EXPECT_EQ(info.HostPosition, 0);
  HostDoExecute(0, 5, "x");
  HostDoExecute(4, 5, "x");
  HostDoExecute(ExecCmdFileName, 0, nullptr);
  EXPECT_EQ(info.HostFileName.Get(), "");
  EXPECT_EQ(info.HostLength, 0);
  EXPECT_EQ(info.HostPosition, 0);
}

TEST(PlayerWindows, OldPlayerDocksToItsVisibleWindowsOnly) {
  TFakePlayerOptions options;
  TFakePlayer player(options);
  ShowWindow(player.PlaylistWnd(), SW_HIDE);
  ShowWindow(player.MiniBrowserWnd(), SW_SHOWNOACTIVATE);
  LyricsInfo = nullptr;
  HostGetMainControl(player.MainWnd(), "", "", "28", 1);
  FindDockingTargets();
  const TLyricsInfo& info = *LyricsInfo;
  EXPECT_EQ(info.DockMainWnd, player.MainWnd());
  EXPECT_EQ(info.PlayerWnds[0], player.MiniBrowserWnd());
  EXPECT_EQ(info.PlayerWnds[1], player.EqualizerWnd());
  EXPECT_EQ(info.PlayerWnds[2], nullptr);
}

TEST(PlayerWindows, AsksForTheSkinKindFromVersion50Only) {
  struct Case {
    const char* version;
    LRESULT skinKind;
    bool asked;
    bool playerIsMain;  // FindModernSkinWindows docks to no player window
  } cases[] = {{"28", 0, false, true}, {"29", 0, false, true}, {"49", 0, false, true},
               {"50", 1, true, true}, {"50", 0, true, false}};
  for (const Case& c : cases) {
    TFakePlayerOptions options;
    options.VersionText = c.version;
    options.SkinKind = c.skinKind;
    TFakePlayer player(options);
    LyricsInfo = nullptr;
    HostGetMainControl(player.MainWnd(), "", "", c.version, 1);
    player.ClearLog();
    FindDockingTargets();
    bool asked = false;
    for (const std::string& line : player.Log()) asked |= line.rfind("633 ", 0) == 0;
    EXPECT_EQ(asked, c.asked) << c.version;
    EXPECT_EQ(LyricsInfo->DockMainWnd == player.MainWnd(), c.playerIsMain) << c.version;
  }
}
