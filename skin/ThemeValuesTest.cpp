/*
 * Runs tables of texts through the parsers and compares each result with the value, or the
 * refusal, expected for it.
 */
#include "skin/ThemeValues.h"

#include <gtest/gtest.h>

// The limits come in pairs: 2147483647 and -2147483648 are the last decimal values taken,
// 2147483648 and -2147483649 the first refused. In hexadecimal, $FFFFFFFF gives -1 and $100000000
// is refused.
TEST(ThemeValues, WholeNumbersFollowTheSkinIniRule) {
  const struct {
    const char* Text;
    std::optional<int32_t> Value;
  } cases[] = {
      {"0", 0},
      {"42", 42},
      {"   42", 42},
      {"+7", 7},
      {"-7", -7},
      {"$10", 16},
      {"x1f", 31},
      {"X1F", 31},
      {"0x10", 16},
      {"0X10", 16},
      {"$FFFFFFFF", -1},
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"42 ", std::nullopt},  // nothing may follow
      {"4 2", std::nullopt},
      {"-", std::nullopt},
      {"$", std::nullopt},
      {"0x", std::nullopt},
      {"-$10", std::nullopt},
      {"$1G", std::nullopt},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"$100000000", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"\t5", std::nullopt},
      {"1.5", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseWholeNumber(c.Text), c.Value) << '"' << c.Text << '"';
    // IsIntegerText must say yes for exactly the texts that give a number.
    EXPECT_EQ(IsIntegerText(c.Text), c.Value.has_value()) << '"' << c.Text << '"';
  }
}

// The text "1 ,2,3,4" fails because its first part ends in a space, while a space after a comma is
// a leading one for the next part.
TEST(ThemeValues, RectanglesNeedFourWholeNumbers) {
  const struct {
    const char* Text;
    TRect Rect;
  } cases[] = {
      {"0,0,25,18", MakeRect(0, 0, 25, 18)},
      {"1, 2, 3, 4", MakeRect(1, 2, 3, 4)},  // spaces after the commas
      {"1 ,2,3,4", TRect{}},                 // a space before a comma
      {"1,2,3", TRect{}},
      {"1,2,3,4,5", TRect{}},  // the fourth part holds a comma
      {"1,2,a,4", TRect{}},
      {"$10,x10,0x10,-16", MakeRect(16, 16, 16, -16)},
      {"", TRect{}},
      {",,,", TRect{}},
      {"1,2,3,", TRect{}},
  };
  for (const auto& c : cases) {
    // Not zero beforehand, so a refused text passes only if the call cleared the rectangle.
    TRect r = MakeRect(9, 9, 9, 9);
    ParseRectValue(c.Text, r);
    EXPECT_EQ(r, c.Rect) << '"' << c.Text << '"';
  }
}
