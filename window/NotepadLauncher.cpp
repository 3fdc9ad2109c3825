/*
 * Turns a lyrics file name into a running Notepad in two steps. NotepadCommandFor refuses a name
 * that fails one of its checks and otherwise builds the program path and the quoted command line;
 * OpenInNotepad hands both to CreateProcess. A refused name and a failed start look alike to the
 * caller: both give 0.
 */
#include "window/NotepadLauncher.h"

#include <windows.h>

#include "core/Text.h"

namespace {

bool IsAbsolutePath(const std::string& path) {
  const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  // The separator is required because "C:a.lrc" is relative to the current folder of drive C. More
  // than three characters are required, so the bare root "C:\" is refused too.
  if (path.size() > 3 && letter(path[0]) && path[1] == ':' && (path[2] == '\\' || path[2] == '/'))
    return true;
  return path.size() > 2 && path[0] == '\\' && path[1] == '\\';
}

bool IsRegularFile(const std::string& path) {
  const DWORD a = GetFileAttributesA(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
}

}  // namespace

std::optional<TNotepadCommand> NotepadCommandFor(const std::string& file) {
  // A quote cannot be part of a Windows file name, so inside quotes the path
  // stays one argument whatever else it holds.
  if (!IsAbsolutePath(file) || file.find('"') != std::string::npos || !IsRegularFile(file))
    return std::nullopt;
  char folder[MAX_PATH] = "";
  const UINT n = GetSystemDirectoryA(folder, MAX_PATH);
  // A buffer that is too small gives the needed size rather than 0, so both results are checked.
  if (n == 0 || n >= MAX_PATH) return std::nullopt;
  TNotepadCommand command;
  command.Application = IncludeTrailingBackslash(folder) + "notepad.exe";
  command.CommandLine = "\"" + command.Application + "\" \"" + file + "\"";
  return command;
}

unsigned long OpenInNotepad(const std::string& file) {
  std::optional<TNotepadCommand> command = NotepadCommandFor(file);
  if (!command) return 0;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION process{};
  // CreateProcess may write into the command line: it gets its own copy.
  std::string commandLine = command->CommandLine;
  if (!CreateProcessA(command->Application.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                      nullptr, nullptr, &startup, &process))
    return 0;
  // Closing the handles does not end Notepad; without it each start would leak two handles in the
  // host.
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return process.dwProcessId;
}
