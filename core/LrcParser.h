#pragma once
// LRC lyrics text: time tags, header tags and the offset line, turned into the
// display lines of the lyrics window. Platform-free: the state object's file
// operations read and write the bytes, everything else happens here.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Records.h"

// How a lyrics file is stored, told by its byte-order mark. A file without a
// mark is ANSI text.
enum class TLrcEncoding { Ansi, Utf8, Utf16Le, Utf16Be };

// A lyrics file split into lines at CR, LF or CR LF.
struct TLrcFile {
  TLrcEncoding Encoding = TLrcEncoding::Ansi;
  std::vector<std::string> RawLines;  // each line as stored, without mark and line end
  std::vector<std::string> Lines;     // the same lines as ANSI text
};

// Larger files are not lyrics; the file operations refuse them.
constexpr size_t kMaxLyricsFileSize = 16 * 1024 * 1024;

// Splits ANSI text at CR, LF or CR LF. A line end at the very end opens no
// further line; the empty text has no lines.
std::vector<std::string> SplitLines(std::string_view text);

// Detects the mark, splits the lines and decodes each one to ANSI.
TLrcFile ReadLrcFile(std::string_view bytes);

// Whether the bytes are text that a rewrite can split into lines and write
// back unharmed: no NUL character (an 8-bit file holding NUL bytes is UTF-16
// without its mark, or no text at all) and, after a UTF-16 mark, whole units.
bool IsLrcText(std::string_view bytes);

// ANSI text in a file's encoding (the stored form of a line).
std::string EncodeLrcText(std::string_view ansi, TLrcEncoding encoding);

// A whole file from its stored lines: the encoding's mark, then every line
// followed by CR LF.
std::string JoinLrcLines(const std::vector<std::string>& rawLines, TLrcEncoding encoding);

// Milliseconds of a time tag (the text between "[" and "]"), shifted by the
// file's offset and floored at 0; nothing when the tag is not a time.
std::optional<int32_t> LrcTagTime(std::string_view tag, int32_t offset);

// Decimal text right-aligned with spaces to width characters; longer texts are
// not cut.
std::string RightAligned(int64_t value, size_t width);

// A display line: Display is Text with a space on each side, Key the time
// right-aligned to 10 characters.
TLyricsList MakeLyricsLine(std::string text, int32_t time);

// What one pass over the lines of a lyrics file yields.
struct TLrcParse {
  TLyricsLines Lines;                // timed lines in file order, then the end marker
  std::optional<std::string> Maker;  // from the last "[by:" line, when there is one
  int32_t Offset = 0;                // from the last numeric "[offset:" line
  int32_t MaxLineLength = 0;         // longest Display among Lines
};

// Bounds against hostile files: a line may carry many time tags, each giving
// a copy of the line's text.
constexpr size_t kMaxTimedLines = 100000;
constexpr size_t kMaxTimedTextBytes = 32 * 1024 * 1024;

// Reads the timed lines of a lyrics file and adds the end marker one second
// after the track's end (playSeconds is the track length in whole seconds).
TLrcParse ParseLrc(const std::vector<std::string>& lines, int32_t playSeconds);

// Index of the offset line that ParseLrc honours (the last one whose value is
// a whole number) and that value.
struct TLrcOffsetLine {
  size_t Index = 0;
  int32_t Value = 0;
};
std::optional<TLrcOffsetLine> FindOffsetLine(const std::vector<std::string>& lines);

// Orders display lines by their ListKey, byte by byte; equal keys keep their order.
void SortLyricsLines(TLyricsLines& lines);

// The header tags shown by the file-information dialog.
struct TLrcTags {
  std::string Title, Artist, Album, Year, By;
};
TLrcTags ReadLrcTags(const std::vector<std::string>& lines);

// The text of the title line put above the lyrics: artist, title (or the file's
// base name) and maker joined by " - "; empty unless showStyle is 0.
std::string LrcTitleText(int32_t showStyle, std::string_view artist, std::string_view title,
                         std::string_view baseName, std::string_view maker);

// Puts the title line and a blank line at the head of lines, ahead of the sorted
// lyrics; returns the length of the title line's Display.
int32_t InsertTitleLines(TLyricsLines& lines, std::string title);

// The file's bytes with timeOffset added to the offset the lyrics honour: that
// offset tag is replaced and the rest of its line kept; without one, a new
// offset line becomes the third line (or the last, in a shorter file). Every
// line is written back followed by CR LF, in the file's encoding and with its mark.
// Nothing for bytes that are not text (IsLrcText): such a file is left alone.
std::optional<std::string> RewriteLrcOffset(std::string_view bytes, int32_t timeOffset);
