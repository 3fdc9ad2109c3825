/*
 * Turns the bytes of a lyrics file into timed display lines and header values, and writes a
 * changed time offset back into such bytes. ReadLrcFile takes off the byte-order mark and keeps
 * each line twice at the same index: as stored, and decoded to the ANSI code page. Searching and
 * parsing use the decoded lines, while RewriteLrcOffset edits the stored ones and JoinLrcLines
 * puts mark and line ends back. ParseLrc gives its lines in file order with sort keys filled in,
 * and SortLyricsLines orders them by those keys. Nothing is remembered between calls.
 */
#include "core/LrcParser.h"

#include <algorithm>
#include <limits>

#include "core/StringHelpers.h"
#include "core/Text.h"

namespace {

constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int32_t kInt32Min = std::numeric_limits<int32_t>::min();

// Sums are made in 64 bits and brought back here, so an extreme offset or track length stops at
// the end of the range instead of wrapping round.
int32_t ClampToInt32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, kInt32Min, kInt32Max));
}

// Text up to, not including, the first "]" of s that is a character of its own.
size_t FirstClose(std::string_view s) { return FindText(s, "]"); }

// Drops the last character, a double-byte one as a whole.
std::string_view WithoutLastChar(std::string_view s) {
  // An empty text must leave here, since size() - 1 would wrap round.
  if (s.empty()) return s;
  size_t last = s.size() - 1;
  if (IsTrailByteAt(s, last)) --last;
  return s.substr(0, last);
}

// Skips the first n characters.
std::string_view WithoutFirstChars(std::string_view s, size_t n) {
  size_t i = 0;
  for (; n > 0 && i < s.size(); --n) i += CharLength(s, i);
  return s.substr(i);
}

// The value of an "[offset:" line: characters from position 9 up to the
// line's first "]", read from the line's start wherever the tag stands.
std::optional<int32_t> OffsetValue(std::string_view line) {
  // "[offset:" is 8 characters long, so a value needs the bracket beyond index 8. In
  // "[offset:-250]" it stands at 12, and the 4 characters from index 8 give -250. "[offset:]" has
  // it at 8 and gives nothing.
  size_t close = FirstClose(line);
  if (close == std::string_view::npos || close <= 8) return std::nullopt;
  return ParseInt32(line.substr(8, close - 8));
}

// --- encodings ---------------------------------------------------------------

struct TEncodingForm {
  TLrcEncoding Encoding;
  std::string_view Mark;
};

// No mark is the beginning of another, so the order of the rows does not matter. ANSI has no row:
// it is what remains when no mark fits, and MarkOf gives an empty mark for it.
constexpr TEncodingForm kMarks[] = {
    {TLrcEncoding::Utf8, "\xEF\xBB\xBF"},
    {TLrcEncoding::Utf16Le, "\xFF\xFE"},
    {TLrcEncoding::Utf16Be, "\xFE\xFF"},
};

std::string_view MarkOf(TLrcEncoding encoding) {
  for (const TEncodingForm& form : kMarks)
    if (form.Encoding == encoding) return form.Mark;
  return {};
}

bool IsUtf16(TLrcEncoding e) { return e == TLrcEncoding::Utf16Le || e == TLrcEncoding::Utf16Be; }

// The encoding told by the mark, and the bytes after it.
TLrcEncoding TakeMark(std::string_view& bytes) {
  // The view belongs to the caller and is shortened in place, so whatever the caller reads
  // afterwards starts behind the mark.
  for (const TEncodingForm& form : kMarks) {
    if (bytes.starts_with(form.Mark)) {
      bytes.remove_prefix(form.Mark.size());
      return form.Encoding;
    }
  }
  return TLrcEncoding::Ansi;
}

char16_t UnitAt(std::string_view bytes, size_t i, TLrcEncoding e) {
  // i is a byte index, and i + 1 must still lie inside bytes. Going through unsigned char keeps a
  // byte of 0x80 or more from being sign-extended into the other half of the unit.
  auto lo = static_cast<unsigned char>(bytes[e == TLrcEncoding::Utf16Le ? i : i + 1]);
  auto hi = static_cast<unsigned char>(bytes[e == TLrcEncoding::Utf16Le ? i + 1 : i]);
  return static_cast<char16_t>(lo | hi << 8);
}

