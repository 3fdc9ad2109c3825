#pragma once
// The lines of an INI file's text as the Windows profile functions split and
// read them: a line ends at CR or LF, blanks (the C spaces and ^Z) around it
// are dropped, "[name]" up to the line's last "]" starts a section, any other
// line is an entry "name=value" (or a name alone, without "="). Platform-free.
#include <cstddef>
#include <optional>
#include <string_view>

struct TIniLine {
  enum class TKind { Blank, Section, Entry };
  size_t Begin = 0, End = 0;  // the line without its line end
  size_t Next = 0;            // where the next line starts, after the run of CRs and LFs
  TKind Kind = TKind::Blank;
  std::string_view Name;                  // trimmed
  std::optional<std::string_view> Value;  // trimmed; nothing without "="
};

bool IsIniSpace(char c);
std::string_view IniTrimmed(std::string_view s);
// Where the last "]" of a line stands, stepping over double-byte characters
// (whose trail byte may be 0x5D); npos when there is none.
size_t LastClosingBracket(std::string_view line);

// The line that starts at pos (pos < text.size()).
TIniLine ReadIniLine(std::string_view text, size_t pos);

// Plain 8-bit text of code page 936: no NUL, and every byte from 0x80 up a
// lead byte with its trail byte (0x80 and 0xFF are not read back as they are).
bool IsPlainCodePageText(std::string_view s);

// Whether a write of the value under these names puts a line that reads back
// as written: plain text, no blanks around it, no line end, and no character
// that would make the line a section, a comment or another key.
bool IsPlainIniWrite(std::string_view section, std::string_view key, std::string_view value);
