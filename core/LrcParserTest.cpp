/*
 * Runs the LRC functions over literal byte strings and small line vectors, with no disk access.
 * Most tests go through Load, which chains ReadLrcFile, ParseLrc and SortLyricsLines in that
 * order, so expected values are sorted and include the end marker. The rewrite tests compare bytes
 * and also read the result back, so that an offset written where the parser would not honour it
 * fails too. The tests share constants only and can run in any order.
 */
#include "core/LrcParser.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// GBK: "\xB8\xE8" 歌, "\xB4\xCA" 词. UTF-8: "\xE6\xAD\x8C" 歌, "\xE8\xAF\x8D" 词.
constexpr std::string_view kGbkLyric = "\xB8\xE8\xB4\xCA";
constexpr std::string_view kUtf8Lyric = "\xE6\xAD\x8C\xE8\xAF\x8D";

std::string Bytes(std::string_view s) { return std::string(s); }

// A literal with embedded NULs, whole.
template <size_t N>
std::string Raw(const char (&s)[N]) {
  // N counts the literal's closing NUL, so N - 1 drops that one and keeps those inside. Building
  // from the pointer alone would stop at the first NUL.
  return std::string(s, N - 1);
}

// The display lines of a file, sorted as the lyrics model leaves them.
TLyricsLines Load(std::string_view bytes, int32_t playSeconds = 100) {
  // With the default length the end marker falls at (100 + 1) * 1000 = 101000 ms, the last value
  // in many expectations below.
  TLrcParse parse = ParseLrc(ReadLrcFile(bytes).Lines, playSeconds);
  SortLyricsLines(parse.Lines);
  return parse.Lines;
}

std::vector<int32_t> TimesOf(const TLyricsLines& lines) {
  std::vector<int32_t> times;
  for (const TLyricsList& l : lines) times.push_back(l.Time);
  return times;
}

// One bracket content and its time without offset; nullopt means that the tag is not a time, which
// differs from a time of 0.
struct TTagCase {
  std::string_view tag;
  std::optional<int32_t> ms;
};

// The positions decide. "01:02.345" gives 62 s plus 34 hundredths = 62340, the third digit being
// dropped, while the lone digit in "01:02.5" counts for nothing. "12" is twelve minutes, 720000. A
// dot may stand for the first colon and a colon for the dot, but "1:5" fails because its separator
// is not the third character.
const TTagCase kTags[] = {
    {"00:12.34", 12340},
    {"01:02", 62000},
    {"01:02.5", 62000},
    {"01:02.345", 62340},
    {"1:02.50", std::nullopt},
    {"12", 720000},
    {"1", 60000},
    {"01:5", 65000},
    {"01.5", 65000},
    {"01x5", std::nullopt},
    {"015", std::nullopt},
    {"1:5", std::nullopt},
    {"01.02", 62000},
    {"01:02:50", 62500},
    {"01:02.xy", 62000},
    {"ti:Song", std::nullopt},
    {"by:me", std::nullopt},
    {"offset:500", std::nullopt},
    {"", std::nullopt},
};

}  // namespace

TEST(LrcParser, TimeTagsAreReadByPosition) {
  for (const TTagCase& c : kTags) EXPECT_EQ(LrcTagTime(c.tag, 0), c.ms) << c.tag;
}

TEST(LrcParser, OffsetMovesTimesAndFloorsThemAtZero) {
  // The offset is subtracted: 1000 - 500 = 500, and a negative one delays the line.
  EXPECT_EQ(LrcTagTime("00:01.00", 500), 500);
  EXPECT_EQ(LrcTagTime("00:01.00", -500), 1500);
  EXPECT_EQ(LrcTagTime("00:00.20", 500), 0);
  // 6039990 ms minus the smallest int32_t does not fit 32 bits, so the result must stop at the
  // largest value instead of wrapping to a negative one. The smallest value is written as a
  // difference because 2147483648 is no int literal.
  EXPECT_EQ(LrcTagTime("99:99.99", -2147483647 - 1), 2147483647);
}

