// The test player: plays the host for OrumaLyrics.dll from a small script.
//
//   TestPlayer.exe [--kind 1|2] [--version TEXT] [--skin-kind N] [--no-embed]
//                  [--plugin-folder DIR] [--dll PATH] [--log FILE] [--skin-folder DIR]
//                  [--leave quit-free|free|exit] [--fail-init]
//                  [--online MODE[:ARG]] [--holds FILE] [--reload mapped|unmapped] SCRIPT
//
// --skin-folder writes a fixture skin into DIR and names it as the player's skin.
// --online starts our local lyrics service in that mode (lyricsd.py: silent,
// delay:2, ...) and sets the plug-in folder up for an automatic lookup over it
// (tools/testplayer/OnlineFixture.h); play-catalogued then plays the song the
// catalogue has three hits for. --holds writes the longest time the player's
// message loop was held and how long DoQuit took, in ms, to FILE.
//
// Script lines: play FILE | play-catalogued | seek MS | next | pause |
//               length SECONDS | wait MS | show | screenshot PATH.bmp | quit |
//               download-dialog | online-search | leave-inside PLACE |
//               flip-catalogued COUNT MS | measure FILE LABEL
//               ("#" starts a comment)
// flip-catalogued changes the song COUNT times in about MS ms, between the two
// songs the catalogue has hits for (needs --online). measure appends a line
// "LABEL threads N private-kb M" for this process to FILE.
// download-dialog presses the lyrics window's key D (the download dialog);
// online-search presses that dialog's "在线搜索" as a user's click does.
//
// How the host leaves at the end: DoQuit, then FreeLibrary (quit-free, the
// default); FreeLibrary without DoQuit (free); the process ends without either
// (exit). --fail-init names no host kind to GetMainControl, so DoInit gives no
// window, and the host then frees the library without DoQuit, as a loader
// would. leave-inside opens a place inside the plug-in (a menu, a drag, a
// dialog, a message box, a common dialog, an online request; see
// tools/testplayer/LeavingPlaces.h) and leaves from inside it as --leave says
// (quit-free or free); the script ends there.
//
// --reload: right after leaving (from inside the place, for leave-inside) the
// host loads the plug-in again at once, as a player turning it off and on
// does: LoadLibrary, GetMainControl, DoInit. It must find the module still
// mapped, or gone, as the value says; the new start-up must give a live, shown
// lyrics window, the earlier one gone, and a window that floats on its own
// opens where the earlier one was moved to (saved when it went, read again). The host then leaves the new load by
// DoQuit and FreeLibrary, after which the module must go.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tools/testplayer/FakePlayer.h"
#include "tools/testplayer/FakePlayerSkin.h"
#include "tools/testplayer/LeavingPlaces.h"
#include "tools/testplayer/LoopHoldMeter.h"
#include "tools/testplayer/OnlineFixture.h"
#include "tools/testplayer/PluginHost.h"
#include "tools/testplayer/Screenshot.h"
#include "tools/testplayer/ProcessThreads.h"

namespace {

struct TArgs {
  TFakePlayerOptions player;
  std::string pluginFolder;
  std::string dll;
  std::string log;
  std::string skinFolder;
  std::string script;
  std::string leave = "quit-free";
  bool failInit = false;
  std::string online;  // MODE[:ARG]
  std::string holds;
  std::string reload;  // "", "mapped" or "unmapped"
};

// With a lyrics service in the play, the player's loop held this long (or
// DoQuit taking this long) is reported as a fault: half the request's limit,
// far above what a loop that is not waiting on the network ever takes.
constexpr DWORD kOnlineHoldFault = 4000;

bool ParseArgs(int argc, char** argv, TArgs& args) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--kind") args.player.Kind = std::atoi(value().c_str());
    else if (a == "--version") args.player.VersionText = value();
    else if (a == "--skin-kind") args.player.SkinKind = std::atoi(value().c_str());
    else if (a == "--no-embed") args.player.AnswerEmbed = false;
    else if (a == "--plugin-folder") args.pluginFolder = value();
    else if (a == "--dll") args.dll = value();
    else if (a == "--log") args.log = value();
    else if (a == "--skin-folder") args.skinFolder = value();
    else if (a == "--leave") args.leave = value();
    else if (a == "--fail-init") args.failInit = true;
    else if (a == "--online") args.online = value();
    else if (a == "--holds") args.holds = value();
    else if (a == "--reload") args.reload = value();
    else if (a.rfind("--", 0) == 0) return false;
    else args.script = a;
  }
  return !args.script.empty();
}

