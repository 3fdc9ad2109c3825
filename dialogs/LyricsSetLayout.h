#pragma once
// The settings dialog's layout: one row per control, each page's controls
// inside its group box, in tab order.
#include <cstddef>

#include "forms/DialogControl.h"

extern const TDlgItem SettingLayout[];
extern const size_t SettingLayoutCount;
