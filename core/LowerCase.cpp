#include "core/LowerCase.h"

#include <array>
#include <cstdint>
#include <tuple>

namespace {

// One run of capitals: trail bytes First..Last after Lead become Lower.. .
struct TCaseRun {
  uint8_t Lead, First, Last, Lower;
};

constexpr TCaseRun kRuns[] = {
    {0xA2, 0xF1, 0xFA, 0xA1},  // Ⅰ..Ⅹ to ⅰ..ⅹ
    {0xA3, 0xC1, 0xDA, 0xE1},  // Ａ..Ｚ to ａ..ｚ
    {0xA6, 0xA1, 0xB8, 0xC1},  // Α..Ω to α..ω
    {0xA7, 0xA1, 0xC1, 0xD1},  // А..Я (with Ё) to а..я (with ё)
};
constexpr size_t kRunCount = sizeof kRuns / sizeof kRuns[0];

constexpr TAnsiCaseTable MakeTable() {
  TAnsiCaseTable t;
  for (size_t r = 0; r < kRunCount; ++r) {
    t.Slot[kRuns[r].Lead] = static_cast<uint8_t>(r + 1);
    for (int b = 0; b < 256; ++b) t.Trail[r][b] = static_cast<uint8_t>(b);
    for (int b = kRuns[r].First; b <= kRuns[r].Last; ++b)
      t.Trail[r][b] = static_cast<uint8_t>(kRuns[r].Lower + (b - kRuns[r].First));
  }
  return t;
}

static_assert(kRunCount == 4 && kRuns[0].Lead == 0xA2 && kRuns[1].Lead == 0xA3 &&
                  kRuns[2].Lead == 0xA6 && kRuns[3].Lead == 0xA7,
              "MayStartCapital knows these lead bytes");
static_assert(kRunCount == std::tuple_size_v<decltype(TAnsiCaseTable::Trail)>);

}  // namespace

constinit const TAnsiCaseTable kAnsiCaseTable = MakeTable();

void AnsiLowerCaseInPlace(char* text, size_t size) {
  // Most texts hold no byte that could start a capital: a look at eight bytes
  // at a time tells them apart, without stepping over characters.
  if (!byte_scan::AnyByte(std::string_view(text, size),
                          [](uint64_t w) { return MayStartCapitals(w); }))
    return;
  for (size_t i = 0; i < size;) i += LowerCharacter(text, i, size, text);
}

void AnsiLowerCaseInPlace(std::string& s) { AnsiLowerCaseInPlace(s.data(), s.size()); }

std::string AnsiLowerCase(std::string_view s) {
  std::string r(s);
  AnsiLowerCaseInPlace(r);
  return r;
}
