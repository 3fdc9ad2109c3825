/*
 * Checks how stored integers map to check boxes and radio buttons, and what a click on a check box
 * stores.
 */
#include "dialogs/SettingFlags.h"

#include <gtest/gtest.h>

TEST(SettingFlags, CheckBoxStateAndClickFollowTheSense) {
  constexpr auto When = TFlagSense::CheckedWhenOne;
  constexpr auto Unless = TFlagSense::CheckedUnlessOne;
  const struct {
    TFlagSense sense;
    int32_t value;
    // Only 1 is special: 2 and -1 read like 0 under either sense.
    bool checked;
  } fill[] = {{When, 1, true},    {When, 0, false},    {When, 2, false},  {When, -1, false},
              {Unless, 1, false}, {Unless, 0, true},   {Unless, 2, true}, {Unless, -1, true}};
  for (const auto& c : fill)
    EXPECT_EQ(CheckedFromFlag(c.value, c.sense), c.checked) << c.value;

  EXPECT_EQ(FlagFromChecked(true, When), 1);
  EXPECT_EQ(FlagFromChecked(false, When), 0);
  EXPECT_EQ(FlagFromChecked(true, Unless), 0);
  EXPECT_EQ(FlagFromChecked(false, Unless), 1);
}

TEST(SettingFlags, AnUnnamedValueSelectsTheLastRadioButton) {
  // Order matters, as the last button's own value is never compared: 0 reaches index 3 by the same
  // fallback as 7 and -1.
  const TRadioChoice style[] = {
      {"rbnLyricsDouble", 1}, {"rbnLyricsSingle", 2}, {"rbnLyricsLevelScroll", 3},
      {"rbnLyricsMultiLine", 0}};
  const struct {
    int32_t value;
    size_t selected;
  } cases[] = {{1, 0}, {2, 1}, {3, 2}, {0, 3}, {7, 3}, {-1, 3}};
  for (const auto& c : cases)
    EXPECT_EQ(SelectedChoice(style, std::size(style), c.value), c.selected) << c.value;
}
