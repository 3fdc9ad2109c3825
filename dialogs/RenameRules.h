#pragma once
// What the rename dialog accepts as a lyrics file's new name. Platform-free.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/FileNames.h"  // IsReservedNameChar

// The name edit's key filter, fed every character message of the edit in
// turn. An ANSI window gets a double-byte character as two messages; the
// second byte may look like "\" or "|" and always passes.
class TNameKeyFilter {
 public:
  // False when the character is to be swallowed.
  bool Accepts(unsigned char c);

 private:
  bool trailNext_ = false;
};

// Text with the reserved characters and control characters taken out, whole
// double-byte characters kept: what a pasted name leaves in the edit.
std::string WithoutReservedChars(std::string_view text);

// The file name of path without its final extension ("a.lrc.lrc" gives "a.lrc").
std::string NameWithoutExtension(std::string_view path);

enum class TNameCheck { Ok, Empty, DotName, ReservedChar, DeviceName, TooLong };

// The longest full path and the longest name the file functions take, in characters.
constexpr size_t kMaxPathChars = 259;
constexpr size_t kMaxNameChars = 255;

// Whether folder + name + ext is a name the rename may give: not empty or
// spaces only, not "." or "..", no reserved or control character, no device
// name, and within the path and name lengths.
TNameCheck CheckNewName(std::string_view folder, std::string_view name, std::string_view ext);
