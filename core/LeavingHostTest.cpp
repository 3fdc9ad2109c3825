// Every way a host can leave us, played by the test player in a process of
// its own: DoQuit then FreeLibrary, FreeLibrary without DoQuit, the process
// ending without either, a start-up that gave no window, and DoQuit with the
// library freed at once from inside our popup menu's loop. Each process must
// end with code 0, and nothing (the runtime's "terminate called ..." above
// all) may be printed.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "tools/testplayer/PluginHost.h"
#include "tools/testsupport/TempFolder.h"

namespace {

struct TRun {
  DWORD ExitCode = 0xFFFFFFFF;
  bool Ended = false;
};

// Runs the test player with args, its standard output and error in one file.
TRun RunTestPlayer(const std::string& args, const std::string& outputFile) {
  TRun run;
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE output = CreateFileA(outputFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (output == INVALID_HANDLE_VALUE) return run;
  STARTUPINFOA si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdOutput = output;
  si.hStdError = output;
  PROCESS_INFORMATION pi{};
  std::string command = "\"" + TPluginHost::ProgramFolder() + "TestPlayer.exe\" " + args;
  const bool started = CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0,
                                      nullptr, nullptr, &si, &pi);
  CloseHandle(output);
  if (!started) return run;
  run.Ended = WaitForSingleObject(pi.hProcess, 60000) == WAIT_OBJECT_0;
  if (!run.Ended) TerminateProcess(pi.hProcess, 99);
  GetExitCodeProcess(pi.hProcess, &run.ExitCode);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return run;
}

}  // namespace

TEST(LeavingHost, EveryWayOfLeavingEndsTheProcessWithCode0AndNothingPrinted) {
  struct {
    const char* Name;
    const char* Host;  // kind and version
    const char* Leave;
    const char* Script;
  } cases[] = {
      {"DoQuit, then FreeLibrary (watch thread)", "--kind 1 --version 5.0", "quit-free", ""},
      {"DoQuit, then FreeLibrary (old Winamp)", "--kind 1 --version 2.8", "quit-free", ""},
      {"DoQuit, then FreeLibrary (Windows Media Player)", "--kind 2 --version 10",
       "quit-free", ""},
      {"FreeLibrary without DoQuit (watch thread)", "--kind 1 --version 5.0", "free", ""},
      {"FreeLibrary without DoQuit (Windows Media Player)", "--kind 2 --version 10", "free",
       ""},
      {"process exit without DoQuit (watch thread)", "--kind 1 --version 5.0", "exit", ""},
      {"process exit without DoQuit (Windows Media Player)", "--kind 2 --version 10", "exit",
       ""},
      {"a start-up that gave no window", "--kind 1 --version 5.0 --fail-init", "free", ""},
      {"DoQuit and FreeLibrary inside our popup menu", "--kind 1 --version 5.0", "quit-free",
       "quit-in-menu\r\n"},
      {"DoQuit and FreeLibrary inside our popup menu (Windows Media Player)",
       "--kind 2 --version 10", "quit-free", "quit-in-menu\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TTempFolder folder;
    ASSERT_TRUE(folder.Write("script.txt", std::string("wait 1200\r\n") + c.Script));
    ASSERT_TRUE(folder.Write("plugin\\placeholder", ""));
    const std::string args = std::string(c.Host) + " --leave " + c.Leave +
                             " --plugin-folder \"" + folder / "plugin" + "\" \"" +
                             folder / "script.txt" + "\"";
    TRun run = RunTestPlayer(args, folder / "output.txt");
    EXPECT_TRUE(run.Ended);
    EXPECT_EQ(run.ExitCode, 0u);
    EXPECT_EQ(folder.Read("output.txt"), "");
  }
}
