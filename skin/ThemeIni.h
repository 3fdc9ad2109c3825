#pragma once
// A theme from the values of a skin.ini: every element of the table read by
// its section and key. Numbers are clamped to SkinNumberLimit either way
// before any drawing arithmetic sees them: no skin bitmap or window comes
// near 65 535 pixels, and sums of a few such numbers stay far inside 32 bits.
// Platform-free: the caller reads the file.

#include <cstdint>
#include <functional>
#include <string>

#include "skin/ThemeDef.h"

constexpr int32_t SkinNumberLimit = 65535;

// Clamped to -SkinNumberLimit..SkinNumberLimit.
int32_t ClampSkinNumber(int32_t value);

// Read(section, key) gives the text of one value ("" when missing).
using TSkinIniRead = std::function<std::string(const char* section, const char* key)>;
TVyThemeDef ThemeFromIni(const TSkinIniRead& Read);
