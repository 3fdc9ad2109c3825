/*
 * Checks how a lyrics path becomes a Notepad command line, which paths are refused, and that a
 * real Notepad opens the file. The first two tests need no window; the last starts a process,
 * finds its window by process id and title, and ends it. The tests work on files written to a
 * temporary folder, and the refusal test also moves the process's current directory there for its
 * duration.
 */
#include "window/NotepadLauncher.h"

#include <windows.h>

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "core/Text.h"
#include "tools/testsupport/TempFolder.h"

namespace {

// Lower case because the resolved path is lowered before the comparison; it matches only where
// Windows lives in C:\Windows.
constexpr char kNotepad[] = "c:\\windows\\system32\\notepad.exe";

struct TWindowOfProcess {
  DWORD ProcessId;
  const char* TitlePart;
  HWND Found;
};

// Returning FALSE ends the enumeration at the first match, so Found keeps that window.
BOOL CALLBACK FindWindowOfProcess(HWND hwnd, LPARAM data) {
  auto* search = reinterpret_cast<TWindowOfProcess*>(data);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  char title[256] = "";
  GetWindowTextA(hwnd, title, sizeof title);
  if (pid != search->ProcessId || !IsWindowVisible(hwnd) || !strstr(title, search->TitlePart))
    return TRUE;
  search->Found = hwnd;
  return FALSE;
}

// A visible top-level window of the process with the text in its title,
// waited for up to ten seconds.
HWND WaitForWindowOf(DWORD processId, const char* titlePart) {
  TWindowOfProcess search{processId, titlePart, nullptr};
  for (int i = 0; i < 200 && !search.Found; ++i) {
    // EnumWindows also returns FALSE when the callback stops it, so success is read from Found
    // instead.
    EnumWindows(FindWindowOfProcess, reinterpret_cast<LPARAM>(&search));
    if (!search.Found) Sleep(50);
  }
  return search.Found;
}

// TerminateProcess returns before the process is gone, hence the wait of up to five seconds, which
// needs the SYNCHRONIZE right.
void EndProcess(DWORD processId) {
  HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, processId);
  if (!process) return;
  TerminateProcess(process, 0);
  WaitForSingleObject(process, 5000);
  CloseHandle(process);
}

}  // namespace

TEST(NotepadLauncher, PassesAPathWithSpacesAsOneQuotedArgument) {
  TTempFolder folder;
  ASSERT_TRUE(folder.Write("my lyrics\\歌手 - 歌名 (1).lrc", "[00:01.00]x\r\n"));
  const std::string file = folder / "my lyrics\\歌手 - 歌名 (1).lrc";
  std::optional<TNotepadCommand> command = NotepadCommandFor(file);
  ASSERT_TRUE(command);
  EXPECT_EQ(LowerAscii(command->Application), kNotepad);
  EXPECT_EQ(command->CommandLine, "\"" + command->Application + "\" \"" + file + "\"");
}

TEST(NotepadLauncher, StartsNothingForAFileItCannotTakeAsAFile) {
  TTempFolder folder;
  ASSERT_TRUE(folder.Write("a.lrc", "[00:01.00]x\r\n"));
  ASSERT_TRUE(folder.Write("ab\\a.lrc", "[00:01.00]x\r\n"));
  // The same file, as the host's current folder and as the drive's root see it.
  ASSERT_TRUE(SetCurrentDirectoryA(folder.Path().c_str()));
  // Dropping the two characters of "C:" leaves a path that resolves on the current drive, which
  // the call above has set.
  const std::string rooted = folder.Path().substr(2) + "a.lrc";  // "\users\...\a.lrc"
  const std::string slashed = "/" + rooted.substr(1);            // "/users/...\a.lrc"
  // Proves that Windows finds the file under this spelling, so a refusal below comes from the
  // path's form.
  ASSERT_NE(GetFileAttributesA(slashed.c_str()), INVALID_FILE_ATTRIBUTES);
  const struct {
    const char* what;
    std::string path;
  } cases[] = {
      {"a path beginning with a slash, read as a switch", slashed},
      {"a path from the drive's root", rooted},
      {"a relative path", "a.lrc"},
      {"a relative path into a folder", "ab\\a.lrc"},
      {"a missing file", folder / "missing.lrc"},
      {"a folder", folder.Path().substr(0, folder.Path().size() - 1)},
      {"an empty name", ""},
      {"a name with a quote", folder / "a.lrc\" /p \"x"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(NotepadCommandFor(c.path)) << c.what;
    EXPECT_EQ(OpenInNotepad(c.path), 0u) << c.what;
  }
  // Windows cannot remove a directory that is a process's current one, so this leaves it before
  // the folder object is destroyed.
  SetCurrentDirectoryA("C:\\");
}

TEST(NotepadLauncher, OpensTheFileInNotepad) {
  TTempFolder folder;
  ASSERT_TRUE(folder.Write("with space\\song lyrics.lrc", "[00:01.00]x\r\n"));
  const DWORD pid = OpenInNotepad(folder / "with space\\song lyrics.lrc");
  ASSERT_NE(pid, 0u);
  HWND window = WaitForWindowOf(pid, "song lyrics");  // the file's name in the title
  // Ended before the check, so Notepad does not stay open when no window was found; the handle is
  // then only compared with null.
  EndProcess(pid);
  EXPECT_NE(window, nullptr);
}
