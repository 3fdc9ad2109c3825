#pragma once
// Secrets kept in the settings files (the proxy password), protected with the
// Windows per-user data protection: only the same user on the same machine can
// turn them back. Stored as kProtectedMark followed by the blob in hexadecimal.
#include <optional>
#include <string>

inline constexpr char kProtectedMark[] = "DPAPI:";

// The stored form of Plain ("" stays ""); nothing when protection fails, so
// that the caller never falls back to writing the clear text.
std::optional<std::string> ProtectText(const std::string& Plain);

// The clear text of a stored value. A value without the mark is taken as
// written (files from before protection); a marked value that cannot be turned
// back (another user's, damaged) gives "".
std::string UnprotectText(const std::string& Stored);