// Splits the body of a UTF-16 file at CR, LF or CR LF units; a dangling odd
// byte at the end is no character and is dropped.
std::vector<std::string> SplitUtf16Lines(std::string_view body, TLrcEncoding e) {
  std::vector<std::string> lines;
  // With an even end and steps of 2, each unit read below end has both its bytes.
  size_t end = body.size() & ~size_t{1};
  size_t start = 0;
  size_t i = 0;
  while (i < end) {
    char16_t u = UnitAt(body, i, e);
    if (u != u'\r' && u != u'\n') {
      i += 2;
      continue;
    }
    lines.emplace_back(body.substr(start, i - start));
    i += 2;
    // CR LF ends one line, not two; a CR or LF on its own ends a line as well.
    if (u == u'\r' && i < end && UnitAt(body, i, e) == u'\n') i += 2;
    start = i;
  }
  // A last line without a line end still counts, but a line end at the very end of the body opens
  // no further empty line.
  if (start < end) lines.emplace_back(body.substr(start, end - start));
  return lines;
}

std::string RawToAnsi(std::string_view raw, TLrcEncoding e) {
  switch (e) {
    case TLrcEncoding::Ansi:
      return std::string(raw);
    case TLrcEncoding::Utf8:
      return Utf8ToAnsi(raw);
    case TLrcEncoding::Utf16Le:
    case TLrcEncoding::Utf16Be: {
      // The units are built as numbers, so the conversion that follows does not depend on the
      // file's byte order.
      std::u16string units(raw.size() / 2, u'\0');
      for (size_t k = 0; k < units.size(); ++k) units[k] = UnitAt(raw, 2 * k, e);
      return Utf16ToAnsi(units);
    }
  }
  return std::string(raw);
}

// UTF-16 units as the file stores them, in its byte order.
std::string Utf16Bytes(std::u16string_view units, TLrcEncoding e) {
  std::string out;
  out.reserve(units.size() * 2);
  for (char16_t u : units) {
    const char lo = static_cast<char>(u & 0xFF), hi = static_cast<char>(u >> 8);
    out += e == TLrcEncoding::Utf16Le ? lo : hi;
    out += e == TLrcEncoding::Utf16Le ? hi : lo;
  }
  return out;
}

// ASCII text in the file's encoding.
std::string EncodeAscii(std::string_view ascii, TLrcEncoding e) {
  // ASCII has the same bytes in ANSI and UTF-8. For UTF-16 each char is widened to one unit, which
  // holds for values below 0x80 only; CR LF becomes 0D 00 0A 00 in little-endian order.
  if (!IsUtf16(e)) return std::string(ascii);
  return Utf16Bytes(std::u16string(ascii.begin(), ascii.end()), e);
}

// Byte index just behind the first "]" character of a stored line.
size_t RawAfterFirstClose(std::string_view raw, TLrcEncoding e) {
  // In code page 936 the byte of "]" (0x5D) can also be the second half of a double-byte
  // character, so the search has to step by characters. A line without the bracket gives its full
  // size, which leaves the caller an empty tail.
  if (e == TLrcEncoding::Ansi) {
    size_t p = FirstClose(raw);
    return p == std::string_view::npos ? raw.size() : p + 1;
  }
  if (e == TLrcEncoding::Utf8) {
    // Bytes below 0x80 never occur inside a UTF-8 sequence.
    size_t p = raw.find(']');
    return p == std::string_view::npos ? raw.size() : p + 1;
  }
  // Whole units are compared, since a lone 0x5D byte may be half of some other character.
  for (size_t i = 0; i + 1 < raw.size(); i += 2)
    if (UnitAt(raw, i, e) == u']') return i + 2;
  return raw.size();
}

}  // namespace

// Looking at single bytes is enough here: CR and LF are below the range of trail bytes in code
// page 936 and never occur inside a UTF-8 sequence. "a\r\rb\n" gives "a", "" and "b".
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c != '\r' && c != '\n') {
      ++i;
      continue;
    }
    lines.emplace_back(text.substr(start, i - start));
    ++i;
    if (c == '\r' && i < text.size() && text[i] == '\n') ++i;
    start = i;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

