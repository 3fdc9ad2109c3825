#pragma once
// Files and folders on disk, named by ANSI paths.
#include <string>

bool DirectoryExists(const std::string& folder);

// True for an existing file (not a folder); false for an empty name.
bool FileExists(const std::string& path);

// Creates folder with every missing parent (a trailing "\" is allowed); true
// when it exists afterwards.
bool ForceDirectories(const std::string& folder);
