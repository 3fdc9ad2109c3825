#pragma once
// ASF object GUIDs as they lie in the file: the first three groups of the
// text form little-endian, the last two as written. Platform-free.

#include <array>
#include <cstdint>

using TAsfGuid = std::array<uint8_t, 16>;

// From the text form "75B22630-668E-11CF-A6D9-00AA0062CE6C".
constexpr TAsfGuid AsfGuid(const char (&text)[37]) {
  auto hex = [](char c) -> uint8_t {
    return static_cast<uint8_t>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
  };
  // Where each of the sixteen bytes stands in the text.
  constexpr int at[16] = {6, 4, 2, 0, 11, 9, 16, 14, 19, 21, 24, 26, 28, 30, 32, 34};
  TAsfGuid g{};
  for (int i = 0; i < 16; ++i)
    g[i] = static_cast<uint8_t>(hex(text[at[i]]) << 4 | hex(text[at[i] + 1]));
  return g;
}
