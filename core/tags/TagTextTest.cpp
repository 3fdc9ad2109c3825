#include "core/tags/TagText.h"

#include <gtest/gtest.h>

// "\xB8\xE8" is GBK for 歌.
TEST(TagText, DropHalfCharRemovesALeadByteCutOffFromItsTrailByte) {
  EXPECT_EQ(DropHalfChar("ab\xB8\xE8\xB8"), "ab\xB8\xE8");
  EXPECT_EQ(DropHalfChar("ab\xB8\xE8"), "ab\xB8\xE8");
  EXPECT_EQ(DropHalfChar("\xB8"), "");
  EXPECT_EQ(DropHalfChar(""), "");
}

TEST(TagText, WithoutPaddingDropsBlanksAndCutCharactersAtTheEnd) {
  using namespace std::string_literals;
  struct {
    std::string Text, Kept;
  } cases[] = {
      {"ab\0\0"s, "ab"},
      {"ab\xB8\0\0"s, "ab"},
      {"ab \xB8 \xB8\0"s, "ab"},
      {"ab\xB8\xE8\xB8\r\n"s, "ab\xB8\xE8"},
      {"ab\xB8\xE8 \0"s, "ab\xB8\xE8"},
      {"a\xB8 b\0c \0"s, "a\xB8 b\0c"s},  // what stands before the text stays
      {" \t\xB8", ""},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WithoutPadding(c.Text), c.Kept) << testing::PrintToString(c.Text);
}

TEST(TagText, Utf16UnitsStopAtTheFirstZeroUnitInEitherByteOrder) {
  EXPECT_EQ(Utf16Units(std::string("A\0B\0\0\0C\0", 8), false), u"AB");
  EXPECT_EQ(Utf16Units(std::string("\0A\0B", 4), true), u"AB");
  // A zero byte inside a unit does not end the text: U+FF00 little-endian.
  EXPECT_EQ(Utf16Units(std::string("\0\xFF" "A\0", 4), false), u"\uFF00A");
}

TEST(TagText, Utf16UnitsDropAnOddByteAndAnUnpairedHighSurrogate) {
  EXPECT_EQ(Utf16Units(std::string("A\0B", 3), false), u"A");
  // "A" then the high half of U+1F600, cut off from its low half.
  EXPECT_EQ(Utf16Units(std::string("A\0\x3D\xD8", 4), false), u"A");
}

TEST(TagText, Utf8PrefixDropsTheBomTheNulTailAndACutSequence) {
  EXPECT_EQ(Utf8Prefix("\xEF\xBB\xBF" "ab"), "ab");
  EXPECT_EQ(Utf8Prefix(std::string("ab\0cd", 5)), "ab");
  EXPECT_EQ(Utf8Prefix("a\xE6\xAD\x8C\xE6\xAD"), "a\xE6\xAD\x8C");  // 歌 and two bytes of 歌
  EXPECT_EQ(Utf8Prefix("a\xC3"), "a");
  EXPECT_EQ(Utf8Prefix("a\xC3\xA9"), "a\xC3\xA9");
}
