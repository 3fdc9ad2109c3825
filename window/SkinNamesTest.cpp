/*
 * Runs SkinListCaption over a table of names: built-in names match only as a whole, so
 * "winamp2default2" stays as it is, and blank input gives no caption.
 */
#include "window/SkinNames.h"

#include <gtest/gtest.h>

TEST(SkinNames, AreTrimmedAndTheBuiltInOnesSpelledOut) {
  const struct {
    const char* name;
    std::optional<std::string> caption;
  } cases[] = {
      {"Blue", "Blue"},
      {"  Blue Sky \t", "Blue Sky"},
      {"WINAMP5DEFAULT", "Winamp5 Default"},
      {" winamp2default ", "Winamp2 Default"},
      {"winamp2default2", "winamp2default2"},
      {"蓝色", "蓝色"},
      {"   ", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(SkinListCaption(c.name), c.caption) << c.name;
}
