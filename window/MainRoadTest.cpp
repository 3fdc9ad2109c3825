// The main road through the real DLL: the test player plays a song, the
// plug-in reads its tags, finds its lyrics beside it and shows them, the
// current line in the selection colour and the others in the text colour.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "core/tags/TagFixtures.h"
#include "tools/testplayer/FakePlayer.h"
#include "tools/testplayer/PluginHost.h"
#include "tools/testplayer/Screenshot.h"
#include "tools/testsupport/TempFolder.h"

namespace {

class MainRoadByTags : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(plugin.Load()); }
  void TearDown() override { plugin.Unload(); }

  TTempFolder folder;
  TPluginHost plugin;
};

class MainRoad : public MainRoadByTags, public testing::WithParamInterface<int> {};

}  // namespace

TEST_P(MainRoad, ShowsTheLyricsOfTheSongThatPlays) {
  const int kind = GetParam();
  TFakePlayerOptions options;
  options.Kind = kind;
  options.VersionText = kind == 1 ? "28" : "10";
  TFakePlayer player(options);
  folder.Write("music\\歌手 - 歌名.mp3", std::string(256, '\0'));
  folder.Write("music\\歌手 - 歌名.lrc",
               "[00:00.00]第一行歌词第一行歌词\r\n[00:30.00]第二行歌词第二行歌词\r\n"
               "[00:40.00]第三行\r\n");
  const std::string song = folder / "music\\歌手 - 歌名.mp3";
  // Away from the player's windows, so that nothing covers the lyrics.
  folder.Write("plugin\\SetInfo\\" + std::string(kind == 1 ? "Winamp28" : "WMP10") + ".ini",
               "[WindowPos]\r\nLeft=400\r\nTop=300\r\nWidth=360\r\nHeight=150\r\n");
  const std::string module = folder / "plugin\\OrumaLyrics.dll";
  plugin.GetMainControl(player.MainWnd(), (folder / "plugin\\").c_str(), module.c_str(),
                        options.VersionText.c_str(), kind);
  HWND lyrics = plugin.DoInit();
  ASSERT_NE(lyrics, nullptr);
  ShowWindow(lyrics, SW_SHOWNOACTIVATE);

  player.Play(song);
  player.Pause();
  player.Seek(5000);
  if (kind == 2) {
    plugin.DoExecute(1, 0, song.c_str());
    plugin.DoExecute(2, 60, "");
    plugin.DoExecute(3, 5.0, "");
  }
  // Timer ticks: the track check, then paints.
  PumpUntil([&] {
    const TLyricsColourCount c = CountLyricsColours(lyrics);
    return c.select > 20 && c.fore > 20;
  });

  // What a user sees, kept beside the test program for a look.
  SaveScreenshot("MainRoad-kind" + std::to_string(kind) + ".bmp");
  const TLyricsColourCount shown = CountLyricsColours(lyrics);
  EXPECT_GT(shown.select, 20) << "the current line in the selection colour";
  EXPECT_GT(shown.fore, 20) << "the title and the other lines in the text colour";

  // A few more timer ticks: a Winamp-style host is asked for its song on each
  // one; a kind-2 host is asked nothing, so there the time stands for them.
  auto ticksPass = [&] {
    if (kind != 1) return PumpMessages(600);
    auto asked = [&] {
      size_t n = 0;
      for (const std::string& line : player.Log()) n += line.rfind("211 ", 0) == 0;
      return n;
    };
    const size_t before = asked();
    PumpUntil([&] { return asked() >= before + 2; });
  };

  // The same file tick after tick changes nothing on the screen.
  ticksPass();
  const TLyricsColourCount again = CountLyricsColours(lyrics);
  EXPECT_EQ(again.select, shown.select);
  EXPECT_EQ(again.fore, shown.fore);

  // A stream address is no file: the song and its lyrics stay.
  if (kind == 2) plugin.DoExecute(1, 0, "http://radio.example/live");
  else player.Play("http://radio.example/live");
  ticksPass();
  EXPECT_EQ(CountLyricsColours(lyrics).select, shown.select);

  // A song without lyrics shows its title lines alone: the lines counted
  // above were the lyrics, not the titles.
  folder.Write("music\\歌手 - 无词.mp3", std::string(256, '\0'));
  const std::string bare = folder / "music\\歌手 - 无词.mp3";
  if (kind == 2) plugin.DoExecute(1, 0, bare.c_str());
  else player.Play(bare);
  ASSERT_TRUE(PumpUntil([&] { return CountLyricsColours(lyrics).select != shown.select; }))
      << "the lines of the song before stay";
  ticksPass();
  const TLyricsColourCount titles = CountLyricsColours(lyrics);
  EXPECT_LT(2 * titles.select, shown.select) << "the current line of the lyrics";

  plugin.DoQuit();
}

// Songs whose file names say nothing: the ID3v1 trailer alone names them, and
// the lyrics beside them are named after its artist and title. The window is
// set to hide while it has no lyrics to show, so it tells whether they were
// found.
TEST_F(MainRoadByTags, FindsTheLyricsNamedAfterTheTrailer) {
  TFakePlayerOptions options;
  options.VersionText = "28";
  TFakePlayer player(options);
  folder.Write("plugin\\SetInfo\\Winamp28.ini",
               "[WindowPos]\r\nLeft=400\r\nTop=300\r\nWidth=360\r\nHeight=150\r\n"
               "[WindowInfo]\r\nGcWHideIfNoLyrics=1\r\n");
  const std::string module = folder / "plugin\\OrumaLyrics.dll";
  plugin.GetMainControl(player.MainWnd(), (folder / "plugin\\").c_str(), module.c_str(),
                        options.VersionText.c_str(), 1);
  HWND lyrics = plugin.DoInit();
  ASSERT_NE(lyrics, nullptr);

  const struct {
    const char* Song;
    std::string Title;  // the trailer's 30 bytes, padded with NULs
    const char* Lyrics;
  } cases[] = {
      // "ab" and the lead byte of a character the 30 bytes did not hold.
      {"track1.mp3", "ab\xB0", "artist - ab.lrc"},
      {"track2.mp3", "Wait...", "artist - Wait....lrc"},
  };
  const std::string blank = folder / "music\\blank.mp3";
  folder.Write("music\\blank.mp3", std::string(256, '\0'));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Song);
    folder.Write("music\\" + std::string(c.Song), std::string(256, '\0') + Id3v1(c.Title, "artist"));
    folder.Write("music\\" + std::string(c.Lyrics),
                 "[00:00.00]第一行\r\n[00:10.00]第二行\r\n[00:20.00]第三行\r\n");
    // A song without lyrics in between: the window goes.
    player.Play(blank);
    ASSERT_TRUE(PumpUntil([&] { return !IsWindowVisible(lyrics); }));
    player.Play(folder / ("music\\" + std::string(c.Song)));
    EXPECT_TRUE(PumpUntil([&] { return IsWindowVisible(lyrics) != FALSE; }))
        << "no lines from " << c.Lyrics;
  }
  plugin.DoQuit();
}

INSTANTIATE_TEST_SUITE_P(BothHostKinds, MainRoad, testing::Values(1, 2));
