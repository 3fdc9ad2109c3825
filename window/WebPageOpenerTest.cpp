/*
 * Checks that the leading scheme alone decides what counts as a web address, and that OpenWebPage
 * returns false for the rest.
 */
#include "window/WebPageOpener.h"

#include <gtest/gtest.h>

TEST(WebPageOpener, TakesOnlyHttpAndHttpsAddresses) {
  const struct {
    const char* address;
    bool web;
  } cases[] = {
      {"http://lyrics.oruma.example/skins.htm", true},
      {"HTTPS://lyrics.oruma.example/", true},
      {"file:///C:/windows/notepad.exe", false},
      {"C:\\windows\\notepad.exe", false},
      {"notepad.exe", false},
      {"javascript:alert(1)", false},
      {" http://lyrics.oruma.example/", false},
      {"http:/lyrics.oruma.example/", false},
      {"", false},
  };
  // The prefix must match from the first character, so a leading space or a single slash fails.
  for (const auto& c : cases) EXPECT_EQ(IsWebAddress(c.address), c.web) << c.address;
}

TEST(WebPageOpener, OpensNothingThatIsNoWebAddress) {
  EXPECT_FALSE(OpenWebPage("C:\\windows\\notepad.exe"));
  EXPECT_FALSE(OpenWebPage(""));
}
