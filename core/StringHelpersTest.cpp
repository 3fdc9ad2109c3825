/*
 * Checks the text helpers against fixed inputs, through tables of cases where there are many rules
 * and through direct comparisons elsewhere. Each table loop labels a failed check with the row's
 * name or text, and because EXPECT macros do not stop a test, the remaining rows still run. Many
 * inputs put an ASCII letter, space or NUL right after a lead byte, where a scan going byte by
 * byte would give a different result. The tests share no state and can run in any order.
 */
#include "core/StringHelpers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

// GBK characters used below, chosen for their trail bytes:
//   "\xB0\x41"  trail byte "A"        "\xB0\x61"  trail byte "a"
//   "\xB1\x5C"  trail byte "\"        "\xB8\xE8"  歌, trail byte above 0x80
// A lead byte followed by 0x00 or 0x20 is what a NUL-padded or space-padded
// field cut in the middle of a character leaves behind.

namespace {

struct ReplaceCase {
  const char* name;
  std::string s, find, replace;
  // Has no effect in a row whose replace is empty, since removal compares exactly either way.
  bool caseSensitive;
  std::string expected;
};

}  // namespace

TEST(ReplaceAll, FollowsTheTableOfCases) {
  // A literal such as "\xB0\x41" "A" is split because a hexadecimal escape takes in every
  // hexadecimal digit that follows it. In the folding row, B0 41 is passed as a pair and keeps its
  // 41, so it does not equal B0 61; the match comes at index 2. In the row counting pairs, 80 80
  // passes first, then 80 with "=", so the "=" stays.
  const ReplaceCase cases[] = {
      {"removes every equals sign", "a=b=c", "=", "", false, "abc"},
      {"never overlaps matches", "aaa", "aa", "", false, "a"},
      {"leaves a letter that is a trail byte", "\xB0\x41", "A", "", true, "\xB0\x41"},
      {"finds the letter after a trail byte", "\xB0\x41" "A", "A", "", true, "\xB0\x41"},
      {"leaves a backslash that is a trail byte", "\xB1\x5C\\", "\\", "/", true, "\xB1\x5C/"},
      {"removal is exact in case", "SONG.LRC.lrc", ".lrc", "", false, "SONG.LRC"},
      {"replacing ignores ASCII case", "A-b-A", "a", "x", false, "x-b-x"},
      {"replacing keeps case when asked", "A-b-a", "a", "x", true, "A-b-x"},
      {"folding spares trail bytes", "\xB0\x41\xB0\x61", "\xB0\x61", "x", false, "\xB0\x41x"},
      {"does not rescan the inserted text", "ab", "a", "aa", true, "aab"},
      {"removes spaces and equals signs", "a = b", " ", "", false, "a=b"},
      {"finds a double-byte text", "x\xB8\xE8y\xB8\xE8", "\xB8\xE8", "", true, "xy"},
      {"keeps a cut last lead byte", "ab\xB0", "b", "", true, "a\xB0"},
      {"an empty find changes nothing", "abc", "", "x", true, "abc"},
      {"an empty text stays empty", "", "=", "", false, ""},
      // Song keys: a byte of 0x80 or above passes with the byte after it, also
      // 0x80 (the euro sign) and 0xFF, which lead no character of the code page.
      {"keeps a space after 0x80", "a\x80 b c", " ", "", false, "a\x80 bc"},
      {"keeps an equals sign after 0x80", "a\x80=b=c", "=", "", false, "a\x80=bc"},
      {"keeps a space after 0xFF", "a\xFF b c", " ", "", false, "a\xFF bc"},
      {"keeps an equals sign after 0xFF", "a\xFF=b=c", "=", "", false, "a\xFF=bc"},
      {"removes a space before 0x80", "a \x80", " ", "", false, "a\x80"},
      {"takes the byte after 0xFF along, a lead byte too", "\xFF\x81=", "=", "", false,
       "\xFF\x81"},
      {"counts pairs from the start", "\x80\x80\x80=", "=", "", false, "\x80\x80\x80="},
      {"keeps a last byte of 0xFF", "a=\xFF", "=", "", false, "a\xFF"},
  };
  for (const ReplaceCase& c : cases)
    EXPECT_EQ(ReplaceAll(c.s, c.find, c.replace, c.caseSensitive), c.expected) << c.name;
}

