/*
 * Draws go through one replaceable source kept in a function-local static; while that is empty, a
 * Mersenne Twister seeded on first use serves instead. DrawFreeNumber builds on RandomBelow, so a
 * replaced source steers it too.
 */
#include "core/RandomSource.h"

#include <ctime>
#include <random>

namespace {

constexpr int kRandomTries = 50;

uint32_t DefaultBelow(uint32_t bound) {
  static std::mt19937 engine([] {
    std::random_device device;
    auto now = static_cast<uint64_t>(std::time(nullptr));
    std::seed_seq seed{device(), device(), static_cast<uint32_t>(now)};
    return std::mt19937(seed);
  }());
  return std::uniform_int_distribution<uint32_t>(0, bound - 1)(engine);
}

TRandomSource& Source() {
  static TRandomSource source;
  return source;
}

}  // namespace

uint32_t RandomBelow(uint32_t bound) {
  const TRandomSource& source = Source();
  uint32_t n = source ? source(bound) : DefaultBelow(bound);
  // A replaced source may ignore bound, so its number is folded into range: 123 with bound 100
  // gives 23.
  return n < bound ? n : n % bound;
}

TRandomSource SetRandomSource(TRandomSource source) {
  TRandomSource old = std::move(Source());
  Source() = std::move(source);
  return old;
}

std::optional<uint32_t> DrawFreeNumber(uint32_t bound, const std::function<bool(uint32_t)>& taken) {
  uint32_t n = 0;
  for (int i = 0; i < kRandomTries; ++i) {
    n = RandomBelow(bound);
    if (!taken(n)) return n;
  }
  // n still holds the last rejected draw, so step starts at 1: bound 10 and n 8 try 9, 0, 1 and on
  // to 7.
  for (uint32_t step = 1; step < bound; ++step) {
    uint32_t candidate = (n + step) % bound;
    if (!taken(candidate)) return candidate;
  }
  return std::nullopt;
}
