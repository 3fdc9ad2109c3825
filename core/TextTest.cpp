#include "core/Text.h"

#include <gtest/gtest.h>

// "\xB1\x5C" is a GBK character whose trail byte is "\".
TEST(Text, LastBackslashSkipsTrailBytes) {
  EXPECT_EQ(LastBackslash("a\\\xB1\x5C"), 1u);
  EXPECT_EQ(ExtractFilePath("C:\\\xB1\x5C.lrc"), "C:\\");
  EXPECT_EQ(IncludeTrailingBackslash("C:\\\xB1\x5C"), "C:\\\xB1\x5C\\");
}

TEST(Text, FindTextNeverStartsOnATrailByte) {
  EXPECT_EQ(FindText("\xB0\x41", "A"), std::string_view::npos);
  EXPECT_EQ(FindText("\xB0\x41" "A", "A"), 2u);
  EXPECT_EQ(LowerAscii("\xB0\x41Z"), "\xB0\x41z");
}

TEST(Text, ConvertsUtf8AndUtf16ToGbk) {
  EXPECT_EQ(Utf8ToAnsi("\xE6\xAD\x8C"), "\xB8\xE8");  // 歌
  EXPECT_EQ(Utf16ToAnsi(u"\u6B4C"), "\xB8\xE8");
  EXPECT_EQ(AnsiToUtf8("\xB8\xE8"), "\xE6\xAD\x8C");
}