TEST(TrimSpaces, RemovesOnlySpacesAtBothEnds) {
  EXPECT_EQ(TrimSpaces("  a b  "), "a b");
  // The tabs are the outermost bytes, so both trims stop at once and the inner space survives too.
  EXPECT_EQ(TrimSpaces("\ta \t"), "\ta \t");
  // With nothing but spaces the end comes out as 0, and the left trim then sees an empty text.
  EXPECT_EQ(TrimSpaces("   "), "");
  EXPECT_EQ(TrimSpaces(""), "");
  EXPECT_EQ(TrimSpaces(" \xB8\xE8 "), "\xB8\xE8");
  // The space is the second byte of the cut character, not a space of its own.
  EXPECT_EQ(TrimSpaces("a\xB0 "), "a\xB0 ");
}

TEST(CutAtNul, StopsAtTheFirstNul) {
  using namespace std::string_literals;
  EXPECT_EQ(CutAtNul("abc"), "abc");
  // The s suffix keeps the bytes behind the NUL; a plain literal would already end there and the
  // cut would go untested.
  EXPECT_EQ(CutAtNul("ab\0cd"s), "ab");
  EXPECT_EQ(CutAtNul("\0"s), "");
  // No character of the code page has a NUL for its second byte.
  EXPECT_EQ(CutAtNul("\xB0\0x\0y"s), "\xB0");
  EXPECT_EQ(CutAtNul("\xB8\xE8\0\0"s), "\xB8\xE8");
  EXPECT_EQ(CutAtNul(""), "");
}

TEST(TrimEx, TrimsTheEndsTheFlagsName) {
  EXPECT_EQ(TrimEx("\tab\t", TrimLeft), "ab\t");
  EXPECT_EQ(TrimEx("\tab\t", TrimRight), "\tab");
  EXPECT_EQ(TrimEx("\tab\t", TrimBoth), "ab");
  // Without flags the range stays 0 to the full size, so nothing is removed.
  EXPECT_EQ(TrimEx("\tab\t", 0), "\tab\t");
  // The explicit length is needed because the text begins with a NUL. All five bytes are at or
  // below 0x20.
  EXPECT_EQ(TrimEx(std::string("\0\r\n \x01", 5), TrimBoth), "");
  EXPECT_EQ(TrimEx(" \xB8\xE8\r\n", TrimBoth), "\xB8\xE8");
  EXPECT_EQ(TrimEx("x\xB0 ", TrimBoth), "x\xB0 ");
  // The lead byte takes the first NUL as its second byte, so the end lies at 3 and only the last
  // NUL is trimmed.
  EXPECT_EQ(TrimEx(std::string("x\xB0\0\0", 4), TrimBoth), std::string("x\xB0\0", 3));
  EXPECT_EQ(TrimEx("", TrimBoth), "");
}

TEST(ParseInt32, AcceptsTheIntegerSyntaxOnly) {
  struct Case {
    const char* text;
    // Empty for rejected text, which keeps a refusal distinct from a parsed 0.
    std::optional<int32_t> value;
  };
  // The decimal limit depends on the sign: 2147483648 is accepted only after "-". It is tested
  // after every digit, so the twenty-digit row is refused long before the 64-bit sum could
  // overflow. Hexadecimal rows are bounded by digit count instead, which is why nine digits fail.
  const Case cases[] = {
      {"0", 0},
      {"123", 123},
      {"  42", 42},
      {"+7", 7},
      {"-7", -7},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"$ff", 255},
      {"$1F", 31},
      {"0x1f", 31},
      {"0X1F", 31},
      {"x1f", 31},
      {"X1F", 31},
      {"$FFFFFFFF", -1},
      {"$80000000", INT32_MIN},
      {"$123456789", std::nullopt},
      {"$", std::nullopt},
      {"0x", std::nullopt},
      {"-$1", std::nullopt},
      {"$-1", std::nullopt},
      {"12 ", std::nullopt},
      {"1.5", std::nullopt},
      {"1e3", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"-", std::nullopt},
      {"+", std::nullopt},
      {"\t1", std::nullopt},
      {"\xB0\x31", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseInt32(c.text), c.value) << '"' << c.text << '"';
    // IsNumeric must agree with ParseInt32 on every row, rejected ones included.
    EXPECT_EQ(IsNumeric(c.text), c.value.has_value()) << '"' << c.text << '"';
  }
}

