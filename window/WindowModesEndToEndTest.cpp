// The lyrics window of a Winamp 5 host with a modern skin, through start-up,
// a switch to the mini style and back: inside the player's frame, floating at
// the frame's place in its own skin frame, inside the frame again, and in the
// colours of the player's next skin. The window's states leave screenshots in
// build/windows/screenshots.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "core/HostInterface.h"
#include "core/LyricsInfo.h"
#include "tools/testplayer/FakePlayer.h"
#include "tools/testplayer/FakePlayerSkin.h"
#include "tools/testplayer/PluginHost.h"
#include "tools/testplayer/Screenshot.h"
#include "tools/testsupport/TempFolder.h"
#include "window/LyricsMain.h"

namespace {

// Handles what is waiting (the paints above all), so that the screenshot
// shows the state the test has just checked.
void Screenshot(const char* name) {
  PumpPending();
  CreateDirectoryA("screenshots", nullptr);
  EXPECT_TRUE(SaveScreenshot(std::string("screenshots\\") + name + ".bmp"));
}

RECT WindowRect(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return r;
}

}  // namespace

TEST(WindowModesEndToEnd, StartsInThePlayersFrameFloatsInTheMiniStyleAndGoesBack) {
  TTempFolder folder;
  TFakePlayerOptions options;
  options.VersionText = "50";
  options.SkinKind = 0;  // a modern skin: the frame sits in a container
  TFakePlayer player(options);
  const std::string song = folder / "music\\歌手 - 歌名.mp3";
  folder.Write("music\\歌手 - 歌名.mp3", "not really sound");
  folder.Write("music\\歌手 - 歌名.lrc",
               "[00:00.00]第一行 first line\r\n[00:10.00]第二行 second line\r\n"
               "[00:20.00]第三行 third line\r\n");
  player.Play(song);
  player.Pause();
  player.Seek(15000);
  const std::string module = folder / "plugin\\OrumaLyrics.dll";
  HostGetMainControl(player.MainWnd(), (folder / "plugin\\").c_str(), module.c_str(), "50", 1);
  HWND lyrics = HostDoInit();
  ASSERT_NE(lyrics, nullptr);
  ASSERT_EQ(player.Frames().size(), 1u);
  HWND frame = player.Frames()[0];
  HWND container = GetParent(frame);
  ASSERT_NE(container, nullptr);
  TLyricsInfo& info = *LyricsInfo;
  ASSERT_EQ(info.EmbedWnd, frame);
  info.CanAutoDownloadLyrics = 0;
  SetWindowPos(container, HWND_TOPMOST, 200, 150, 320, 160, SWP_NOACTIVATE);
  RECT client{};
  auto fillsTheFrame = [&] {
    GetClientRect(frame, &client);
    return frmOrumaLyrics->Width() == client.right && frmOrumaLyrics->Height() == client.bottom;
  };
  // The lyrics timer's track check finds the lyrics beside the song.
  EXPECT_TRUE(PumpUntil([&] { return info.LyricsFile == folder / "music\\歌手 - 歌名.lrc"; }))
      << info.LyricsFile;
  EXPECT_TRUE(PumpUntil(fillsTheFrame));

  // Default settings: a child of the player's frame, filling it, frame shown.
  EXPECT_EQ(GetParent(lyrics), frame);
  EXPECT_TRUE(GetWindowLongA(lyrics, GWL_STYLE) & WS_CHILD);
  EXPECT_TRUE(IsWindowVisible(frame));
  EXPECT_TRUE(IsWindowVisible(lyrics));
  EXPECT_FALSE(frmOrumaLyrics->VyForm1->Visible());
  EXPECT_EQ(GetParent(frmOrumaLyrics->pnbLyrics.Handle()), lyrics);
  Screenshot("WindowModeEmbedded");

  // The player's frame grows: the window follows.
  const RECT small = client;
  SetWindowPos(container, nullptr, 0, 0, 360, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_TRUE(PumpUntil([&] { return fillsTheFrame() && client.right > small.right; }))
      << frmOrumaLyrics->Width() << " x " << frmOrumaLyrics->Height();

  // The mini style: floating where the container was, in the skin frame.
  const RECT before = WindowRect(container);
  info.GcWStyle = 1;
  frmOrumaLyrics->ApplySkin(1);
  SetWindowPos(lyrics, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_TRUE(
      PumpUntil([&] { return GetParent(lyrics) == nullptr && !IsWindowVisible(container); }));
  EXPECT_EQ(frmOrumaLyrics->Handle(), lyrics) << "the same window all along";
  EXPECT_EQ(GetParent(lyrics), nullptr);
  EXPECT_FALSE(GetWindowLongA(lyrics, GWL_STYLE) & WS_CHILD);
  EXPECT_EQ(GetWindowLongA(lyrics, GWL_STYLE) & WS_CAPTION, 0) << "the frame draws the title bar";
  EXPECT_TRUE(GetWindowLongA(lyrics, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  EXPECT_TRUE(IsWindowVisible(lyrics));
  EXPECT_TRUE(frmOrumaLyrics->VyForm1->Visible());
  EXPECT_EQ(frmOrumaLyrics->VyForm1->WStyle(), 1);
  EXPECT_EQ(frmOrumaLyrics->VyForm1->UIStyle(), TVyUIStyle::Winamp5);
  EXPECT_EQ(GetParent(frmOrumaLyrics->pnbLyrics.Handle()), frmOrumaLyrics->pnlLyrics.Handle());
  EXPECT_FALSE(IsWindowVisible(frame));
  EXPECT_FALSE(IsWindowVisible(container));
  const RECT floating = WindowRect(lyrics);
  EXPECT_EQ(floating.left, before.left);
  EXPECT_EQ(floating.top, before.top);
  EXPECT_EQ(info.WindowLeft, before.left);
  EXPECT_EQ(info.WindowTop, before.top);
  EXPECT_EQ(info.WindowWidth, before.right - before.left);
  EXPECT_EQ(info.WindowHeight, before.bottom - before.top);
  Screenshot("WindowModeFloatingMini");

  // Back to the standard style: inside the frame again, frame shown.
  info.GcWStyle = 0;
  frmOrumaLyrics->ApplySkin(1);
  EXPECT_TRUE(PumpUntil([&] { return GetParent(lyrics) == frame && IsWindowVisible(container); }));
  EXPECT_EQ(frmOrumaLyrics->Handle(), lyrics);
  EXPECT_EQ(GetParent(lyrics), frame);
  EXPECT_TRUE(IsWindowVisible(frame));
  EXPECT_TRUE(IsWindowVisible(container));
  EXPECT_TRUE(IsWindowVisible(lyrics));
  EXPECT_FALSE(frmOrumaLyrics->VyForm1->Visible());
  EXPECT_TRUE(PumpUntil(fillsTheFrame));
  Screenshot("WindowModeEmbeddedAgain");

  // The player puts on a modern skin of its own: the watch takes that skin's
  // colour file, and the window its colours.
  ASSERT_TRUE(WriteFixtureSkin(folder / "skin"));
  player.SetSkinFolder(folder / "skin");
  EXPECT_TRUE(PumpUntil([&] {
    return info.PlayerColorFile == folder / "skin\\xml\\system-colors.xml";
  })) << info.PlayerColorFile.Get();
  EXPECT_TRUE(PumpUntil([&] { return info.CurBackColor == kFixtureModernBack; }));
  EXPECT_EQ(info.ForeColor, kFixtureModernText);

  HostDoQuit();
  EXPECT_EQ(frmOrumaLyrics, nullptr);
  EXPECT_FALSE(IsWindow(lyrics));
}
