#pragma once
// How the settings dialog shows a setting of the state object in a check box
// or a group of radio buttons, and what a click writes back. Many flags are
// stored inverted (0 means on). Platform-free.
#include <cstddef>
#include <cstdint>

enum class TFlagSense {
  CheckedWhenOne,    // checked when F = 1; a click writes 1 checked, 0 unchecked
  CheckedUnlessOne,  // checked unless F = 1; a click writes 0 checked, 1 unchecked
};

constexpr bool CheckedFromFlag(int32_t value, TFlagSense sense) {
  return sense == TFlagSense::CheckedWhenOne ? value == 1 : value != 1;
}

constexpr int32_t FlagFromChecked(bool checked, TFlagSense sense) {
  return (sense == TFlagSense::CheckedWhenOne) == checked ? 1 : 0;
}

// One radio button of a group: the value that selects it and that its click
// writes. The last button of a group is also selected by any value no other
// button names.
struct TRadioChoice {
  const char* Control;
  int32_t Value;
};

// Index of the button the value selects in a group of count buttons (count > 0).
constexpr size_t SelectedChoice(const TRadioChoice* choices, size_t count, int32_t value) {
  for (size_t i = 0; i + 1 < count; ++i)
    if (choices[i].Value == value) return i;
  return count - 1;
}
