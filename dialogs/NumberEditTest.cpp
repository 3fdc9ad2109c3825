#include "dialogs/NumberEdit.h"

#include <gtest/gtest.h>

TEST(NumberEdit, DigitFilterPassesDigitsAndBackspaceOnly) {
  for (char c = '0'; c <= '9'; ++c) EXPECT_TRUE(PassesDigitFilter(c)) << c;
  EXPECT_TRUE(PassesDigitFilter('\b'));
  // letters, signs, space, Ctrl+C/V/X/Z, Enter, Tab, a GBK lead byte
  for (char c : {'a', 'Z', '-', '+', ' ', '.', '\x03', '\x16', '\x18', '\x1A', '\r', '\t',
                 '\xB8', '/', ':'})
    EXPECT_FALSE(PassesDigitFilter(c)) << int(c);
}

TEST(NumberEdit, LeavingAnEditReadsItsTextAsANumber) {
  using K = TIntegerEditValue;
  const struct {
    const char* text;
    K::TKind kind;
    int32_t value;
  } cases[] = {
      {"", K::Empty, 0},
      {"0", K::Number, 0},
      {"12", K::Number, 12},
      {"007", K::Number, 7},
      {"2147483647", K::Number, 2147483647},
      {"2147483648", K::Invalid, 0},
      {"9999999999", K::Invalid, 0},
      {"99999999999999999999999", K::Invalid, 0},
      // a signed number, pasted (the key filter lets no sign through)
      {"-5", K::Number, -5},
      {"+5", K::Number, 5},
      {"-0", K::Number, 0},
      {"-2147483648", K::Number, INT32_MIN},
      {"-2147483649", K::Invalid, 0},
      {"-", K::Invalid, 0},
      {"+", K::Invalid, 0},
      {"--5", K::Invalid, 0},
      {"5-", K::Invalid, 0},
      {"- 5", K::Invalid, 0},
      {"$10", K::Invalid, 0},
      {" 5", K::Invalid, 0},
      {"5a", K::Invalid, 0},
  };
  for (const auto& c : cases) {
    const TIntegerEditValue v = ReadIntegerEdit(c.text);
    EXPECT_EQ(v.Kind, c.kind) << c.text;
    if (c.kind == K::Number) {
      EXPECT_EQ(v.Value, c.value) << c.text;
    }
  }
}

TEST(NumberEdit, PortsRunFromOneTo65535) {
  const struct {
    const char* text;
    std::optional<uint16_t> port;
  } cases[] = {{"1", 1},         {"80", 80},          {"8080", 8080},    {"65535", 65535},
               {"00080", 80},    {"0", std::nullopt}, {"65536", std::nullopt},
               {"99999", std::nullopt}, {"000080", std::nullopt}, {"", std::nullopt},
               {"80a", std::nullopt},   {"-1", std::nullopt}, {"+80", std::nullopt},
               {"-0", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(ParsePort(c.text), c.port) << c.text;
}
