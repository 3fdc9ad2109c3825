#pragma once
// One change to an INI file's text, made where the profile functions would
// make it and read back as they would read theirs, every other byte left as
// it was: a key's value replaced on its own line, a new key put after the
// last line of the first section of its name, a new section put at the end,
// a key's line taken out. Platform-free.
#include <optional>
#include <string>
#include <string_view>

// The text with the key set to value; nothing when the names or the value
// are not ones a line holds as written (see IsPlainIniWrite).
std::optional<std::string> IniTextWithValue(std::string_view text, std::string_view section,
                                            std::string_view key, std::string_view value);

// The text without the first key of the name in the first section of the name
// that has one (the text as it was when there is none).
std::string IniTextWithoutKey(std::string_view text, std::string_view section,
                              std::string_view key);