// A NUL character means the bytes are not text, and so does half a unit at the end of UTF-16. An
// empty file, or one with nothing but a mark, passes. The view is a copy, so taking the mark off
// does not affect the caller.
bool IsLrcText(std::string_view bytes) {
  const TLrcEncoding e = TakeMark(bytes);
  if (!IsUtf16(e)) return bytes.find('\0') == std::string_view::npos;
  if (bytes.size() % 2 != 0) return false;
  for (size_t i = 0; i < bytes.size(); i += 2)
    if (UnitAt(bytes, i, e) == 0) return false;
  return true;
}

TLrcFile ReadLrcFile(std::string_view bytes) {
  TLrcFile file;
  file.Encoding = TakeMark(bytes);
  file.RawLines =
      IsUtf16(file.Encoding) ? SplitUtf16Lines(bytes, file.Encoding) : SplitLines(bytes);
  // Each line is decoded on its own, so Lines and RawLines always pair up.
  file.Lines.reserve(file.RawLines.size());
  for (const std::string& raw : file.RawLines) file.Lines.push_back(RawToAnsi(raw, file.Encoding));
  return file;
}

// Adds no mark and no line end; JoinLrcLines supplies both, once for the whole file.
std::string EncodeLrcText(std::string_view ansi, TLrcEncoding encoding) {
  switch (encoding) {
    case TLrcEncoding::Ansi:
      return std::string(ansi);
    case TLrcEncoding::Utf8:
      return AnsiToUtf8(ansi);
    case TLrcEncoding::Utf16Le:
    case TLrcEncoding::Utf16Be:
      break;
  }
  return Utf16Bytes(AnsiToUtf16(ansi), encoding);
}

std::string JoinLrcLines(const std::vector<std::string>& rawLines, TLrcEncoding encoding) {
  // The line end has to be in the file's encoding too: two single bytes would shift every
  // following UTF-16 unit by half. The last line gets one as well, and an empty list gives just
  // the mark.
  const std::string lineEnd = EncodeAscii("\r\n", encoding);
  std::string out(MarkOf(encoding));
  for (const std::string& stored : rawLines) {
    out += stored;
    out += lineEnd;
  }
  return out;
}

// Gives milliseconds. "01:23.45" with an offset of 500 is 60000 + 23000 - 500 + 450 = 82950, so a
// positive offset shows a line earlier. One or two characters are minutes alone, and "01:5" is
// 65000. The separator is checked only in the four-character form.
std::optional<int32_t> LrcTagTime(std::string_view tag, int32_t offset) {
  const size_t length = tag.size();
  if (length == 0 || length == 3) return std::nullopt;
  std::string_view minutesText = tag.substr(0, 2);
  std::string_view secondsText = "0";
  if (length >= 5) {
    secondsText = tag.substr(3, 2);
  } else if (length == 4) {
    char sep = tag[2];
    if (sep != '.' && sep != ':' && sep != '-') return std::nullopt;
    secondsText = tag.substr(3, 1);
  }
  std::optional<int32_t> minutes = ParseInt32(minutesText);
  std::optional<int32_t> seconds = ParseInt32(secondsText);
  if (!minutes || !seconds) return std::nullopt;
  int64_t time = int64_t{*minutes} * 60000 + int64_t{*seconds} * 1000 - offset;
  // Hundredths need both digits: "01:23.4" stays at 83000, and of "01:23.456" the 45 is used.
  if (length >= 8) {
    if (std::optional<int32_t> hundredths = ParseInt32(tag.substr(6, 2)))
      time += int64_t{*hundredths} * 10;
  }
  // Negative times become 0 only after the hundredths are added. "00:00.50" with an offset of 200
  // is -200 + 500 = 300; cutting off earlier would give 500.
  return ClampToInt32(std::max<int64_t>(time, 0));
}

// Padding with spaces, which sort below digits, makes text order agree with number order for
// values that are not negative: "  500" comes before " 1000". A number wider than width is kept
// whole.
std::string RightAligned(int64_t value, size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), ' ');
  return digits;
}

