/*
 * Checks RewriteLrcHeaders byte for byte, so that a change in line ends, marks or line order shows
 * up as well as a change in the values. A table of named cases pairs a file's bytes and the typed
 * tags with the bytes expected back, and one test walks it. The remaining tests check properties
 * instead: that the result reads back through ReadLrcTags, that a second save changes nothing, and
 * that bytes which are not text are refused.
 */
#include "core/LrcHeaderRewrite.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Puts a zero byte behind each character, so "a" becomes 61 00. This is right for ASCII input
// alone, and it adds no byte-order mark: the cases that want one put it in front themselves.
std::string Utf16Le(std::string_view ascii) {
  std::string out;
  for (char c : ascii) out += std::string{c, '\0'};
  return out;
}

// One row of the table. A tag left empty in values asks for its line to be removed, not kept, so a
// row must repeat the old value of each header that is to survive. The year comes before the
// editor here, although new lines are written the other way round.
struct THeaderCase {
  const char* name;
  std::string before;
  TLrcTags values;  // title, artist, album, year, editor
  std::string after;
};

// GBK: "\xB8\xE8" 歌, "\xB4\xCA" 词. UTF-8: "\xE6\xAD\x8C" 歌, "\xE8\xAF\x8D" 词.
const THeaderCase kCases[] = {
    {"no headers: new lines on top, title first", "[00:01.00]x\r\n[00:02.00]y\r\n",
     {"T", "A", "", "", ""}, "[ti:T]\r\n[ar:A]\r\n[00:01.00]x\r\n[00:02.00]y\r\n"},
    {"every new line in its order", "[00:01.00]x", {"T", "A", "L", "2001", "B"},
     "[ti:T]\r\n[ar:A]\r\n[al:L]\r\n[by:B]\r\n[year:2001]\r\n[00:01.00]x\r\n"},
    {"an empty title removes its line; the next line is tested on its own",
     "[ti:Old]\r\n[ar:B]\r\n[00:01.00]x\r\n", {"", "B2", "", "", ""},
     "[ar:B2]\r\n[00:01.00]x\r\n"},
    {"a missing artist goes right after the title line",
     "[ti:T]\r\n[al:L]\r\n[00:01.00]x\r\n", {"T", "A", "L", "", ""},
     "[ti:T]\r\n[ar:A]\r\n[al:L]\r\n[00:01.00]x\r\n"},
    {"without a title line the artist line is the anchor",
     "[00:00.50]intro\r\n[ar:A]\r\n[00:01.00]x\r\n", {"", "A", "L", "", ""},
     "[00:00.50]intro\r\n[ar:A]\r\n[al:L]\r\n[00:01.00]x\r\n"},
    {"with only an album line, new lines go after it",
     "[00:00.50]intro\r\n[al:L]\r\n[00:01.00]x\r\n", {"T", "A", "L", "", "B"},
     "[00:00.50]intro\r\n[al:L]\r\n[ti:T]\r\n[ar:A]\r\n[by:B]\r\n[00:01.00]x\r\n"},
    {"the artist line anchors before the album line",
     "[al:L]\r\n[00:00.50]intro\r\n[ar:A]\r\n[00:01.00]x\r\n", {"T", "A", "L", "", ""},
     "[al:L]\r\n[00:00.50]intro\r\n[ar:A]\r\n[ti:T]\r\n[00:01.00]x\r\n"},
    {"the title line anchors before the artist line",
     "[ar:A]\r\n[00:00.50]intro\r\n[ti:T]\r\n[00:01.00]x\r\n", {"T", "A", "", "2001", ""},
     "[ar:A]\r\n[00:00.50]intro\r\n[ti:T]\r\n[year:2001]\r\n[00:01.00]x\r\n"},
    {"year and editor lines anchor nothing",
     "[00:00.50]intro\r\n[year:1]\r\n[by:me]\r\n", {"T", "", "", "1", "me"},
     "[ti:T]\r\n[00:00.50]intro\r\n[year:1]\r\n[by:me]\r\n"},
    {"a removed anchor leaves its place", "[00:00.50]intro\r\n[ti:Old]\r\n[00:01.00]x\r\n",
     {"", "", "L", "", ""}, "[00:00.50]intro\r\n[al:L]\r\n[00:01.00]x\r\n"},
    {"a tag in capitals is found and written in small letters", "[TI:Old]\r\n[Ar:B]\r\n",
     {"New", "B", "", "", ""}, "[ti:New]\r\n[ar:B]\r\n"},
    {"padded values are trimmed; spaces only count as empty", "[ti:a]\r\n[by:me]\r\n",
     {"  T  ", "   ", "", " 1999", "   "}, "[ti:T]\r\n[year:1999]\r\n"},
    {"mixed line ends all become CR LF", "[ti:a]\r[00:01.00]x\n[00:02.00]y\r\n[00:03.00]z",
     {"a", "", "", "", ""}, "[ti:a]\r\n[00:01.00]x\r\n[00:02.00]y\r\n[00:03.00]z\r\n"},
    {"every line holding a tag is rewritten; the last one anchors",
     "[ti:a]\r\n[00:01.00]x\r\n[ti:b]\r\n[00:02.00]y\r\n", {"T", "A", "", "", ""},
     "[ti:T]\r\n[00:01.00]x\r\n[ti:T]\r\n[ar:A]\r\n[00:02.00]y\r\n"},
    {"the tags after a rewrite are tested on the new line", "[ti:a][ar:b]\r\n",
     {"T", "A", "", "", ""}, "[ti:T]\r\n[ar:A]\r\n"},
    {"a tag anywhere in the line is found", "x [al:old] y\r\n", {"", "", "L", "", ""},
     "[al:L]\r\n"},
    {"a trail byte '[' starts no tag", "\x81[ti:a]\r\n", {"T", "", "", "", ""},
     "[ti:T]\r\n\x81[ti:a]\r\n"},
    {"double-byte values are written whole", "[ti:a]\r\n", {"\xB8\xE8", "\xB4\xCA", "", "", ""},
     "[ti:\xB8\xE8]\r\n[ar:\xB4\xCA]\r\n"},
    {"nothing to write leaves the lines", "[00:01.00]x", {}, "[00:01.00]x\r\n"},
    {"an empty file gets only new lines", "", {"T", "", "", "", ""}, "[ti:T]\r\n"},
    {"an empty file stays empty", "", {}, ""},
    {"UTF-8 with its mark: values encoded, other lines kept as stored",
     "\xEF\xBB\xBF[ti:\xE6\xAD\x8C]\n[00:01.00]\xF0\x9F\x8E\xB5\xE8\xAF\x8D",
     {"\xB4\xCA", "\xB8\xE8", "", "", ""},
     "\xEF\xBB\xBF[ti:\xE8\xAF\x8D]\r\n[ar:\xE6\xAD\x8C]\r\n[00:01.00]\xF0\x9F\x8E\xB5\xE8\xAF\x8D"
     "\r\n"},
    {"UTF-16 with its mark", "\xFF\xFE" + Utf16Le("[ti:a]\r\n[00:01.00]x"), {"b", "", "", "", ""},
     "\xFF\xFE" + Utf16Le("[ti:b]\r\n[00:01.00]x\r\n")},
};

}  // namespace

