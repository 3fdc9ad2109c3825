#pragma once
// Folders on disk, named by ANSI paths.
#include <string>

bool DirectoryExists(const std::string& folder);

// Creates folder with every missing parent (a trailing "\" is allowed); true
// when it exists afterwards.
bool ForceDirectories(const std::string& folder);
