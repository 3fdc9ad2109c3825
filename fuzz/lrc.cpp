// Lyrics files: any bytes load without a crash, the display lines come out in
// time order with the end marker among them, an offset rewrite is honoured by
// the next load, and saved header tags read back as written.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "core/LrcHeaderRewrite.h"
#include "core/LrcParser.h"

namespace {


// Takes four bytes off the front in the machine's byte order. Shorter input gives 0 and is not
// consumed, so those bytes still reach the lyrics parser.
int32_t ReadInt32(std::string_view& data) {
  int32_t v = 0;
  if (data.size() < sizeof v) return 0;
  std::memcpy(&v, data.data(), sizeof v);
  data.remove_prefix(sizeof v);
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  std::string_view data(reinterpret_cast<const char*>(bytes), size);
  const int32_t shift = ReadInt32(data);
  const int32_t playSeconds = ReadInt32(data) % 100000;

  TLrcFile file = ReadLrcFile(data);
  Check(file.Lines.size() == file.RawLines.size());
  TLrcParse parse = ParseLrc(file.Lines, playSeconds);
  size_t markers = 0;
  for (const TLyricsList& line : parse.Lines) {
    Check(line.Time >= 0 || line.ListKey == line.Key);
    Check(line.Display == " " + line.Text + " ");
    Check(static_cast<int32_t>(line.Display.size()) <= parse.MaxLineLength);
    if (line.ListKey == line.Key && line.Text == "  ") ++markers;
  }
  Check(markers == 1);
  SortLyricsLines(parse.Lines);
  for (size_t i = 1; i < parse.Lines.size(); ++i)
    Check(!(parse.Lines[i].ListKey < parse.Lines[i - 1].ListKey));
  ReadLrcTags(file.Lines);

  const TLrcTags values{"T", "A", "L", "2001", "B"};
  if (!IsLrcText(data)) {
    // A file that is not text is never rewritten.
    Check(!RewriteLrcOffset(data, shift) && !RewriteLrcHeaders(data, values));
    return 0;
  }
  std::string rewritten = RewriteLrcOffset(data, shift).value();
  TLrcFile again = ReadLrcFile(rewritten);
  Check(again.Encoding == file.Encoding);
  int64_t expected = shift;
  if (std::optional<TLrcOffsetLine> old = FindOffsetLine(file.Lines)) expected += old->Value;
  if (expected > std::numeric_limits<int32_t>::max())
    expected = std::numeric_limits<int32_t>::max();
  if (expected < std::numeric_limits<int32_t>::min())
    expected = std::numeric_limits<int32_t>::min();
  Check(ParseLrc(again.Lines, 0).Offset == expected);

  std::string saved = RewriteLrcHeaders(data, values).value();
  Check(ReadLrcFile(saved).Encoding == file.Encoding);
  TLrcTags read = ReadLrcTags(ReadLrcFile(saved).Lines);
  Check(read.Title == "T" && read.Artist == "A" && read.Album == "L" && read.Year == "2001" &&
        read.By == "B");
  Check(RewriteLrcHeaders(saved, values) == saved);
  return 0;
}
