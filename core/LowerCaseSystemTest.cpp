// The portable lower-casing against the system's own, CharLowerBuffA, under
// code page 936.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "core/LowerCase.h"

namespace {

std::string SystemLower(std::string s) {
  DWORD n = CharLowerBuffA(s.data(), static_cast<DWORD>(s.size()));
  return n == s.size() ? s : s.substr(0, n) + "<" + std::to_string(n) + ">";
}

// The system's result, unless it put "?" in place of a character that has no
// small form in the code page; our lower-casing keeps such text unchanged.
std::string ExpectedLower(const std::string& s) {
  std::string system = SystemLower(s);
  if (system.size() != s.size()) return s;
  for (size_t i = 0; i < s.size(); ++i)
    if (system[i] == '?' && s[i] != '?') return s;
  return system;
}

}  // namespace

TEST(LowerCaseSystem, NamedCasesAgreeWithCharLowerBuffA) {
  struct Case {
    const char* name;
    std::string text, lower;
  } cases[] = {
      {"Ascii", "AbZ@[`{", "abz@[`{"},
      {"FullWidthA", "\xA3\xC1", "\xA3\xE1"},            // Ａ to ａ
      {"GreekAlpha", "\xA6\xA1", "\xA6\xC1"},            // Α to α
      {"CyrillicA", "\xA7\xA1", "\xA7\xD1"},             // А to а
      {"TrailByteInTheAsciiRange", "\xB0\x41", "\xB0\x41"},  // one character, not "A"
      {"Mixed", "Q\xA3\xDA\xB0\x5A" "Z", "q\xA3\xFA\xB0\x5A" "z"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SystemLower(c.text), c.lower) << c.name;
    EXPECT_EQ(AnsiLowerCase(c.text), c.lower) << c.name;
  }
}

TEST(LowerCaseSystem, EverySingleByteAgreesWithCharLowerBuffA) {
  for (int c = 0x00; c <= 0xFF; ++c) {
    std::string s(1, static_cast<char>(c));
    EXPECT_EQ(AnsiLowerCase(s), ExpectedLower(s)) << std::hex << c;
  }
}

TEST(LowerCaseSystem, EveryDoubleByteCodeAgreesWithCharLowerBuffA) {
  int lowered = 0, damagedBySystem = 0;
  for (int lead = 0x81; lead <= 0xFE; ++lead)
    for (int trail = 0x00; trail <= 0xFF; ++trail) {
      std::string s{static_cast<char>(lead), static_cast<char>(trail)};
      std::string expected = ExpectedLower(s);
      ASSERT_EQ(AnsiLowerCase(s), expected) << std::hex << lead << " " << trail;
      lowered += expected != s;
      damagedBySystem += expected == s && SystemLower(s) != s;
    }
  // The four runs of capitals: 10 Roman numerals, 26 Latin, 24 Greek, 33 Cyrillic.
  EXPECT_EQ(lowered, 93);
  // Ⅺ and Ⅻ, and a lead byte before each of the 64 bytes that cannot follow it.
  EXPECT_EQ(damagedBySystem, 2 + 126 * 66);
}
