// The eight-bytes-at-a-time looks find a byte wherever it lies in a text of
// any length, and nothing where it is not: every length up to past the
// loop, every place, and the bytes beside the text never counted.
#include "core/ByteScan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using namespace byte_scan;

constexpr auto IsX = [](uint64_t w) { return AnyMasked(w, 0xFF, 'x'); };

TEST(ByteScan, AnyByteFindsTheByteAtEveryPlaceOfEveryLength) {
  // The text lies inside a longer one whose bytes beside it are the byte looked for.
  for (size_t n = 0; n <= 40; ++n) {
    std::string buffer = "xxxxxxxx" + std::string(n, 'a') + "xxxxxxxx";
    const std::string_view text = std::string_view(buffer).substr(8, n);
    EXPECT_FALSE(AnyByte(text, IsX)) << n;
    for (size_t at = 0; at < n; ++at) {
      buffer[8 + at] = 'x';
      EXPECT_TRUE(AnyByte(text, IsX)) << n << " " << at;
      buffer[8 + at] = 'a';
    }
  }
}

TEST(ByteScan, ForwardScanAnswersAsAnyByteForRangesInAnyOrder) {
  std::string text(200, 'a');
  for (size_t at : {3u, 17u, 18u, 64u, 150u, 199u}) text[at] = 'x';
  struct TRange {
    size_t Begin, End;
  };
  // Ascending, touching, empty, one far ahead, then some that step back.
  const TRange ranges[] = {{0, 3},    {3, 4},     {4, 17},   {17, 17},  {19, 64}, {64, 100},
                           {100, 150}, {151, 199}, {199, 200}, {10, 20},  {0, 2},   {60, 70}};
  TForwardScan scan;
  scan.Start(text, IsX);
  for (const TRange& r : ranges)
    EXPECT_EQ(scan.Holds(text, IsX, r.Begin, r.End),
              AnyByte(std::string_view(text).substr(r.Begin, r.End - r.Begin), IsX))
        << r.Begin << ".." << r.End;
}

TEST(ByteScan, FindFindsWhatAPlainFindFinds) {
  // Texts over three bytes, so that needles occur often, and near misses more.
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> byte(0, 2), length(0, 40), needleLength(1, 6);
  const char alphabet[] = {'a', 'b', '\xB0'};
  auto make = [&](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += alphabet[byte(rng)];
    return s;
  };
  for (int round = 0; round < 3000; ++round) {
    const std::string text = make(length(rng)), needle = make(needleLength(rng));
    for (size_t from = 0; from <= text.size() + 1; ++from)
      ASSERT_EQ(Find(text, needle, from), std::string_view(text).find(needle, from))
          << text << " / " << needle << " from " << from;
  }
}

}  // namespace
