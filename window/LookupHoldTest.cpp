// The player's loop while the automatic lookup waits on the network, with the
// whole plug-in in the test player's host: a song without lyrics on disk and
// three catalogue hits, against our lyrics service silent and then answering
// after 2 s. A stamp posted to the player's loop every 20 ms measures how long
// the loop is held (tools/testplayer/LoopHoldMeter.h); the bounds here only
// catch a loop that waits for the network (the real figures: scripts/bench).
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "core/HostInterface.h"
#include "core/LyricsInfo.h"
#include "tools/testplayer/FakePlayer.h"
#include "tools/testplayer/LoopHoldMeter.h"
#include "tools/testplayer/OnlineFixture.h"
#include "tools/testplayer/PluginHost.h"
#include "tools/testsupport/TempFolder.h"
#include "window/TrackChange.h"

namespace {

constexpr DWORD kRequestLimit = 8000;  // THttpClient::kDefaultLimit

// A line of the lyrics window holds text.
bool Shows(const std::string& text) {
  for (const TLyricsList& line : LyricsInfo->LyricsLines)
    if (line.Text.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace

// One start-up per process: the three scenes run in a row.
TEST(LookupHold, ThePlayersLoopRunsOnWhileTheLookupWaitsAndALateAnswerStaysWithItsSong) {
  TTempFolder folder;
  const std::string plugin = folder / "plugin\\";
  TOnlineFixture online(plugin, "silent");
  ASSERT_EQ(online.Error(), "");
  TFakePlayerOptions options;
  options.VersionText = "28";
  TFakePlayer player(options);
  HostGetMainControl(player.MainWnd(), plugin.c_str(), (plugin + "OrumaLyrics.dll").c_str(), "28",
                     1);
  HWND lyrics = HostDoInit();
  ASSERT_NE(lyrics, nullptr);
  TLoopHoldMeter meter;
  const std::string downloaded = plugin + "download\\演示乐队 - 晨光.lrc";

  {
    SCOPED_TRACE("a server that never answers");
    meter.Reset();
    player.Play(online.Song());
    ASSERT_TRUE(PumpUntil([&] { return online.Requests("lrcid=1001") == 1; }));
    EXPECT_TRUE(LookupWaiting());
    EXPECT_TRUE(Shows("晨光")) << "the title lines while the network answers";
    ASSERT_TRUE(PumpUntil([] { return !LookupWaiting(); }, 4 * kRequestLimit));
    EXPECT_TRUE(LyricsInfo->OnlineTimedOut);
    EXPECT_EQ(LyricsInfo->LyricsFile, "");
    EXPECT_EQ(online.Requests("lrcid="), 1);
    EXPECT_LT(meter.LongestMs(), kRequestLimit / 2);
  }

  ASSERT_TRUE(online.Service().SetMode("delay", "2"));
  {
    SCOPED_TRACE("the song changes while the download is out");
    player.Play(online.SecondSong());
    ASSERT_TRUE(PumpUntil([&] { return LyricsInfo->MusicFile == online.SecondSong(); }));
    player.Play(online.Song());
    ASSERT_TRUE(PumpUntil([&] { return online.Requests("lrcid=1001") == 2; }));
    player.Play(online.SecondSong());
    ASSERT_TRUE(PumpUntil([] { return Shows("第一首歌的第一行"); }));
    ASSERT_TRUE(PumpUntil([&] { return GetFileAttributesA(downloaded.c_str()) != INVALID_FILE_ATTRIBUTES; }));
    PumpMessages(300);  // nothing more comes of the late answer
    EXPECT_EQ(LyricsInfo->MusicFile, online.SecondSong());
    EXPECT_EQ(LyricsInfo->LyricsFile, plugin + "music\\歌手甲 - 第一首歌.lrc");
    EXPECT_TRUE(Shows("第一首歌的第一行"));
    EXPECT_FALSE(Shows(TOnlineFixture::SungLine));
    EXPECT_EQ(folder.Read("plugin\\Link.db").find("晨光.lrc"), std::string::npos)
        << folder.Read("plugin\\Link.db");
    ASSERT_TRUE(DeleteFileA(downloaded.c_str()));
  }

  {
    SCOPED_TRACE("a server that answers after 2 s");
    meter.Reset();
    player.Play(online.Song());
    ASSERT_TRUE(PumpUntil([&] { return online.Requests("lrcid=1001") == 3; }));
    EXPECT_FALSE(Shows(TOnlineFixture::SungLine));
    ASSERT_TRUE(PumpUntil([] { return Shows(TOnlineFixture::SungLine); }));
    EXPECT_EQ(LyricsInfo->LyricsFile, downloaded);
    EXPECT_NE(folder.Read("plugin\\Link.db").find("晨光.lrc"), std::string::npos)
        << "the song's own download is linked to it";
    EXPECT_LT(meter.LongestMs(), 2000u) << "held less than the server's delay";
  }
  HostDoQuit();
}