TEST(LrcParser, ALineWithSeveralTagsGivesOneDisplayLinePerTag) {
  // Both copies end in the same "   0", so only the time part orders them. The padding matters
  // because keys compare byte by byte: without it "101000" would sort ahead of "12340".
  TLyricsLines lines = Load("[00:12.34][00:45.67]Hello");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].Text, "Hello");
  EXPECT_EQ(lines[0].Display, " Hello ");
  EXPECT_EQ(lines[0].Time, 12340);
  EXPECT_EQ(lines[0].Key, "     12340");
  EXPECT_EQ(lines[0].ListKey, "     12340   0");
  EXPECT_EQ(lines[1].Text, "Hello");
  EXPECT_EQ(lines[1].ListKey, "     45670   0");
  EXPECT_EQ(lines[2].ListKey, "    101000");  // the end marker
}

TEST(LrcParser, EqualTimesKeepFileOrderAndTheEndMarkerComesFirst) {
  // A length of 4 s puts the end marker at 5000 ms, level with two lyrics. Its key has no suffix
  // and is therefore a prefix of theirs, which sorts first. "b" stands before "a" in the file to
  // show that the text plays no part in the order.
  TLyricsLines lines = Load("[00:05.00]b\n[00:05.00]a\n[00:01.00]c", 4);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].Text, "c");
  EXPECT_EQ(lines[1].Text, "  ");  // end marker at 5,000 ms, bare key
  EXPECT_EQ(lines[1].Display, "    ");
  EXPECT_EQ(lines[2].Text, "b");
  EXPECT_EQ(lines[3].Text, "a");
}

TEST(LrcParser, TextIsWhatFollowsTheLastBracketGroupRead) {
  // The scan goes on past "a " and reads "[b]" as a group. That is no time, so it adds no display
  // line, but the text now starts behind it and "a " is lost.
  TLyricsLines lines = Load("[00:01.00]a [b] c");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].Time, 1000);
  EXPECT_EQ(lines[0].Text, " c");
}

// "\x81\x5B" and "\x81\x5D" are GBK characters whose trail bytes are "[" and "]".
TEST(LrcParser, BracketsInsideDoubleByteCharactersAreNoGroups) {
  // A scan by single bytes would take 0x5B for an opening bracket, find the group "[x]" and leave
  // only "y" as text.
  TLyricsLines lines = Load("[00:01.00]\x81\x5Bx]y");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].Text, "\x81\x5Bx]y");
  EXPECT_EQ(ReadLrcTags({"[ti:\x81\x5D]"}).Title, "\x81\x5D");
}

// Times come out sorted: in the first case 200 - 500 is floored to 0 and precedes 1000 - 500 =
// 500. The end marker stays at 101000 whatever the offset. "$10" is 16, hence 984.
TEST(LrcParser, OffsetLinesShiftEveryLine) {
  struct {
    std::string_view file;
    std::vector<int32_t> times;
  } cases[] = {
      {"[offset:500]\n[00:01.00]a\n[00:00.20]b", {0, 500, 101000}},
      {"[offset:-500]\n[00:01.00]a", {1500, 101000}},
      {"[offset:300]\n[offset:abc]\n[00:01.00]a", {700, 101000}},  // non-numeric ignored
      {"[OFFSET:$10]\n[00:01.00]a", {984, 101000}},                // hexadecimal, any case
      {"[offset: 100]\n[00:01.00]a", {900, 101000}},               // leading space
      {"[offset:100 ]\n[00:01.00]a", {1000, 101000}},              // trailing space: no number
      {"[ti:x][offset:100]\n[00:01.00]a", {1000, 101000}},         // value read from position 9
  };
  for (const auto& c : cases) EXPECT_EQ(TimesOf(Load(c.file)), c.times) << c.file;
}