class TSession {
 public:
  TSession(TFakePlayer& player, TPluginHost& plugin) : player_(player), plugin_(plugin) {}

  // Waits while the player plays; a kind-2 loader pushes the position meanwhile.
  void Wait(DWORD ms) {
    const DWORD start = GetTickCount();
    do {
      if (player_.Options().Kind == 2)
        plugin_.DoExecute(3, player_.PositionMs() / 1000.0, "");
      PumpMessages(ms < 50 ? ms : 50);
    } while (GetTickCount() - start < ms);
  }

  void Play(const std::string& file) {
    player_.Play(file);
    if (player_.Options().Kind == 2) {
      plugin_.DoExecute(1, 0, file.c_str());
      plugin_.DoExecute(2, length_, "");
      plugin_.DoExecute(3, 0, "");
    }
  }

  void Length(int seconds) {
    length_ = seconds;
    player_.SetLength(seconds);
    if (player_.Options().Kind == 2) plugin_.DoExecute(2, seconds, "");
  }

 private:
  TFakePlayer& player_;
  TPluginHost& plugin_;
  int length_ = 240;
};

// This process's threads and private memory, as a line for measure.
std::string ProcessFigures() {
  const int threads = ProcessThreads();
  // The committed private pages, region by region (not every system fills
  // in the process's private usage).
  unsigned long long committed = 0;
  MEMORY_BASIC_INFORMATION region{};
  for (const char* at = nullptr;
       VirtualQuery(at, &region, sizeof region) == sizeof region && region.RegionSize > 0;
       at = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
    if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) committed += region.RegionSize;
    if (static_cast<const char*>(region.BaseAddress) + region.RegionSize < at) break;  // wrapped
  }
  return "threads " + std::to_string(threads) + " private-kb " + std::to_string(committed / 1024);
}

// The plug-in's module, while it is mapped in this process.
bool Mapped(const std::string& dll) { return GetModuleHandleA(dll.c_str()) != nullptr; }

// Where --reload moves a floating lyrics window before the host leaves.
constexpr POINT kMovedTo{517, 333};

bool Floats(HWND lyrics) { return GetAncestor(lyrics, GA_ROOT) == lyrics; }

