#pragma once
// ANSI text of the system code page (GBK here), kept as bytes in std::string.
// A double-byte character is a lead byte followed by one trail byte; a trail
// byte may be 0x40..0x7E (letters, '\\', '[' and ']'), so every scan here
// steps over whole characters. Platform-free: no <windows.h>.

#include <cstddef>
#include <string>
#include <string_view>

// True for a lead byte of the ANSI code page (GBK: 0x81..0xFE).
inline bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// True for a byte that may follow a lead byte (GBK: 0x40..0x7E, 0x80..0xFE).
inline bool IsTrailByte(unsigned char c) { return c >= 0x40 && c <= 0xFE && c != 0x7F; }

// Length of the character that starts at s[i]: 2 for a lead byte with a trail
// byte after it, else 1. Inline: every scan of every text calls it.
inline size_t CharLength(std::string_view s, size_t i) {
  return IsLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
}

// True when s[i] is the trail byte of a double-byte character (a trail byte
// cannot be told apart on its own: the lead bytes before it tell). False for
// i at or past the end.
bool IsTrailByteAt(std::string_view s, size_t i);

// Index of the last "\" that is a character of its own, or npos.
size_t LastBackslash(std::string_view s);

// Folder part of a path, up to and including the last "\" ("" if none).
std::string ExtractFilePath(std::string_view path);
// Name part of a path, after the last "\".
std::string ExtractFileName(std::string_view path);
// Extension of the name part, with its dot ("" if none).
std::string ExtractFileExt(std::string_view path);
// Adds a "\" unless the text already ends in one that is a character of its own.
std::string IncludeTrailingBackslash(std::string_view path);

// ASCII A..Z to a..z; double-byte characters are left whole. Same length.
std::string LowerAscii(std::string_view s);
// The same, in place: no allocation, for scans over many records.
void LowerAsciiInPlace(std::string& s);

// Position of needle in hay at or after from, beginning on a character
// boundary of hay; npos when absent. An empty needle is found at from.
size_t FindText(std::string_view hay, std::string_view needle, size_t from = 0);
inline bool ContainsText(std::string_view hay, std::string_view needle) {
  return FindText(hay, needle) != std::string_view::npos;
}

// Conversions into the ANSI code page; characters it lacks become "?".
// On Windows they use WideCharToMultiByte(CP_ACP), elsewhere iconv "GBK".
std::string Utf16ToAnsi(std::u16string_view s);
std::string Utf8ToAnsi(std::string_view s);
std::string Latin1ToAnsi(std::string_view s);
// And back, for files that keep their Unicode encoding when rewritten.
std::u16string AnsiToUtf16(std::string_view s);
std::string AnsiToUtf8(std::string_view s);