TLyricsList MakeLyricsLine(std::string text, int32_t time) {
  TLyricsList line;
  // Display has to be built before text is moved away on the next line. ListKey stays unset here,
  // because the callers build it differently.
  line.Display = " " + text + " ";
  line.Text = std::move(text);
  line.Time = time;
  line.Key = RightAligned(time, 10);
  return line;
}

// The last line with a readable value wins, and a later one whose value cannot be read does not
// cancel it. The index fits RawLines as well as Lines.
std::optional<TLrcOffsetLine> FindOffsetLine(const std::vector<std::string>& lines) {
  std::optional<TLrcOffsetLine> found;
  for (size_t n = 0; n < lines.size(); ++n) {
    if (!ContainsText(LowerAscii(lines[n]), "[offset:")) continue;
    if (std::optional<int32_t> value = OffsetValue(lines[n])) found = TLrcOffsetLine{n, *value};
  }
  return found;
}

TLrcParse ParseLrc(const std::vector<std::string>& lines, int32_t playSeconds) {
  TLrcParse result;

  // Header pass: a later line overrides an earlier one.
  for (const std::string& line : lines) {
    // "[by:Me]" loses its first 4 characters and its last one, leaving "Me". The size test passes
    // over a bare "[by:]". This pass comes before the time tags because an offset line counts for
    // the whole file, even when it stands at the end.
    if (line.size() > 5 && ContainsText(LowerAscii(line), "[by:"))
      result.Maker = std::string(WithoutLastChar(WithoutFirstChars(line, 4)));
  }
  if (std::optional<TLrcOffsetLine> offsetLine = FindOffsetLine(lines))
    result.Offset = offsetLine->Value;

  // Line pass: every time tag of a line gives one display line with the text
  // that follows the last bracket group read.
  size_t textBytes = 0;
  std::vector<int32_t> times;
  for (size_t n = 0; n < lines.size(); ++n) {
    std::string_view rest = lines[n];
    if (!ContainsText(rest, "[")) continue;
    times.clear();
    // "[00:01.00][00:05.00]la" gives the times 1000 and 5000 and leaves "la", which is then shown
    // at both.
    do {
      size_t open = FindText(rest, "[");
      size_t close = FirstClose(rest);
      std::string_view tag;
      if (close != std::string_view::npos && open != std::string_view::npos && open < close)
        tag = rest.substr(open + 1, close - open - 1);
      if (close != std::string_view::npos) rest.remove_prefix(close + 1);
      // An empty tag also stands for a missing "]" or one ahead of the "[". Stopping here ends the
      // loop in the case where nothing was removed from rest; otherwise each round shortens it.
      if (tag.empty()) break;
      if (std::optional<int32_t> time = LrcTagTime(tag, result.Offset)) times.push_back(*time);
    } while (ContainsText(rest, "["));

    for (int32_t time : times) {
      // One long text behind many tags is copied once per tag, hence a limit on the total bytes as
      // well as on the lines. textBytes never exceeds its limit, so the subtraction cannot wrap.
      // The break leaves this line only, and a shorter one further down may still fit.
      if (result.Lines.size() >= kMaxTimedLines || rest.size() > kMaxTimedTextBytes - textBytes)
        break;
      textBytes += rest.size();
      TLyricsList line = MakeLyricsLine(std::string(rest), time);
      // Lines with equal times are ordered by their place in the file, with the index lined up
      // through 9999.
      line.ListKey = line.Key + RightAligned(static_cast<int64_t>(n), 4);
      result.MaxLineLength =
          std::max(result.MaxLineLength, static_cast<int32_t>(line.Display.size()));
      result.Lines.push_back(std::move(line));
    }
  }

  // End marker one second after the end of the track.
  TLyricsList end = MakeLyricsLine("  ", ClampToInt32((int64_t{playSeconds} + 1) * 1000));
  // Without a line index this key is the beginning of any key with the same time, so the marker
  // sorts ahead of lyrics at exactly that moment. It is added regardless of the limits above, so
  // the result is never empty.
  end.ListKey = end.Key;
  result.MaxLineLength = std::max(result.MaxLineLength, static_cast<int32_t>(end.Display.size()));
  result.Lines.push_back(std::move(end));
  return result;
}