// See --reload. lyrics: the window of the load before; the new one on return.
bool LoadAgain(TPluginHost& plugin, const TArgs& args, const std::string& dll,
               const TFakePlayer& player, const std::string& folder,
               const std::string& moduleFile, HWND& lyrics) {
  auto fail = [](const std::string& what) {
    std::fprintf(stderr, "loading again: %s\n", what.c_str());
    std::fflush(stderr);
    return false;
  };
  const bool mapped = Mapped(dll);
  if (mapped != (args.reload == "mapped"))
    return fail(mapped ? "the plug-in was still mapped" : "the plug-in was no longer mapped");
  if (!plugin.Load(dll)) return fail("LoadLibrary failed");
  plugin.GetMainControl(player.MainWnd(), folder.c_str(), moduleFile.c_str(),
                        args.player.VersionText.c_str(), args.player.Kind);
  const HWND before = lyrics;
  lyrics = plugin.DoInit();
  if (!lyrics || !IsWindow(lyrics)) return fail("DoInit gave no window");
  if (lyrics == before || IsWindow(before)) return fail("the earlier window is still there");
  RECT at{};
  if (Floats(lyrics) && GetWindowRect(lyrics, &at) &&
      (at.left != kMovedTo.x || at.top != kMovedTo.y))
    return fail("the new window opened at " + std::to_string(at.left) + "," +
                std::to_string(at.top) + ", not where the earlier one was left");
  const HWND shown = lyrics;
  if (!PumpUntil([shown] { return IsWindowVisible(shown) != FALSE; }))
    return fail("the new window is not shown");
  DWORD_PTR answer = 0;
  if (!SendMessageTimeoutA(lyrics, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &answer))
    return fail("the new window does not answer");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  TArgs args;
  if (!ParseArgs(argc, argv, args)) {
    std::fprintf(stderr, "usage: TestPlayer [--kind N] [--version TEXT] ... SCRIPT\n");
    return 2;
  }
  std::ifstream script(args.script);
  if (!script) {
    std::fprintf(stderr, "cannot read %s\n", args.script.c_str());
    return 2;
  }
  std::vector<std::string> lines;
  for (std::string line; std::getline(script, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  TPluginHost plugin;
  const std::string dll = args.dll.empty() ? TPluginHost::DefaultDllPath() : args.dll;
  if (!plugin.Load(dll)) {
    std::fprintf(stderr, "cannot load the plug-in\n");
    return 1;
  }
  TFakePlayer player(args.player);
  if (!args.skinFolder.empty()) {
    if (!WriteFixtureSkin(args.skinFolder)) {
      std::fprintf(stderr, "cannot write the skin into %s\n", args.skinFolder.c_str());
      return 2;
    }
    player.SetSkinFolder(args.skinFolder);
  }
  std::string folder = args.pluginFolder.empty() ? TPluginHost::ProgramFolder() : args.pluginFolder;
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  std::unique_ptr<TOnlineFixture> online;
  if (!args.online.empty()) {
    const size_t colon = args.online.find(':');
    online = std::make_unique<TOnlineFixture>(
        folder, args.online.substr(0, colon),
        colon == std::string::npos ? "" : args.online.substr(colon + 1));
    if (!online->Error().empty()) {
      std::fprintf(stderr, "--online: %s\n", online->Error().c_str());
      return 2;
    }
  }
  TLoopHoldMeter holds;
  const std::string moduleFile = folder + "OrumaLyrics.dll";
  TLeaving leaving;
  leaving.Plugin = &plugin;
  leaving.Player = &player;
  leaving.Quit = args.leave != "free";
  leaving.Kind = args.player.Kind;
  leaving.PluginFolder = folder;
  HWND lyrics = nullptr;
  if (!args.reload.empty())
    leaving.LoadAgain = [&] {
      return LoadAgain(plugin, args, dll, player, folder, moduleFile, lyrics);
    };
  for (const std::string& line : lines) {
    std::istringstream in(line);
    std::string cmd, place;
    in >> cmd >> place;
    if (cmd == "leave-inside" && !PrepareLeavingPlace(place, leaving)) {
      std::fprintf(stderr, "cannot prepare %s; the places are:\n%s", place.c_str(),
                   LeavingPlaceNames());
      return 2;
    }
  }
  plugin.GetMainControl(player.MainWnd(), folder.c_str(), moduleFile.c_str(),
                        args.player.VersionText.c_str(), args.failInit ? 0 : args.player.Kind);
  lyrics = plugin.DoInit();
  PumpMessages(50);
  if (!lyrics) {  // a loader frees a plug-in that gave no window, without DoQuit
    plugin.Unload();
    PumpMessages(200);
    return args.failInit ? 0 : 1;
  }

  if (!args.reload.empty() && Floats(lyrics))
    SetWindowPos(lyrics, nullptr, kMovedTo.x, kMovedTo.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  TSession session(player, plugin);
  holds.Reset();  // start-up is not the player's loop held by a song
  int status = 0;
  for (const std::string& line : lines) {
    std::istringstream in(line);
    std::string cmd;
    in >> cmd;
    std::string rest;
    std::getline(in >> std::ws, rest);
    if (cmd.empty() || cmd[0] == '#') continue;
    if (cmd == "play") session.Play(rest);
    else if (cmd == "play-catalogued" && online) session.Play(online->Song());
    else if (cmd == "flip-catalogued" && online) {
      std::istringstream numbers(rest);
      int count = 0, ms = 0;
      numbers >> count >> ms;
      for (int i = 0; i < count; ++i) {
        session.Play(i % 2 ? online->Song() : online->OtherCataloguedSong());
        session.Wait(count > 0 ? static_cast<DWORD>(ms / count) : 0);
      }
    } else if (cmd == "measure") {
      std::istringstream words(rest);
      std::string file, label;
      words >> file >> label;
      std::ofstream(file, std::ios::app) << label << " " << ProcessFigures() << "\n";
    }
    else if (cmd == "seek") player.Seek(std::atoi(rest.c_str()));
    else if (cmd == "next") player.Next();
    else if (cmd == "pause") player.Pause();
    else if (cmd == "length") session.Length(std::atoi(rest.c_str()));
    else if (cmd == "wait") session.Wait(static_cast<DWORD>(std::atoi(rest.c_str())));
    else if (cmd == "show") plugin.DoShowLyricsWindow();
    else if (cmd == "download-dialog") PostMessageA(lyrics, WM_KEYDOWN, 'D', 0);
    else if (cmd == "online-search") {
      if (!ClickButtonOf("下载歌词", "在线搜索")) {
        std::fprintf(stderr, "online-search: no download dialog\n");
        status = 1;
      }
    }
    else if (cmd == "screenshot") {
      if (!SaveScreenshot(rest)) {
        std::fprintf(stderr, "screenshot %s failed\n", rest.c_str());
        status = 1;
      }
    } else if (cmd == "quit") break;
    else if (cmd == "leave-inside") {
      leaving.Lyrics = lyrics;
      if (!LeaveInside(rest, leaving)) status = 1;
      leaving.LoadAgain = nullptr;  // done there
      break;
    }
    else {
      std::fprintf(stderr, "unknown command: %s\n", line.c_str());
      status = 2;
      break;
    }
  }
  if (leaving.LoadAgain && status == 0) {  // the host leaves from its own loop and comes back
    if (args.leave != "free") plugin.DoQuit();
    plugin.Unload();
    if (!leaving.LoadAgain()) status = 1;
  }
  const DWORD held = holds.LongestMs();
  if (plugin.Module() && args.leave == "exit") ExitProcess(static_cast<UINT>(status));
  DWORD quitTook = 0;
  if (plugin.Module() && (args.leave != "free" || !args.reload.empty())) {
    const DWORD start = GetTickCount();
    plugin.DoQuit();
    quitTook = GetTickCount() - start;
    PumpMessages(50);
  }
  if (online && held >= kOnlineHoldFault)
    std::fprintf(stderr, "the player's loop was held %lu ms\n", static_cast<unsigned long>(held));
  if (online && quitTook >= kOnlineHoldFault)
    std::fprintf(stderr, "DoQuit took %lu ms\n", static_cast<unsigned long>(quitTook));
  if (!args.holds.empty()) {
    std::ofstream out(args.holds);
    out << "longest-hold-ms " << held << "\ndoquit-ms " << quitTook << "\n";
  }
  plugin.Unload();
  PumpMessages(200);
  if (!args.reload.empty() && !PumpUntil([&] { return !Mapped(dll); }, 30000)) {
    std::fprintf(stderr, "the plug-in stayed loaded after the new load's DoQuit and FreeLibrary\n");
    status = 1;
  }
  if (!args.log.empty()) {
    std::ofstream log(args.log);
    for (const std::string& entry : player.Log()) log << entry << "\n";
  }
  return status;
}
