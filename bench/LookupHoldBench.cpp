// How long the player's message loop is held while the automatic lookup of a
// new song waits on the network, measured by the test player itself (a stamp
// posted to its loop every 20 ms): a song with no lyrics on disk and three
// catalogue hits, against a lyrics service that never answers and one that
// answers after 2 s; then DoQuit while a request is out, and the download
// dialog's online search against the server answering after 2 s.
//
// Under Wine on an idle 8-core machine (ms; the lookup waited for on the
// player's thread -> sent off, its answer posted back):
//                                              longest hold      DoQuit
//   silent server, past the request's limit     8,006 -> 1       93 -> 69
//   server answering after 2 s                  2,002 -> 3       92 -> 73
//   silent server, DoQuit with the request out  8,005 -> 1      103 -> 68
//   dialog's online search, server after 2 s    2,007 -> 80      98 -> 105
#include <windows.h>

#include <cstdio>
#include <string>

#include "tools/testplayer/PluginHost.h"
#include "tools/testsupport/TempFolder.h"

namespace {

struct TRun {
  bool Ok = false;
  std::string Holds;  // the test player's --holds file
};

TRun PlayWith(const std::string& online, const std::string& script) {
  TRun run;
  TTempFolder folder;
  folder.Write("plugin\\placeholder", "");
  folder.Write("script.txt", "length 60\r\nwait 500\r\nplay-catalogued\r\n" + script);
  std::string command = "\"" + TPluginHost::ProgramFolder() + "TestPlayer.exe\" --kind 1 " +
                        "--version 5.0 --online " + online + " --plugin-folder \"" +
                        folder / "plugin" + "\" --holds \"" + folder / "holds.txt" + "\" \"" +
                        folder / "script.txt" + "\"";
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                      &pi))
    return run;
  run.Ok = WaitForSingleObject(pi.hProcess, 120000) == WAIT_OBJECT_0;
  if (!run.Ok) TerminateProcess(pi.hProcess, 99);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  run.Holds = folder.Read("holds.txt");
  for (char& c : run.Holds)
    if (c == '\n') c = ' ';
  return run;
}

}  // namespace

int main() {
  struct {
    const char* Label;
    const char* Online;
    const char* Script;
  } cases[] = {
      {"silent server, past the request's limit", "silent", "wait 9500\r\n"},
      {"server answering after 2 s", "delay:2", "wait 3500\r\n"},
      {"silent server, DoQuit with the request out", "silent", "wait 1500\r\n"},
      {"dialog's online search, server answering after 2 s", "delay:2",
       "wait 3500\r\ndownload-dialog\r\nwait 1500\r\nonline-search\r\nwait 3500\r\n"},
  };
  std::printf("%-52s %s\n", "song change with three catalogue hits", "ms");
  for (const auto& c : cases) {
    TRun run = PlayWith(c.Online, c.Script);
    std::printf("%-52s %s\n", c.Label, run.Ok ? run.Holds.c_str() : "(the test player failed)");
  }
  return 0;
}
