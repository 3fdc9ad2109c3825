// Shut-down while the player keeps the watch thread waiting for an answer:
// DoQuit returns at once and the library unloads.
#include <windows.h>

#include <gtest/gtest.h>

#include "tools/testplayer/FakePlayer.h"
#include "tools/testplayer/PluginHost.h"
#include "tools/testsupport/TempFolder.h"

TEST(PlayerWatchQuit, DoQuitWhileThePlayerDelaysItsSkinAnswerReturnsWithinASecond) {
  TTempFolder folder;
  TFakePlayerOptions options;
  options.VersionText = "28";  // a classic skin followed in every pass
  TFakePlayer player(options);
  player.SetSkinFolder(folder / "Skins\\Classic");
  TPluginHost plugin;
  ASSERT_TRUE(plugin.Load());
  const std::string module = folder / "OrumaLyrics.dll";
  plugin.GetMainControl(player.MainWnd(), folder.Path().c_str(), module.c_str(), "28", 1);
  ASSERT_TRUE(plugin.DoInit());
  PumpMessages(400);

  DWORD quitTook = 0;
  bool unloaded = false;
  player.DelaySkinAnswer(3000, [&] {
    const DWORD start = GetTickCount();
    plugin.DoQuit();
    quitTook = GetTickCount() - start;
    plugin.Unload();
    unloaded = GetModuleHandleA("OrumaLyrics.dll") == nullptr;
  });
  const DWORD start = GetTickCount();
  while (!unloaded && GetTickCount() - start < 8000) PumpMessages(20);
  ASSERT_TRUE(unloaded) << "the watch thread asked for the skin folder, and the library went";
  EXPECT_LT(quitTook, 1000u);
  PumpMessages(200);  // the late answer lands in memory the player may still write
}
