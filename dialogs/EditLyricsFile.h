#pragma once
// Opens a lyrics file in Notepad, for the user to edit.
#include <string>

// Starts Notepad with the file named by an absolute path (quoted, so spaces
// stay part of it); false for any other path or when the shell failed.
bool EditLyricsFile(const std::string& path);
