#include "core/FileNames.h"

#include <gtest/gtest.h>

namespace {

// The texts are string_views so that an input can hold a zero byte, as the control bytes case does
// with its explicit length of 6. The name only labels a failure.
struct TNameCase {
  const char* name;
  std::string_view input;
  std::string_view expected;
};

// GBK constants: "\xB8\xE8" is one character; "\x81\x5C" and "\xB1\x7C" are
// characters whose trail bytes are "\" and "|".
const TNameCase kCases[] = {
    {"plain", "Artist - Title", "Artist - Title"},
    {"reserved bytes", "a\\b/c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j"},
    {"control bytes", std::string_view("a\x01\tb\0c", 6), "a__b_c"},
    {"gbk text kept", "\xB8\xE8 - \xB8\xE8", "\xB8\xE8 - \xB8\xE8"},
    {"trail backslash kept", "\x81\x5C\xB1\x7C", "\x81\x5C\xB1\x7C"},
    {"lead byte before a bad trail", "\xB8\"x", "__x"},
    {"lead byte at the end", "ab\xB8", "ab_"},
    // An extension always follows, so dots and spaces at the end are inside the
    // file name, which Windows keeps as they are.
    {"trailing dots and spaces", "name. . ", "name. . "},
    {"title ending in dots", "SINGER - Wait...", "SINGER - Wait..."},
    {"title ending in a space", "SINGER - Wait ", "SINGER - Wait "},
    {"leading space kept", " name", " name"},
    {"dot", ".", "."},
    {"dot dot", "..", ".."},
    {"only spaces", "   ", "   "},
    {"empty", "", ""},
    {"parent path", "..\\..\\x", ".._.._x"},
    {"device", "CON", "_CON"},
    {"device lower case", "nul", "_nul"},
    {"device with extension", "com1.lrc", "_com1.lrc"},
    {"device before spaces", "Aux  .txt", "_Aux  .txt"},
    {"console device", "CONOUT$", "_CONOUT$"},
    {"longer than a device", "CONSOLE", "CONSOLE"},
    {"com without digit", "COMX", "COMX"},
    {"device before dots", "LPT9..", "_LPT9.."},
    {"device before a space", "con ", "_con "},
};

}  // namespace

TEST(FileNames, SanitizeFileNameMakesOneSafePathElement) {
  for (const TNameCase& c : kCases) EXPECT_EQ(SanitizeFileName(c.input), c.expected) << c.name;
}

TEST(FileNames, SanitizedNamesNeverHoldAPathSeparatorOfTheirOwn) {
  std::string all;
  // In ascending order the ASCII reserved bytes come before the first lead byte, so each stands
  // alone and must be replaced.
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  std::string out = SanitizeFileName(all);
  for (size_t i = 0; i < out.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(out[i]);
    // The range 0x81 to 0xFE marks a lead byte here. Its partner is skipped, since a trail byte of
    // 0x5C would otherwise be taken for a backslash.
    if (c >= 0x81 && c <= 0xFE && i + 1 < out.size()) {
      ++i;  // a trail byte belongs to its character
      continue;
    }
    EXPECT_TRUE(c >= 0x20 && c != '\\' && c != '/' && c != ':') << "byte " << int(c);
  }
}
