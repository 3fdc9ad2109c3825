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

TEST(Text, TellsTrailBytesByTheLeadBytesBeforeThem) {
  // Each text with, for every place, whether a trail byte stands there.
  struct TCase {
    const char* Text;
    const char* Trails;  // 't' for a trail byte
  };
  const TCase cases[] = {
      {"a\xB0\x41" "A", "..t."},         // a trail byte in the ASCII range
      {"\xB0\xA1\xB0\xA1", ".t.t"},      // trail bytes that could also lead
      {"\xB0\xB0\xB0\x41", ".t.t"},
      {"\x41\xB0\xB0\xB0\x41", "..t.t"},
      {"a\x81", ".."},                 // a lead byte at the end stands alone
      {"\x80\xB0\x41", "..t"},          // 0x80 leads nothing
  };
  for (const TCase& c : cases) {
    const std::string_view text(c.Text);
    for (size_t i = 0; i < text.size(); ++i)
      EXPECT_EQ(IsTrailByteAt(text, i), c.Trails[i] == 't') << c.Trails << " at " << i;
    EXPECT_FALSE(IsTrailByteAt(text, text.size()));
  }
}

TEST(Text, ConvertsUtf8AndUtf16ToGbk) {
  EXPECT_EQ(Utf8ToAnsi("\xE6\xAD\x8C"), "\xB8\xE8");  // 歌
  EXPECT_EQ(Utf16ToAnsi(u"\u6B4C"), "\xB8\xE8");
  EXPECT_EQ(AnsiToUtf8("\xB8\xE8"), "\xE6\xAD\x8C");
}
