// Shut-down while the player keeps the watch thread waiting for an answer:
// DoQuit returns long before the player answers, and the library unloads.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "tools/testplayer/FakePlayer.h"
#include "tools/testplayer/PluginHost.h"
#include "tools/testsupport/TempFolder.h"

TEST(PlayerWatchQuit, DoQuitWhileThePlayerDelaysItsSkinAnswerReturnsLongBeforeTheAnswer) {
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
  // The watch thread is under way once the player has answered a skin request.
  ASSERT_TRUE(PumpUntil([&] {
    for (const std::string& line : player.Log())
      if (line.rfind("201 ", 0) == 0) return true;
    return false;
  }));

  // The watch thread gives up on the player after 400 ms; DoQuit then only
  // waits for it to end. Half the player's delay bounds a hang, not the speed.
  const DWORD answerDelayMs = 10000;
  DWORD quitTook = 0;
  bool unloaded = false;
  player.DelaySkinAnswer(answerDelayMs, [&] {
    const DWORD start = GetTickCount();
    plugin.DoQuit();
    quitTook = GetTickCount() - start;
    plugin.Unload();
    unloaded = GetModuleHandleA("OrumaLyrics.dll") == nullptr;
  });
  // The delayed answer runs inside this wait, so it lasts the whole delay.
  PumpUntil([&] { return unloaded; }, 3 * answerDelayMs);
  ASSERT_TRUE(unloaded) << "the watch thread asked for the skin folder, and the library went";
  EXPECT_LT(quitTook, answerDelayMs / 2);
  PumpMessages(200);  // the late answer lands in memory the player may still write
}
