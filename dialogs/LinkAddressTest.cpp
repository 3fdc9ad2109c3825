/*
 * Runs the address check over a table of accepted and refused addresses, then over the constants
 * that the link labels use.
 */
#include "dialogs/LinkAddress.h"

#include <gtest/gtest.h>

TEST(LinkAddress, OnlyWebAndMailAddressesReachTheShell) {
  const struct {
    const char* address;
    bool openable;
  } cases[] = {
      {"http://www.oruma.example/", true},
      {"HTTPS://www.oruma.example/skins", true},
      {"mailto:support@oruma.example", true},
      {"http:", false},
      {"file:///C:/Windows/notepad.exe", false},
      {"C:\\Windows\\System32\\calc.exe", false},
      {"calc", false},
      {"javascript:alert(1)", false},
      {"\\\\server\\share\\x.exe", false},
      {"http://a.example/ x.exe", false},
      {"http://a.example/\r\nx", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsOpenableAddress(c.address), c.openable) << c.address;
  EXPECT_TRUE(IsOpenableAddress(kMakerHomePage));
  EXPECT_TRUE(IsOpenableAddress(kMakerEmailLink));
}
