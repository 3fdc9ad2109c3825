// Every way a host can leave us, played by the test player in a process of
// its own: DoQuit then FreeLibrary, FreeLibrary without DoQuit, the process
// ending without either, a start-up that gave no window, and both ways of
// leaving from inside every place of ours (a menu, a drag, a dialog, a message
// box, a common dialog, an online request). Each process must end with code
// 0, and nothing (a page fault's report, the runtime's "terminate called ..."
// or the test player's own complaint that something of ours stayed) may be
// printed.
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

// The host's arguments, the way it leaves, and the script before it leaves.
struct TLeaveCase {
  std::string Name;
  std::string Host;
  std::string Leave;
  std::string Script;
};

constexpr const char* WinampHost = "--kind 1 --version 5.0";
constexpr const char* MediaPlayerHost = "--kind 2 --version 9.00";

// Plays the case in a process of its own, with a song and its lyrics file beside it.
void ExpectCleanEnd(const TLeaveCase& c) {
  SCOPED_TRACE(c.Name);
  TTempFolder folder;
  ASSERT_TRUE(folder.Write("music\\A - B.mp3", std::string(256, '\0')));
  ASSERT_TRUE(folder.Write("music\\A - B.lrc", "[ti:B]\r\n[ar:A]\r\n[00:01.00]one\r\n"));
  ASSERT_TRUE(folder.Write("plugin\\placeholder", ""));
  const std::string script =
      "play " + folder / "music\\A - B.mp3" + "\r\nwait 1200\r\n" + c.Script;
  ASSERT_TRUE(folder.Write("script.txt", script));
  const std::string args = c.Host + " --leave " + c.Leave + " --plugin-folder \"" +
                           folder / "plugin" + "\" \"" + folder / "script.txt" + "\"";
  TRun run = RunTestPlayer(args, folder / "output.txt");
  EXPECT_TRUE(run.Ended);
  EXPECT_EQ(run.ExitCode, 0u);
  EXPECT_EQ(folder.Read("output.txt"), "");
}

}  // namespace

TEST(LeavingHost, EveryWayOfLeavingEndsTheProcessWithCode0AndNothingPrinted) {
  const TLeaveCase cases[] = {
      {"DoQuit, then FreeLibrary (watch thread)", WinampHost, "quit-free", ""},
      {"DoQuit, then FreeLibrary (old Winamp)", "--kind 1 --version 2.8", "quit-free", ""},
      {"DoQuit, then FreeLibrary (Windows Media Player)", "--kind 2 --version 10", "quit-free",
       ""},
      {"FreeLibrary without DoQuit (watch thread)", WinampHost, "free", ""},
      {"FreeLibrary without DoQuit (Windows Media Player)", "--kind 2 --version 10", "free", ""},
      {"process exit without DoQuit (watch thread)", WinampHost, "exit", ""},
      {"process exit without DoQuit (Windows Media Player)", "--kind 2 --version 10", "exit",
       ""},
      {"a start-up that gave no window", "--kind 1 --version 5.0 --fail-init", "free", ""},
      {"DoQuit and FreeLibrary while an online request is out (a server that never answers)",
       "--kind 1 --version 5.0 --online silent", "quit-free", "play-catalogued\r\nwait 1500\r\n"},
  };
  for (const TLeaveCase& c : cases) ExpectCleanEnd(c);
}

// Every place inside the plug-in a host can leave from (see
// tools/testplayer/LeavingPlaces.h): DoQuit then FreeLibrary, and FreeLibrary
// alone, from the host's timer run by the loop in that place (a thread timer
// for the Windows Media Player-style host), or from a message its other
// thread sends while the online request is out. Both hosts have every place.
TEST(LeavingHost, FromInsideEveryPlaceOfOursEndsTheProcessWithCode0AndNothingPrinted) {
  const char* places[] = {
      "lyrics-menu",  // the lyrics window's popup menu, opened by a posted WM_CONTEXTMENU
      "tray-menu",    // the notification-area icon's menu
      "title-menu",   // the title bar's window menu (Alt+Space)
      "lyrics-drag",  // a drag of the lyrics window by its title bar
      "dialog-drag",  // the system's move loop: a dialog dragged by its caption
      "request",      // an online search out, waited for by the user-interface thread
      "download", "upload", "link", "fileinfo", "setting",  // each modeless dialog open
      "rename",       // the rename dialog's own loop, opened from the association dialog
      "message-box",  // the association dialog's question before it deletes a file
      "font", "colour", "folder",  // the settings dialog's common dialogs
      "open-file",    // the association dialog's open-file dialog
  };
  for (const char* host : {WinampHost, MediaPlayerHost})
    for (const char* leave : {"quit-free", "free"})
      for (const char* place : places)
        ExpectCleanEnd({std::string(place) + ", " + leave + ", " + host, host, leave,
                        std::string("leave-inside ") + place + "\r\n"});
}

// A host that turns the plug-in off and on again loads it at once after it
// left (tools/testplayer/TestPlayer.cpp, --reload): from its own loop, from
// inside our popup menu, with an online request still out and after freeing
// us without DoQuit. Whatever still held the module then, the new start-up
// gives a live, shown window (the earlier one gone) and the new load's DoQuit
// and FreeLibrary unload the module.
TEST(LeavingHost, LoadingAgainAtOnceStartsAfreshWhereverTheHostLeftFrom) {
  for (const char* host : {WinampHost, "--kind 1 --version 2.8", MediaPlayerHost}) {
    const std::string h = host;
    const TLeaveCase cases[] = {
        {"DoQuit and FreeLibrary from the host's loop, " + h, h + " --reload unmapped",
         "quit-free", ""},
        {"FreeLibrary without DoQuit, " + h, h + " --reload mapped", "free", ""},
        {"DoQuit and FreeLibrary inside the popup menu, " + h, h + " --reload mapped",
         "quit-free", "leave-inside lyrics-menu\r\n"},
        {"FreeLibrary without DoQuit inside the popup menu, " + h, h + " --reload mapped",
         "free", "leave-inside lyrics-menu\r\n"},
        {"DoQuit and FreeLibrary while an online request is out, " + h,
         h + " --online silent --reload mapped", "quit-free", "play-catalogued\r\nwait 1500\r\n"},
    };
    for (const TLeaveCase& c : cases) ExpectCleanEnd(c);
  }
}
