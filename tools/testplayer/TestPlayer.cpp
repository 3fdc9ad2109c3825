// The test player: plays the host for OrumaLyrics.dll from a small script.
//
//   TestPlayer.exe [--kind 1|2] [--version TEXT] [--skin-kind N] [--no-embed]
//                  [--plugin-folder DIR] [--dll PATH] [--log FILE] [--skin-folder DIR]
//                  [--leave quit-free|free|exit] [--fail-init] SCRIPT
//
// --skin-folder writes a fixture skin into DIR and names it as the player's skin.
//
// Script lines: play FILE | seek MS | next | pause | length SECONDS | wait MS |
//               show | screenshot PATH.bmp | quit | quit-in-menu
//               ("#" starts a comment)
//
// How the host leaves at the end: DoQuit, then FreeLibrary (quit-free, the
// default); FreeLibrary without DoQuit (free); the process ends without either
// (exit). --fail-init names no host kind to GetMainControl, so DoInit gives no
// window, and the host then frees the library without DoQuit, as a loader
// would. quit-in-menu opens the lyrics window's popup menu and, from inside its
// loop, calls DoQuit and frees the library at once; the script ends there.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/testplayer/FakePlayer.h"
#include "tools/testplayer/FakePlayerSkin.h"
#include "tools/testplayer/PluginHost.h"
#include "tools/testplayer/Screenshot.h"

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
};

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

// quit-in-menu: the plug-in's popup menu is open; the host's own timer, run
// from inside the menu's loop, shuts the plug-in down and frees it.
TPluginHost* hostToQuit = nullptr;

void CALLBACK QuitAndFree(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  if (!hostToQuit) return;
  HWND menu = FindWindowA("#32768", nullptr);  // the system's popup menu class
  if (!menu || !IsWindowVisible(menu)) std::fprintf(stderr, "quit-in-menu: no menu was open\n");
  hostToQuit->DoQuit();
  hostToQuit->Unload();
  hostToQuit = nullptr;
}

void QuitInsideMenu(TPluginHost& plugin, HWND lyrics) {
  RECT rc{};
  GetWindowRect(lyrics, &rc);
  hostToQuit = &plugin;
  SetTimer(nullptr, 0, 500, QuitAndFree);
  PostMessageA(lyrics, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(lyrics),
               MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2));
  PumpMessages(2500);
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
  TPluginHost plugin;
  if (!plugin.Load(args.dll.empty() ? TPluginHost::DefaultDllPath() : args.dll)) {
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
  const std::string moduleFile = folder + "OrumaLyrics.dll";
  plugin.GetMainControl(player.MainWnd(), folder.c_str(), moduleFile.c_str(),
                        args.player.VersionText.c_str(), args.failInit ? 0 : args.player.Kind);
  HWND lyrics = plugin.DoInit();
  PumpMessages(50);
  if (!lyrics) {  // a loader frees a plug-in that gave no window, without DoQuit
    plugin.Unload();
    PumpMessages(200);
    return args.failInit ? 0 : 1;
  }

  TSession session(player, plugin);
  int status = 0;
  std::string line;
  while (std::getline(script, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream in(line);
    std::string cmd;
    in >> cmd;
    std::string rest;
    std::getline(in >> std::ws, rest);
    if (cmd.empty() || cmd[0] == '#') continue;
    if (cmd == "play") session.Play(rest);
    else if (cmd == "seek") player.Seek(std::atoi(rest.c_str()));
    else if (cmd == "next") player.Next();
    else if (cmd == "pause") player.Pause();
    else if (cmd == "length") session.Length(std::atoi(rest.c_str()));
    else if (cmd == "wait") session.Wait(static_cast<DWORD>(std::atoi(rest.c_str())));
    else if (cmd == "show") plugin.DoShowLyricsWindow();
    else if (cmd == "screenshot") {
      if (!SaveScreenshot(rest)) {
        std::fprintf(stderr, "screenshot %s failed\n", rest.c_str());
        status = 1;
      }
    } else if (cmd == "quit") break;
    else if (cmd == "quit-in-menu") {
      QuitInsideMenu(plugin, lyrics);
      break;
    }
    else {
      std::fprintf(stderr, "unknown command: %s\n", line.c_str());
      status = 2;
      break;
    }
  }
  if (plugin.Module() && args.leave == "exit") ExitProcess(static_cast<UINT>(status));
  if (plugin.Module() && args.leave != "free") {
    plugin.DoQuit();
    PumpMessages(50);
  }
  plugin.Unload();
  PumpMessages(200);
  if (!args.log.empty()) {
    std::ofstream log(args.log);
    for (const std::string& entry : player.Log()) log << entry << "\n";
  }
  return status;
}