TEST(IsHex, TakesOneSignAndHexadecimalDigits) {
  struct Case {
    const char* text;
    bool hex;
  };
  // Unlike ParseInt32, IsHex takes a sign but no prefix or leading space, and sets no limit on
  // length, so fifteen digits pass.
  const Case cases[] = {
      {"0", true},      {"deadBEEF", true},  {"-ff", true},    {"+10", true},
      {"123456789abcdef", true},             {"", false},      {"-", false},
      {"+", false},     {"0x10", false},     {"--1", false},   {"1g", false},
      {" 1", false},    {"1 ", false},       {"\xB0\x41", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsHex(c.text), c.hex) << '"' << c.text << '"';
}

TEST(ParseColor, ReadsHexadecimalAndComponentColours) {
  // Differs from every colour the valid rows produce, so a fallback cannot pass for a parsed
  // value.
  const uint32_t def = 0x00123456;
  struct Case {
    const char* text;
    uint32_t colour;
  };
  // Components keep their low byte: 300 gives 44 and -1 gives 255. Red is lowest, so "1, 2, 3"
  // becomes 0x00030201. A leading "$" claims the whole text as digits, so "$10,0,$FF" fails at its
  // comma, while "0x10,0,$FF" is split into components. A space may precede a number but not
  // follow it, hence the default for "1 ,2,3".
  const Case cases[] = {
      {"255,255,255", 0x00FFFFFF},
      {"1, 2, 3", 0x00030201},
      {"300,0,0", 44},
      {"-1,0,0", 0xFF},
      {"0x10,0,$FF", 0x00FF0010},
      {"$10,0,$FF", def},
      {" \t0,0,255\r\n", 0x00FF0000},
      {"255,255", def},
      {"255", def},
      {"1 ,2,3", def},
      {"1,2,3,4", def},
      {"1,,3", def},
      {"#0000FF", 0x000000FF},
      {"$00D800", 0x0000D800},
      {"#ffffffff", 0xFFFFFFFF},
      {"#", def},
      {"$", def},
      {"#123456789", def},
      {"#-1", def},
      {"#+1", def},
      {"#12 34", def},
      {"", def},
      {"  \t ", def},
      {"red", def},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseColor(c.text, def), c.colour) << '"' << c.text << '"';
}

// A lone "x" prefix is refused here although ParseInt32 reads "x1f" as 31; " X1F" shows that the
// check looks past leading spaces.
TEST(ParseIniInteger, ReadsDecimalOrPrefixedHexadecimalElseTheDefault) {
  struct Case {
    const char* text;
    int32_t value;
  };
  // 2147483648 does not fit and gives the default; $FFFFFFFF is the 32-bit
  // pattern, -1 (a colour field keeps it as $FFFFFFFF).
  const Case cases[] = {
      {"12", 12},           {" -3", -3},         {"$1F", 31},          {"0x1f", 31},
      {"1e3", 99},          {"", 99},            {"2147483648", 99},   {"$FFFFFFFF", -1},
      {"-2147483648", INT32_MIN},                {"x1f", 99},          {" X1F", 99},
      {"16777215", 16777215},                    {"abc", 99},          {"$", 99},
  };
  // No row parses to 99, so that result always means the default was used.
  for (const Case& c : cases)
    EXPECT_EQ(ParseIniInteger(c.text, 99), c.value) << '"' << c.text << '"';
}