// CR LF counts as one line end, but LF CR as two: "a\n\r" gives "a" and an empty line, and the
// final CR opens no third.
TEST(LrcParser, SplitLinesAcceptsEveryLineEnd) {
  struct {
    std::string_view text;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\rb\rc", {"a", "b", "c"}},
      {"a\nb\nc\n", {"a", "b", "c"}},
      {"a\r\nb\r\nc\r\n", {"a", "b", "c"}},
      {"a\r\n\rb\n\nc", {"a", "", "b", "", "c"}},
      {"a\n\r", {"a", ""}},
      {"no final newline", {"no final newline"}},
      {"\n", {""}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitLines(c.text), c.lines) << c.text;
}

TEST(LrcParser, AFileWithoutTimedLinesHasOnlyTheEndMarker) {
  // Empty brackets and a group that is no time yield no lyric line. The marker is at (200 + 1) *
  // 1000; with a length of -1 the same sum gives 0.
  for (std::string_view file : {"", "[ti:Song]\r\n[ar:Singer]\r\n", "plain text\n[]x\n[a]b"}) {
    TLyricsLines lines = Load(file, 200);
    ASSERT_EQ(lines.size(), 1u) << file;
    EXPECT_EQ(lines[0].Time, 201000);
    EXPECT_EQ(lines[0].ListKey, "    201000");
  }
  EXPECT_EQ(Load("", -1)[0].Time, 0);  // length not reported
}

TEST(LrcParser, MaxLineLengthIsTheLongestDisplay) {
  // "abcdef" and its two spaces make 8. With no lyrics the marker itself counts: two spaces of
  // text plus one on each side make 4.
  TLrcParse parse = ParseLrc({"[00:01.00]ab", "[00:02.00]abcdef"}, 10);
  EXPECT_EQ(parse.MaxLineLength, 8);
  EXPECT_EQ(ParseLrc({}, 10).MaxLineLength, 4);
}

TEST(LrcParser, MakerComesFromTheLastByLine) {
  EXPECT_EQ(ParseLrc({"[by:First]", "[by:Second]"}, 0).Maker, "Second");
  EXPECT_EQ(ParseLrc({"[by:]"}, 0).Maker, std::nullopt);  // five characters only
  EXPECT_EQ(ParseLrc({"[ti:x]"}, 0).Maker, std::nullopt);
  // The last character is dropped as the closing bracket, whatever it is. Here it takes two bytes,
  // and removing just one would leave half a character. The result is an empty maker, not a
  // missing one.
  EXPECT_EQ(ParseLrc({"[BY:\xB8\xE8"}, 0).Maker, "");  // a double-byte last character goes whole
}

TEST(LrcParser, ByteOrderMarksAreDecodedToAnsi) {
  std::string utf8 = "\xEF\xBB\xBF[ti:" + Bytes(kUtf8Lyric) + "]\r\n[00:01.00]" + Bytes(kUtf8Lyric);
  TLrcFile file = ReadLrcFile(utf8);
  EXPECT_EQ(file.Encoding, TLrcEncoding::Utf8);
  EXPECT_EQ(ReadLrcTags(file.Lines).Title, kGbkLyric);  // the mark does not hide line one
  TLyricsLines lines = Load(utf8);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].Text, kGbkLyric);

  // [ti:歌] in UTF-16, little- and big-endian
  std::string le = Raw("\xFF\xFE[\0t\0i\0:\0\x4C\x6B]\0\r\0\n\0");
  // The same character is stored as 6B 4C here and as 4C 6B above. The little-endian text also
  // ends in CR LF, which has to be recognised as two-byte units so that no stray NUL stays in the
  // line.
  std::string be = Raw("\xFE\xFF\0[\0t\0i\0:\x6B\x4C\0]");
  EXPECT_EQ(ReadLrcFile(le).Encoding, TLrcEncoding::Utf16Le);
  EXPECT_EQ(ReadLrcFile(le).Lines, std::vector<std::string>{"[ti:\xB8\xE8]"});
  EXPECT_EQ(ReadLrcFile(be).Lines, std::vector<std::string>{"[ti:\xB8\xE8]"});
  EXPECT_EQ(ReadLrcFile("[ti:\xB8\xE8]").Encoding, TLrcEncoding::Ansi);
}

