#pragma once
// An INI file's text parsed once, read as the Windows profile functions read
// it: section and key names compared without regard to the case of ASCII
// letters, the first section of a name and the first key of a name in it
// answering, names and values trimmed of white space, a value in matching
// quotes read without them, lines without "=" and comment lines (";") kept
// but never listed, and a value read as at most kMaxIniText bytes. The edits
// mirror what a profile write does to the file, so that the model can follow
// our own writes without reading the file again. Platform-free.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/IniFiles.h"

using TIniPairs = std::vector<std::pair<std::string, std::string>>;

class TIniModel {
 public:
  // Nothing for a text that the profile functions would not read as plain
  // 8-bit text of the code page (a byte-order mark, a NUL byte, a broken
  // double-byte character): such a file is read through them instead.
  static std::optional<TIniModel> Parse(std::string_view text);

  // Every named section in file order, repeated names included.
  std::vector<std::string> SectionNames() const;
  // The keys of the first section of that name that have a value, in order.
  std::vector<std::string> SectionKeys(std::string_view section) const;
  // Those keys each with what a read of it gives (the first key of its name).
  TIniPairs SectionValues(std::string_view section) const;
  // What a read of the key gives; nothing when the key (with "=") is missing.
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;

  // The change a write of the value makes: false when the model cannot tell
  // what the file reads afterwards (names or a value the file's lines would
  // not hold as written); the file must then be read again.
  bool Write(std::string_view section, std::string_view key, std::string_view value);
  // The change a delete of the key makes (the first key of the name in the
  // first section of the name that has one).
  void Delete(std::string_view section, std::string_view key);

 private:
  struct TEntry {
    std::string Name, Lower;
    std::optional<std::string> Value;  // as in the file, trimmed; nothing without "="
  };
  struct TSection {
    std::string Name, Lower;
    std::vector<TEntry> Entries;
  };

  const TSection* Find(std::string_view section) const;
  static std::vector<const TEntry*> Listed(const TSection& s);
  void AddSection(std::string name);

  std::vector<TSection> sections_;  // the first one: the lines before any header, unnamed
  std::unordered_map<std::string, size_t> firstSection_;  // lowered name -> its first section
};
