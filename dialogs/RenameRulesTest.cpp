/*
 * Checks the rename rules in the order a name meets them: typed keys, pasted text, the stripped
 * extension, then the verdict on the finished name. Double-byte samples whose second byte equals a
 * backslash or a bar run through the cases, because a bytewise scan would go wrong there.
 */
#include "dialogs/RenameRules.h"

#include <gtest/gtest.h>

#include <string>

TEST(RenameRules, TheKeyFilterSwallowsTheNineReservedCharacters) {
  const std::string reserved = "\\/:*?\"<>|";
  for (char c : reserved) {
    // A new filter for each character, so no remembered lead byte can let a reserved one through.
    TNameKeyFilter filter;
    EXPECT_FALSE(filter.Accepts(static_cast<unsigned char>(c))) << c;
  }
  TNameKeyFilter filter;
  for (char c : std::string("aZ09 .-_()[]'&\b\x16"))  // Backspace and Ctrl+V still work
    EXPECT_TRUE(filter.Accepts(static_cast<unsigned char>(c))) << int(c);
}

TEST(RenameRules, TheKeyFilterPassesTheSecondByteOfADoubleByteCharacter) {
  // GBK "\x81\x5C" and "\x81\x7C": second bytes that read as "\" and "|".
  TNameKeyFilter filter;
  EXPECT_TRUE(filter.Accepts(0x81));
  EXPECT_TRUE(filter.Accepts('\\'));
  // The call before used up the remembered lead byte, so the same backslash now counts as a
  // character of its own.
  EXPECT_FALSE(filter.Accepts('\\'));
  EXPECT_TRUE(filter.Accepts(0x81));
  EXPECT_TRUE(filter.Accepts('|'));
  EXPECT_FALSE(filter.Accepts('|'));
}

TEST(RenameRules, PastedTextLosesReservedAndControlCharacters) {
  EXPECT_EQ(WithoutReservedChars("a\\b/c:d*e?f\"g<h>i|j"), "abcdefghij");
  EXPECT_EQ(WithoutReservedChars("a\tb\r\nc"), "abc");
  EXPECT_EQ(WithoutReservedChars("\x81\x5C\xB8\xE8|"), "\x81\x5C\xB8\xE8");
  EXPECT_EQ(WithoutReservedChars("ab\x81"), "ab");  // a lead byte with nothing after it
}

TEST(RenameRules, OnlyTheFinalExtensionIsStripped) {
  EXPECT_EQ(NameWithoutExtension("C:\\l\\Singer - Song.lrc"), "Singer - Song");
  EXPECT_EQ(NameWithoutExtension("C:\\l\\a.lrc.lrc"), "a.lrc");
  EXPECT_EQ(NameWithoutExtension("C:\\l\\my.lrcx.lrc"), "my.lrcx");
  EXPECT_EQ(NameWithoutExtension("C:\\l\\noext"), "noext");
  EXPECT_EQ(NameWithoutExtension("C:\\l.d\\x"), "x");
  // Only the last backslash byte that is a whole character separates folders; splitting at the
  // trail byte would leave an empty name.
  EXPECT_EQ(NameWithoutExtension("C:\\l\\\xB8\\.lrc"), "\xB8\\");  // "\" as a trail byte
}

namespace {

struct TNameCase {
  const char* name;
  TNameCheck expected;
};

// Each name is tested with ".lrc" added, so "aux.x" is judged as "aux.x.lrc" and is still a device
// name. "..." passes because only one dot or two dots are refused.
const TNameCase kNames[] = {
    {"b", TNameCheck::Ok},
    {"Singer - Song (2)", TNameCheck::Ok},
    {"\xB8\xE8\xB4\xCA", TNameCheck::Ok},
    {"\x81\x5C", TNameCheck::Ok},
    {"a.b", TNameCheck::Ok},
    {"...", TNameCheck::Ok},
    {"", TNameCheck::Empty},
    {"   ", TNameCheck::Empty},
    {".", TNameCheck::DotName},
    {"..", TNameCheck::DotName},
    {"a\\b", TNameCheck::ReservedChar},
    {"..\\x", TNameCheck::ReservedChar},
    {"C:x", TNameCheck::ReservedChar},
    {"a|b", TNameCheck::ReservedChar},
    {"a\tb", TNameCheck::ReservedChar},
    {"con", TNameCheck::DeviceName},
    {"NUL", TNameCheck::DeviceName},
    {"com1", TNameCheck::DeviceName},
    {"Lpt9", TNameCheck::DeviceName},
    {"aux.x", TNameCheck::DeviceName},
    {"con2", TNameCheck::Ok},
    {"conx", TNameCheck::Ok},
};

}  // namespace

TEST(RenameRules, RefusedNames) {
  for (const TNameCase& c : kNames)
    EXPECT_EQ(CheckNewName("C:\\Lyrics\\", c.name, ".lrc"), c.expected) << c.name;
}

TEST(RenameRules, OverLongPathsAndNamesAreRefused) {
  const std::string folder = "C:\\" + std::string(200, 'f') + "\\";  // 204 characters
  // 204 + 51 + 4 = 259, the longest path allowed; one more letter gives 260.
  EXPECT_EQ(CheckNewName(folder, std::string(51, 'n'), ".lrc"), TNameCheck::Ok);  // 259
  EXPECT_EQ(CheckNewName(folder, std::string(52, 'n'), ".lrc"), TNameCheck::TooLong);
  // Double-byte characters count once each.
  std::string wide;
  // 51 characters in 102 bytes: counted in bytes the path would be 310 long and refused.
  for (int i = 0; i < 51; ++i) wide += "\xB8\xE8";
  EXPECT_EQ(CheckNewName(folder, wide, ".lrc"), TNameCheck::Ok);
  EXPECT_EQ(CheckNewName("C:\\", std::string(251, 'n'), ".lrc"), TNameCheck::Ok);  // 255
  // The name is 256 characters but the path only 259, so the name limit alone refuses it.
  EXPECT_EQ(CheckNewName("C:\\", std::string(252, 'n'), ".lrc"), TNameCheck::TooLong);
}