void SortLyricsLines(TLyricsLines& lines) {
  // Equal keys do occur: InsertTitleLines gives the title and the blank line the same one, and a
  // stable sort keeps the title first.
  std::stable_sort(lines.begin(), lines.end(), [](const TLyricsList& a, const TLyricsList& b) {
    return a.ListKey < b.ListKey;  // char_traits<char> compares as unsigned bytes
  });
}

TLrcTags ReadLrcTags(const std::vector<std::string>& lines) {
  TLrcTags tags;
  struct TTagField {
    std::string_view Tag;
    std::string TLrcTags::*Field;
  };
  static constexpr TTagField kFields[] = {
      {"[ti:", &TLrcTags::Title},  {"[ar:", &TLrcTags::Artist}, {"[al:", &TLrcTags::Album},
      {"[year:", &TLrcTags::Year}, {"[by:", &TLrcTags::By},
  };
  for (const std::string& line : lines) {
    std::string lower = LowerAscii(line);
    size_t close = FirstClose(line);
    for (const TTagField& f : kFields) {
      // The tag is looked up in the lower-cased copy but the value is cut from the original line,
      // which relies on both having the same byte positions.
      size_t at = FindText(lower, f.Tag);
      if (at == std::string::npos) continue;
      size_t from = at + f.Tag.size();
      std::string_view value;
      // Without a "]" the value runs to the end of the line. If the line's first "]" stands ahead
      // of the value, the value is empty, and it still replaces what an earlier line gave.
      if (close == std::string_view::npos)
        value = std::string_view(line).substr(from);
      else if (close > from)
        value = std::string_view(line).substr(from, close - from);
      tags.*f.Field = std::string(value);
    }
  }
  return tags;
}

std::string LrcTitleText(int32_t showStyle, std::string_view artist, std::string_view title,
                         std::string_view baseName, std::string_view maker) {
  if (showStyle != 0) return {};
  std::string text(artist);
  // The file's base name stands in for a missing title. Artist "A", title "T" and maker "M" give
  // "A - T - M"; empty parts bring no separator.
  std::string_view part = title.empty() ? baseName : title;
  text = text.empty() ? std::string(part) : text + " - " + std::string(part);
  if (!maker.empty()) text = text.empty() ? std::string(maker) : text + " - " + std::string(maker);
  return text;
}

int32_t InsertTitleLines(TLyricsLines& lines, std::string title) {
  TLyricsList blank = MakeLyricsLine("  ", 0);
  blank.ListKey = blank.Key;
  TLyricsList head = MakeLyricsLine(std::move(title), 0);
  head.ListKey = head.Key;
  // Measured before head is moved into the list. It counts bytes including the two padding spaces,
  // so "A - B" gives 7.
  int32_t longest = static_cast<int32_t>(head.Display.size());
  // Both go to the front, so the blank line is inserted first to end up below the title.
  lines.insert(lines.begin(), std::move(blank));
  lines.insert(lines.begin(), std::move(head));
  return longest;
}

// timeOffset is added to the offset already stored: 500 in the file and -200 here write
// "[Offset:300]". Saving the same change twice therefore applies it twice.
std::optional<std::string> RewriteLrcOffset(std::string_view bytes, int32_t timeOffset) {
  if (!IsLrcText(bytes)) return std::nullopt;
  TLrcFile file = ReadLrcFile(bytes);
  const TLrcEncoding e = file.Encoding;
  std::vector<std::string>& raw = file.RawLines;

  if (std::optional<TLrcOffsetLine> line = FindOffsetLine(file.Lines)) {
    int32_t shifted = ClampToInt32(int64_t{line->Value} + timeOffset);
    std::string& stored = raw[line->Index];
    // The tail is copied out before stored is overwritten, so text behind the tag survives in its
    // original bytes.
    std::string tail = stored.substr(RawAfterFirstClose(stored, e));
    stored = EncodeAscii("[Offset:" + std::to_string(shifted) + "]", e) + tail;
  } else {
    std::string tag = EncodeAscii("[Offset:" + std::to_string(timeOffset) + "]", e);
    // A new tag becomes the third line, or the last one in a file of fewer than two lines.
    raw.insert(raw.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(2, raw.size())),
               std::move(tag));
  }

  return JoinLrcLines(raw, e);
}
