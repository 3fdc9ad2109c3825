#pragma once
// Whether a text holds a byte of a small set, eight bytes at a time: the
// quick look that lets the scans over every catalogue record skip the texts
// that need no closer, character by character, reading. Platform-free.

#include <cstdint>
#include <cstring>
#include <string_view>

namespace byte_scan {

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighs = 0x8080808080808080ull;

// Non-zero when some byte of w is zero.
constexpr uint64_t AnyZero(uint64_t w) { return (w - kOnes) & ~w & kHighs; }
// Non-zero when some byte of w, its bits outside mask cleared, equals value.
constexpr uint64_t AnyMasked(uint64_t w, uint8_t mask, uint8_t value) {
  return AnyZero((w & (kOnes * mask)) ^ (kOnes * value));
}
// Non-zero when some byte of w lies strictly between low and high (both at
// most 128).
constexpr uint64_t AnyBetween(uint64_t w, uint8_t low, uint8_t high) {
  const uint64_t seven = w & (kOnes * 127);
  return (kOnes * (127 + high) - seven) & ~w & (seven + kOnes * (127 - low)) & kHighs;
}

// True when word(w) is non-zero for some eight bytes of s, or byte(b) for one
// of the last bytes that do not fill a word.
template <typename WordTest, typename ByteTest>
bool AnyByte(std::string_view s, WordTest word, ByteTest byte) {
  size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    uint64_t w;
    std::memcpy(&w, s.data() + i, 8);
    if (word(w)) return true;
  }
  for (; i < s.size(); ++i)
    if (byte(static_cast<unsigned char>(s[i]))) return true;
  return false;
}

}  // namespace byte_scan
