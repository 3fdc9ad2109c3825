#pragma once
// Opens a lyrics file in the system's Notepad, for editing by hand.
#include <optional>
#include <string>

// What would be started for a file: the program's full path and the whole
// command line, the file as one quoted argument.
struct TNotepadCommand {
  std::string Application;
  std::string CommandLine;
};

// Nothing unless the file is an existing regular file named by an absolute
// path ("C:\..." or "\\server\share\..."): a relative path would be looked up
// in the host's current folder, and one beginning with "/" would be read as a
// Notepad switch.
std::optional<TNotepadCommand> NotepadCommandFor(const std::string& file);

// Starts Notepad on the file, shown normally, without waiting for it. Returns
// the new process's id, 0 when nothing was started.
unsigned long OpenInNotepad(const std::string& file);