TEST(LrcParser, HeaderTagsAreCutAtTheFirstClosingBracket) {
  TLrcTags tags =
      ReadLrcTags({"[ti:Song]", "[AR:Singer", "[al:x]", "[al:Album]", "[year:2004]", "[by:Maker]"});
  EXPECT_EQ(tags.Title, "Song");
  EXPECT_EQ(tags.Artist, "Singer");  // no "]": the rest of the line
  EXPECT_EQ(tags.Album, "Album");    // a later line overrides
  EXPECT_EQ(tags.Year, "2004");
  EXPECT_EQ(tags.By, "Maker");
  // A header tag counts only at the start of its line; behind a time tag it is not found.
  EXPECT_EQ(ReadLrcTags({"[00:01.00][ti:Song]"}).Title, "");
}

TEST(LrcParser, TitleTextJoinsArtistTitleAndMaker) {
  // The base name stands in only for an empty title, and empty parts leave no " - " behind.
  EXPECT_EQ(LrcTitleText(0, "A", "", "f", "m"), "A - f - m");
  EXPECT_EQ(LrcTitleText(0, "A", "T", "f", ""), "A - T");
  EXPECT_EQ(LrcTitleText(0, "", "", "f", ""), "f");
  EXPECT_EQ(LrcTitleText(0, "", "", "", "m"), "m");
  EXPECT_EQ(LrcTitleText(1, "A", "T", "f", "m"), "");
}

TEST(LrcParser, TitleLinesGoAheadOfTheSortedLines) {
  TLyricsLines lines = Load("[00:01.00]x");
  // Five characters and two spaces give 7. The lines go in after the sort and are placed by
  // position.
  EXPECT_EQ(InsertTitleLines(lines, "A - T"), 7);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].Text, "A - T");
  EXPECT_EQ(lines[0].Display, " A - T ");
  EXPECT_EQ(lines[0].ListKey, "         0");
  EXPECT_EQ(lines[1].Display, "    ");
  EXPECT_EQ(lines[1].Key, "         0");
  EXPECT_EQ(lines[2].Text, "x");

  TLyricsLines untitled;
  // An empty title still gets its line, whose Display is just the two surrounding spaces.
  InsertTitleLines(untitled, "");
  EXPECT_EQ(untitled[0].Display, "  ");
}

namespace {

// The file texts are std::string because the UTF-16 rows contain NUL bytes, at which a plain C
// string would end.
struct TOffsetCase {
  const char* name;
  std::string before;
  int32_t shift;
  std::string after;
  int32_t offsetAfter;  // what a reload honours
};

// Correct for ASCII only, where the high byte is 0. The braces make a string of the two
// characters; parentheses would mean c copies of NUL.
std::string Utf16Le(std::string_view ascii) {
  std::string out;
  for (char c : ascii) out += std::string{c, '\0'};
  return out;
}

// The shift is added to the stored value, 200 - 500 = -300, and written in decimal even if the old
// one was hexadecimal: 16 + 4 = 20. The UTF-8 row holds a character that GBK lacks, so it passes
// only if untouched lines are written from their stored bytes and not from the ANSI copy.
const TOffsetCase kOffsetCases[] = {
    {"offset line changed", "[ti:a]\r\n[offset:200]\r\n[00:01.00]x", -500,
     "[ti:a]\r\n[Offset:-300]\r\n[00:01.00]x\r\n", -300},
    {"third line inserted", "[ti:a]\n[ar:b]\n[00:01.00]x\n", -500,
     "[ti:a]\r\n[ar:b]\r\n[Offset:-500]\r\n[00:01.00]x\r\n", -500},
    {"empty file", "", 250, "[Offset:250]\r\n", 250},
    {"one line", "[00:01.00]x", 250, "[00:01.00]x\r\n[Offset:250]\r\n", 250},
    {"two lines", "[ti:a]\r[ar:b]", 250, "[ti:a]\r\n[ar:b]\r\n[Offset:250]\r\n", 250},
    {"two offset lines: the honoured one changes", "[offset:100]\r\n[00:01.00]x\r\n[offset:300]",
     200, "[offset:100]\r\n[00:01.00]x\r\n[Offset:500]\r\n", 500},
    {"other tags on the line survive", "[OFFSET:100][00:02.00]y", 50, "[Offset:150][00:02.00]y\r\n",
     150},
    {"non-numeric offset left alone", "[ti:a]\r\n[offset:abc]\r\n[00:01.00]x", 500,
     "[ti:a]\r\n[offset:abc]\r\n[Offset:500]\r\n[00:01.00]x\r\n", 500},
    {"hexadecimal offset", "[offset:$10]", 4, "[Offset:20]\r\n", 20},
    {"sum clamped", "[offset:2147483000]", 1000, "[Offset:2147483647]\r\n", 2147483647},
    {"utf-8 mark and text kept",
     "\xEF\xBB\xBF[ti:\xE6\xAD\x8C]\n[00:01.00]\xF0\x9F\x8E\xB5\xE8\xAF\x8D", -10,
     "\xEF\xBB\xBF[ti:\xE6\xAD\x8C]\r\n[00:01.00]\xF0\x9F\x8E\xB5\xE8\xAF\x8D\r\n[Offset:-10]\r\n",
     -10},
    {"utf-16 mark and encoding kept", "\xFF\xFE" + Utf16Le("[offset:5]\x01\r\n[00:01.00]x"), 5,
     "\xFF\xFE" + Utf16Le("[Offset:10]\x01\r\n[00:01.00]x\r\n"), 10},
};

}  // namespace

