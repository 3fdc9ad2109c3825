/*
 * Feeds literal XML replies to ParseSearchReply and checks which hits survive, how their text is
 * converted, and that a rejected document reports an error.
 */
#include "core/SearchReply.h"

#include <gtest/gtest.h>

// Macros rather than constants, so that the bytes join the neighbouring string literals at compile
// time. The escapes keep them independent of this source file's own encoding.
#define QINGGE_GBK "\xC7\xE9\xB8\xE8"                      // 情歌
#define QINGGE_UTF8 "\xE6\x83\x85\xE6\xAD\x8C"
#define GESHOUJIA_GBK "\xB8\xE8\xCA\xD6\xBC\xD7"           // 歌手甲
#define GESHOUJIA_UTF8 "\xE6\xAD\x8C\xE6\x89\x8B\xE7\x94\xB2"

TEST(SearchReply, TakesInfoElementsInOrderAndDropsNonNumericIds) {
  std::vector<TSearchInfo> hits = ParseSearchReply(
      "<?xml version=\"1.0\" encoding=\"gb2312\"?>\n"
      "<result>\n"
      "  <info id=\"12\" title=\"" QINGGE_GBK "\" singer=\"" GESHOUJIA_GBK "\" by=\"u1\"/>\n"
      "  <info id=\"abc\" title=\"dropped\"/>\n"
      "  <note id=\"5\" title=\"not an info\"/>\n"
      "  <INFO ID='7' TITLE='A &amp; B' Singer='&#x6B4C;'/>\n"
      "  <info id=\"3\"/>\n"
      "</result>\n");
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].Id, "12");
  EXPECT_EQ(hits[0].Title, QINGGE_GBK);
  EXPECT_EQ(hits[0].Singer, GESHOUJIA_GBK);
  EXPECT_EQ(hits[0].By, "u1");
  EXPECT_EQ(hits[1].Id, "7");
  EXPECT_EQ(hits[1].Title, "A & B");
  // The character reference comes out as the two GBK bytes that also end QINGGE_GBK.
  EXPECT_EQ(hits[1].Singer, "\xB8\xE8");
  EXPECT_EQ(hits[1].By, "");
  EXPECT_EQ(hits[2].Id, "3");
  EXPECT_EQ(hits[2].Title, "");
}

TEST(SearchReply, ConvertsAUtf8ReplyToGbk) {
  std::vector<TSearchInfo> hits = ParseSearchReply(
      "<?xml version=\"1.0\" encoding=\"utf-8\"?><r><info id=\"1\" title=\"" QINGGE_UTF8
      "\" singer=\"" GESHOUJIA_UTF8 "\" by=\"\"/></r>");
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].Title, QINGGE_GBK);
  EXPECT_EQ(hits[0].Singer, GESHOUJIA_GBK);
}

// A leading blank, a minus sign and a "$" for hexadecimal are accepted; a trailing blank, a
// fraction and an empty id are not. 2147483648 is one above the largest 32-bit signed integer.
TEST(SearchReply, ReadsIdsAsWholeNumbersOnly) {
  struct Case {
    const char* id;
    bool kept;
    int32_t value;
  } cases[] = {
      {"42", true, 42},          {" 42", true, 42},   {"-1", true, -1},
      {"$1F", true, 31},         {"42 ", false, 0},   {"4.2", false, 0},
      {"", false, 0},            {"2147483648", false, 0},
  };
  for (const Case& c : cases) {
    std::string body = std::string("<r><info id=\"") + c.id + "\"/></r>";
    std::vector<TSearchInfo> hits = ParseSearchReply(body);
    // An ASSERT, because hits[0] is read next and must exist.
    ASSERT_EQ(hits.size(), c.kept ? 1u : 0u) << c.id;
    if (c.kept) {
      EXPECT_EQ(hits[0].Id, std::to_string(c.value)) << c.id;
    }
  }
}

// The third case holds a complete info element, but its root is never closed, so even that hit
// must not be returned. The last declares an entity in a document type and must be refused as a
// whole.
TEST(SearchReply, GivesNoHitsForABrokenOrHostileDocument) {
  const char* cases[] = {
      "",
      "<html><body>Service unavailable</body>",
      "<r><info id=\"1\"/>",
      "<!DOCTYPE r [<!ENTITY a \"aaaa\">]><r><info id=\"1\" title=\"&a;\"/></r>",
  };
  for (const char* c : cases) {
    std::string error;
    EXPECT_TRUE(ParseSearchReply(c, &error).empty()) << c;
    EXPECT_FALSE(error.empty()) << c;
  }
}
