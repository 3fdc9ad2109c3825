/*
 * Checks the round trip through both functions against the real Windows data protection, then the
 * values that pass unchanged and those that must give an empty text.
 */
#include "core/ProtectedText.h"

#include <string>

#include <gtest/gtest.h>

TEST(ProtectedText, TurnsBackWhatItProtected) {
  for (const std::string& plain :
       {std::string("a"), std::string("p@ss word"), std::string("\xC3\xDC\xC2\xEB"),
        std::string(300, 'z')}) {
    std::optional<std::string> stored = ProtectText(plain);
    ASSERT_TRUE(stored) << plain;
    EXPECT_EQ(stored->rfind(kProtectedMark, 0), 0u);
    // The clear text must not show in the stored form.
    EXPECT_EQ(stored->find(plain), std::string::npos);
    EXPECT_EQ(stored->find_first_not_of("0123456789ABCDEF", sizeof kProtectedMark - 1),
              std::string::npos);
    EXPECT_EQ(UnprotectText(*stored), plain);
  }
}

TEST(ProtectedText, KeepsTheEmptyTextEmpty) {
  EXPECT_EQ(ProtectText(""), std::string());
  EXPECT_EQ(UnprotectText(""), "");
}

TEST(ProtectedText, TakesAValueWithoutTheMarkAsWritten) {
  EXPECT_EQ(UnprotectText("plain"), "plain");
  EXPECT_EQ(UnprotectText("dpapi:lower-case is no mark"), "dpapi:lower-case is no mark");
}

TEST(ProtectedText, GivesEmptyForAValueThatCannotBeTurnedBack) {
  std::string stored = *ProtectText("secret");
  std::string damaged = stored;
  // Changes the last digit to a different one, so the text is still valid hexadecimal and only
  // decryption can reject it.
  damaged[damaged.size() - 1] = damaged.back() == '0' ? '1' : '0';
  const std::string mark = kProtectedMark;
  // The others are an empty blob, an odd length, wrong digits, bytes that are no blob, and a blob
  // one byte short.
  for (const std::string& bad : {damaged, mark, mark + "0", mark + "zz", mark + "00112233",
                                 stored.substr(0, stored.size() - 2)})
    EXPECT_EQ(UnprotectText(bad), "") << bad;
}
