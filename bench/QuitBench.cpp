// How long DoQuit holds the player's thread, for a Winamp-style host whose
// watch thread runs: with a player that answers at once, and with one that
// keeps the watch thread waiting for its skin answer (the thread gives up on
// the player, and DoQuit waits for it to end). The tests bound only a hang;
// this is the real figure.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/testplayer/FakePlayer.h"
#include "tools/testplayer/PluginHost.h"
#include "tools/testsupport/TempFolder.h"

namespace {

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(to.QuadPart - from.QuadPart) * 1000.0 / frequency.QuadPart;
}

// One start-up and DoQuit; with answerDelayMs the player holds the watch
// thread's skin request that long and DoQuit comes meanwhile. -1 on failure.
double QuitMilliseconds(DWORD answerDelayMs) {
  TTempFolder folder;
  TFakePlayerOptions options;
  options.VersionText = "28";  // a classic skin followed in every pass
  TFakePlayer player(options);
  player.SetSkinFolder(folder / "Skins\\Classic");
  TPluginHost plugin;
  if (!plugin.Load()) return -1;
  const std::string module = folder / "OrumaLyrics.dll";
  plugin.GetMainControl(player.MainWnd(), folder.Path().c_str(), module.c_str(), "28", 1);
  if (!plugin.DoInit()) return -1;
  const bool watching = PumpUntil([&] {
    for (const std::string& line : player.Log())
      if (line.rfind("201 ", 0) == 0) return true;
    return false;
  });
  if (!watching) return -1;
  double took = -1;
  auto quit = [&] {
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    plugin.DoQuit();
    QueryPerformanceCounter(&end);
    took = Milliseconds(start, end);
    plugin.Unload();
  };
  if (answerDelayMs == 0) {
    quit();
  } else {
    player.DelaySkinAnswer(answerDelayMs, quit);
    PumpUntil([&] { return took >= 0; }, 3 * answerDelayMs);
  }
  PumpUntil([] { return GetModuleHandleA("OrumaLyrics.dll") == nullptr; });
  return took;
}

double Median(DWORD answerDelayMs, int runs) {
  std::vector<double> all;
  for (int i = 0; i < runs; ++i) {
    const double ms = QuitMilliseconds(answerDelayMs);
    if (ms < 0) return -1;
    all.push_back(ms);
  }
  std::sort(all.begin(), all.end());
  return all[all.size() / 2];
}

}  // namespace

int main() {
  std::printf("%-46s %12s\n", "DoQuit, Winamp-style host, watch thread on", "ms (median)");
  std::printf("%-46s %12.1f\n", "the player answers at once", Median(0, 5));
  std::printf("%-46s %12.1f\n", "the player holds its skin answer for 3 s", Median(3000, 3));
  return 0;
}
