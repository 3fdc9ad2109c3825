#pragma once
// Whether a text holds a byte of a small set, eight bytes at a time: the
// quick look that lets the scans over every catalogue record skip the texts
// that need no closer, character by character, reading. Platform-free.

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace byte_scan {

// Words are read in the machine's order: byte k of a text is byte k of a word,
// and a catalogue's little-endian numbers read as they are stored.
static_assert(std::endian::native == std::endian::little);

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

inline uint64_t Load64(const char* p) {
  uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}
inline uint64_t Load32(const char* p) {
  uint32_t w;
  std::memcpy(&w, p, 4);
  return w;
}

// True when word(w) is non-zero for some eight bytes of s: word answers for
// each byte of w alone, and never for a zero byte. Bytes are looked at in
// words that may overlap, or repeat some bytes, or are filled up with zeros,
// so that a text of up to 24 bytes costs three tests at most and no branch on
// its bytes or its length.
template <typename WordTest>
bool AnyByte(std::string_view s, WordTest word) {
  const char* p = s.data();
  const size_t n = s.size();
  if (n >= 8) {
    if (n > 24) {
      for (size_t i = 0; i + 8 < n; i += 8)
        if (word(Load64(p + i))) return true;
      return word(Load64(p + n - 8)) != 0;  // the last eight, some perhaps looked at already
    }
    // The first, the middle and the last eight cover up to 24.
    return (word(Load64(p)) | word(Load64(p + (n - 8) / 2)) | word(Load64(p + n - 8))) != 0;
  }
  if (n >= 4) return word(Load32(p) | Load32(p + n - 4) << 32) != 0;
  if (n == 0) return false;
  auto byte = [p](size_t i) { return uint64_t{static_cast<unsigned char>(p[i])}; };
  return word(byte(0) | byte(n / 2) << 8 | byte(n - 1) << 16) != 0;
}

// The first place at or after from where needle, not empty, occurs in text;
// npos when it does not. Eight places are looked at together: those where
// both the needle's first and its last byte stand (a look that may also name
// a few places where they do not), each then compared whole.
inline size_t Find(std::string_view text, std::string_view needle, size_t from) {
  const size_t m = needle.size(), n = text.size();
  if (m == 0 || m > n || from > n - m) return std::string_view::npos;
  const char* p = text.data();
  const uint64_t first = kOnes * static_cast<unsigned char>(needle.front());
  const uint64_t last = kOnes * static_cast<unsigned char>(needle.back());
  size_t i = from;
  for (; i + 8 <= n - m + 1; i += 8) {
    uint64_t places = AnyZero(Load64(p + i) ^ first) & AnyZero(Load64(p + i + m - 1) ^ last);
    for (; places != 0; places &= places - 1) {
      const size_t at = i + static_cast<size_t>(std::countr_zero(places)) / 8;
      if (std::memcmp(p + at, needle.data(), m) == 0) return at;
    }
  }
  for (; i + m <= n; ++i)  // the last few places, one by one
    if (p[i] == needle.front() && std::memcmp(p + i, needle.data(), m) == 0) return i;
  return std::string_view::npos;
}

// Whether ranges of a text hold a byte that word finds, for ranges asked for
// in ascending order, as a walk over records laid out one after the other
// asks: the text is read once, eight bytes at a time, from one byte found to
// the next, so that each range costs a comparison or two. A range that starts
// before one asked for earlier is looked at on its own. The text and the test
// are given again with every call; Start begins with a text.
class TForwardScan {
 public:
  template <typename WordTest>
  void Start(std::string_view text, WordTest word) {
    from_ = 0;
    found_ = Next(text, word, 0);
  }

  template <typename WordTest>
  bool Holds(std::string_view text, WordTest word, size_t begin, size_t end) {
    if (begin < from_) return AnyByte(text.substr(begin, end - begin), word);
    if (found_ < begin) {
      from_ = begin;
      found_ = Next(text, word, begin);
    }
    return found_ < end;
  }

 private:
  // The first byte at or after from that word finds, or the text's size.
  template <typename WordTest>
  static size_t Next(std::string_view text, WordTest word, size_t from) {
    const char* p = text.data();
    const size_t n = text.size();
    size_t i = from;
    while (i + 8 <= n && !word(Load64(p + i))) i += 8;
    for (; i < n; ++i)  // within the eight bytes found, or the last few
      if (word(uint64_t{static_cast<unsigned char>(p[i])})) return i;
    return n;
  }

  size_t from_ = 0;  // found_ is the first byte found at or after from_
  size_t found_ = 0;
};

}  // namespace byte_scan
