/*
 * Checks byte for byte, through one table of texts, that lower-casing changes only capitals of the
 * code page and gives the same bytes by copy and in place.
 */
#include "core/LowerCase.h"

#include <gtest/gtest.h>

namespace {

struct TLowerCase {
  const char* name;
  std::string text, lower;
};

// The lead byte decides what a trail byte means: 0xC1 belongs to a capital after 0xA3 or 0xA7, but
// must stay as it is after 0xA4, which has no capitals.
const TLowerCase kCases[] = {
    {"AsciiCapitals", "Live AT 9!", "live at 9!"},
    {"FullWidthLatin", "\xA3\xC1\xA3\xDA\xA3\xE1", "\xA3\xE1\xA3\xFA\xA3\xE1"},  // ＡＺａ
    {"Greek", "\xA6\xA1\xA6\xB8", "\xA6\xC1\xA6\xD8"},                           // ΑΩ
    {"Cyrillic", "\xA7\xA1\xA7\xA7\xA7\xC1", "\xA7\xD1\xA7\xD7\xA7\xF1"},        // АЁЯ
    {"RomanNumerals", "\xA2\xF1\xA2\xFA", "\xA2\xA1\xA2\xAA"},                   // ⅠⅩ
    {"TrailByteInTheAsciiRange", "\xB0\x41Z", "\xB0\x41z"},  // a character, then Z
    {"CapitalTrailAfterAnotherLead", "\xA4\xC1\xA5\xA1", "\xA4\xC1\xA5\xA1"},  // kana stay
    {"NumeralsWithoutSmallFormStay", "\xA2\xFB\xA2\xFC", "\xA2\xFB\xA2\xFC"},  // ⅪⅫ
    {"LoneLeadByteAtTheEndStays", "A\xA3", "a\xA3"},
    {"LeadByteBeforeAnInvalidTrailKeepsBoth", "\xA3 A", "\xA3 a"},  // one character "\xA3 "
    {"EmptyText", "", ""},
};

}  // namespace

TEST(LowerCase, LowersTheCapitalsOfTheCodePageAndNothingElse) {
  for (const TLowerCase& c : kCases) {
    EXPECT_EQ(AnsiLowerCase(c.text), c.lower) << c.name;
    std::string inPlace = c.text;
    AnsiLowerCaseInPlace(inPlace);
    EXPECT_EQ(inPlace, c.lower) << c.name;
  }
}
