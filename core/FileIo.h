#pragma once
// Whole-file reads and writes, named by ANSI paths.
#include <cstddef>
#include <optional>
#include <string>

// The bytes of a file; nothing when it cannot be read or is larger than maxSize.
std::optional<std::string> ReadWholeFile(const std::string& path, size_t maxSize);

// Creates or truncates the file and writes bytes to it; false on any failure.
bool WriteWholeFile(const std::string& path, const std::string& bytes);

// Writes bytes to a new temporary file in folder (name from GetTempFileName
// with the prefix) and returns its name, or "" on failure (nothing left behind).
std::string WriteTemporaryFile(const std::string& folder, const char* prefix,
                               const std::string& bytes);

// Replaces the file's content as a whole: the new bytes go into a temporary
// file beside it, which then takes its place, so a failure at any step leaves
// the old file as it was. A missing, read-only or folder path is not replaced.
bool ReplaceFileContent(const std::string& path, const std::string& bytes);