TEST(LrcParser, RewriteOffsetGivesTheExpectedBytes) {
  for (const TOffsetCase& c : kOffsetCases) {
    // value() throws if the rewrite refuses the bytes, which fails the test.
    std::string after = RewriteLrcOffset(c.before, c.shift).value();
    EXPECT_EQ(after, c.after) << c.name;
    EXPECT_EQ(ParseLrc(ReadLrcFile(after).Lines, 0).Offset, c.offsetAfter) << c.name;
  }
}

TEST(LrcParser, RewrittenShiftMovesTheReloadedLines) {
  std::string file = "[offset:100]\r\n[00:02.00]x\r\n[offset:300]\r\n";
  // The last offset counts: 2000 - 300 = 1700, then 2000 - 500 = 1500. Had the shift gone to the
  // first tag, the time would stay at 1700.
  EXPECT_EQ(TimesOf(Load(file)), (std::vector<int32_t>{1700, 101000}));
  EXPECT_EQ(TimesOf(Load(RewriteLrcOffset(file, 200).value())),
            (std::vector<int32_t>{1500, 101000}));
}

TEST(LrcParser, OnlyTextIsRewritten) {
  // IsLrcText and the rewrite must agree on every row. Literals with NULs are given their length,
  // since they would otherwise be cut short and test something else.
  const struct {
    const char* Name;
    std::string Bytes;
    bool Text;
  } cases[] = {
      {"8-bit text", "[ti:Old]\r\n[00:01.00]x", true},
      {"the empty file", "", true},
      {"UTF-16 with its mark", "\xFF\xFE" + Utf16Le("[ti:Old]\r\n"), true},
      {"UTF-16 big-endian with its mark", std::string("\xFE\xFF\0[\0t", 6), true},
      {"UTF-16 without a mark", Utf16Le("[ti:Old]\r\n[00:01.00]x\r\n"), false},
      {"8-bit text with a NUL byte", std::string("[ti:Old]\r\n\0\x01\x02", 13), false},
      {"UTF-8 with its mark and a NUL byte", std::string("\xEF\xBB\xBF[ti:\0]", 9), false},
      {"UTF-16 with its mark and half a unit", "\xFF\xFE" + Utf16Le("[ti:") + "[", false},
      {"UTF-16 with its mark and a NUL unit", "\xFF\xFE" + Utf16Le("[ti:") + std::string(2, '\0'),
       false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsLrcText(c.Bytes), c.Text) << c.Name;
    EXPECT_EQ(RewriteLrcOffset(c.Bytes, 100).has_value(), c.Text) << c.Name;
  }
}
