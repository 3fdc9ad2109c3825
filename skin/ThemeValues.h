#pragma once
// The value forms of skin.ini: whole numbers and rectangles. Platform-free.

#include <cstdint>
#include <optional>
#include <string_view>

#include "skin/Geometry.h"

// A whole number: optional leading spaces, then an optional sign and decimal
// digits, or hexadecimal digits after "$", "x" or "0x" (either case); nothing
// after the digits; within 32 bits (hexadecimal up to FFFFFFFF, taken as signed).
std::optional<int32_t> ParseWholeNumber(std::string_view text);
bool IsIntegerText(std::string_view text);

// "Left,Top,Right,Bottom": the text up to each of the first three commas, and
// the rest, must each be a whole number; otherwise (0, 0, 0, 0).
void ParseRectValue(std::string_view text, TRect& rect);
