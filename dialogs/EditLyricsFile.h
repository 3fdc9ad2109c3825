#pragma once
// Opens a lyrics file in Notepad, for the user to edit.
#include <string>

// Starts Notepad with the file (the path quoted, so spaces stay part of it);
// false when the shell could not start it.
bool OpenInNotepad(const std::string& path);
