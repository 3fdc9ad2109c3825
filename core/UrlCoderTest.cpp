/*
 * Checks the encoder with a table of texts, from plain letters to double-byte characters and bytes
 * at the ends of the range.
 */
#include "core/UrlCoder.h"

#include <gtest/gtest.h>

TEST(UrlCoder, EncodesEveryByteButDigitsAndLetters) {
  struct Case {
    // A std::string, so that the last row can begin with a NUL.
    std::string text;
    const char* encoded;
  } cases[] = {
      {"\xB8\xE8\xCA\xD6\xBC\xD7", "%B8%E8%CA%D6%BC%D7"},  // 歌手甲
      {"\xD6\xDC", "%D6%DC"},
      {"A&B C", "A%26B+C"},
      {"a b", "a+b"},
      {"-", "%2D"},
      {"", ""},
      {"09AZaz", "09AZaz"},
      {"._~*'()/?=#%+", "%2E%5F%7E%2A%27%28%29%2F%3F%3D%23%25%2B"},
      {std::string("\0\x7F\xFF", 3), "%00%7F%FF"},
  };
  TUrlCoder coder;
  for (const Case& c : cases) EXPECT_EQ(coder.Encode(c.text), c.encoded) << c.text;
}
