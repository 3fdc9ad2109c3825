// The threads and private memory of the player's process while the songs
// change fast against a lyrics service that accepts and never answers: the
// test player changes between two songs with catalogue hits and no lyrics on
// disk 300 times in 10 s and measures itself after the 50th and the 300th
// change (tools/testplayer/TestPlayer.cpp, flip-catalogued and measure).
//
// Under Wine on a busy 15-core machine, the process's threads and committed
// private memory (each request on threads of its own -> at most four requests
// worked on at once); the test player alone, before any change: 3, 13,184 KB.
//                       threads      private memory (KB)
//   after 50 changes     7-9 -> 9     28,864-35,136 -> 35,136
//   after 300 changes   25-27 -> 11   85,504-91,776 -> 41,472
#include <windows.h>

#include <cstdio>
#include <string>

#include "tools/testplayer/PluginHost.h"
#include "tools/testsupport/TempFolder.h"

int main() {
  TTempFolder folder;
  folder.Write("plugin\\placeholder", "");
  const std::string figures = folder / "figures.txt";
  folder.Write("script.txt", "length 60\r\nwait 500\r\nmeasure " + figures +
                                 " start\r\nflip-catalogued 50 1667\r\nmeasure " + figures +
                                 " after-50\r\nflip-catalogued 250 8333\r\nmeasure " + figures +
                                 " after-300\r\n");
  std::string command = "\"" + TPluginHost::ProgramFolder() + "TestPlayer.exe\" --kind 1 " +
                        "--version 5.0 --online silent --plugin-folder \"" + folder / "plugin" +
                        "\" \"" + folder / "script.txt" + "\"";
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                      &pi)) {
    std::printf("the test player did not start\n");
    return 1;
  }
  const bool ended = WaitForSingleObject(pi.hProcess, 120000) == WAIT_OBJECT_0;
  if (!ended) TerminateProcess(pi.hProcess, 99);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  std::printf("300 song changes in 10 s, a server that never answers\n%s",
              ended ? folder.Read("figures.txt").c_str() : "(the test player did not end)\n");
  return 0;
}