TEST(LrcHeaderRewrite, GivesTheExpectedBytes) {
  // The optional is compared with a plain string, and nullopt equals no string, not even an empty
  // one. The row where an empty file stays empty therefore fails if the file is refused.
  for (const THeaderCase& c : kCases)
    EXPECT_EQ(RewriteLrcHeaders(c.before, c.values), c.after) << c.name;
}

// The stored text has title and editor lines but no artist, album or year, so replacing and
// inserting are both exercised. The spaces typed around "Song" are gone on reading back because
// the values are trimmed before they are written.
TEST(LrcHeaderRewrite, WrittenTagsReadBackAsTyped) {
  const TLrcTags typed{" Song ", "Singer", "Album", "2004", "Me"};
  const std::string saved = RewriteLrcHeaders("[ti:x]\r\n[00:01.00]a\r\n[by:y]", typed).value();
  TLrcTags read = ReadLrcTags(ReadLrcFile(saved).Lines);
  EXPECT_EQ(read.Title, "Song");
  EXPECT_EQ(read.Artist, "Singer");
  EXPECT_EQ(read.Album, "Album");
  EXPECT_EQ(read.Year, "2004");
  EXPECT_EQ(read.By, "Me");
}

TEST(LrcHeaderRewrite, SavingTwiceChangesNothingMore) {
  // The first save rewrites the artist line and puts title, album, editor and year behind it. The
  // second finds all five tags, so it inserts nothing and writes the same lines again.
  const TLrcTags typed{"T", "A", "L", "2001", "B"};
  const std::string once = RewriteLrcHeaders("[00:01.00]x\n[ar:old]", typed).value();
  EXPECT_EQ(RewriteLrcHeaders(once, typed), once);
}

TEST(LrcHeaderRewrite, LeavesBytesThatAreNotTextAlone) {
  // The marked-less UTF-16 text counts as ANSI, where its zero high bytes give it away. The other
  // string needs its explicit length of 13, or it would end at the first NUL and pass for text.
  const TLrcTags typed{"New", "", "", "", ""};
  // UTF-16 without its mark, and an 8-bit file with NUL bytes.
  for (const std::string& bytes :
       {Utf16Le("[ti:Old]\r\n[ar:A]\r\n[00:01.00]x\r\n"), std::string("[ti:Old]\r\n\0\0x", 13)})
    EXPECT_EQ(RewriteLrcHeaders(bytes, typed), std::nullopt);
}
