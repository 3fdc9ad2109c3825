/*
 * Checks ParseXml from both sides: well-formed documents are compared on names, attribute values,
 * text and child order, while refused ones must leave Root empty and give an Error. Most accepting
 * tests go through Parse, which turns a refusal into a test failure carrying the reason and
 * offset; tests of refusals call ParseXml directly. Expected non-ASCII text is spelled as GBK
 * bytes. The limit tests compare Error word for word, so rewording a message in the parser breaks
 * them.
 */
#include "core/Xml.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A refusal is recorded with EXPECT, since gtest's ASSERT macros cannot be used in a function that
// returns a value. The caller then carries on with an empty element.
TXmlElement Parse(std::string_view text) {
  TXmlResult r = ParseXml(text);
  EXPECT_TRUE(r.Root.has_value()) << r.Error << " at " << r.ErrorOffset;
  return r.Root ? *r.Root : TXmlElement{};
}

}  // namespace

TEST(Xml, ReadsElementsAttributesAndTextInOrder) {
  TXmlElement root = Parse(
      "<?xml version=\"1.0\"?>\n"
      "<!-- reply -->\n"
      "<result count='2'>\n"
      "  <info id=\"1\" title='a'/>\n"
      "  <other>x<![CDATA[<raw & text>]]>y</other>\n"
      "  <info id=\"2\" title=\"b\"></info>\n"
      "</result>\n");
  EXPECT_EQ(root.Name, "result");
  EXPECT_EQ(root.Attribute("count"), "2");
  // ASSERT ends the test here on a wrong count, so the indexing below cannot run past the end.
  ASSERT_EQ(root.Children.size(), 3u);
  EXPECT_EQ(root.Children[0].Attribute("title"), "a");
  EXPECT_EQ(root.Children[1].Text, "x<raw & text>y");
  EXPECT_EQ(root.Children[2].Attribute("id"), "2");
}

TEST(Xml, MatchesAttributeNamesInAnyCaseAndReadsAMissingOneAsEmpty) {
  TXmlElement root = Parse("<r><INFO ID=\"7\" Title=\"t\"/></r>");
  // at() throws if Parse came back with an empty element, where operator[] would be undefined.
  const TXmlElement& info = root.Children.at(0);
  EXPECT_EQ(info.Name, "INFO");
  EXPECT_EQ(info.Attribute("id"), "7");
  EXPECT_EQ(info.Attribute("TITLE"), "t");
  EXPECT_EQ(info.Attribute("by"), "");
  EXPECT_EQ(info.FindAttribute("by"), nullptr);
}

TEST(Xml, ResolvesTheFiveEntitiesAndCharacterReferences) {
  struct Case {
    const char* value;
    const char* expected;
  } cases[] = {
      {"&lt;&gt;&amp;&apos;&quot;", "<>&'\""},
      {"&#65;&#x42;&#x63;", "ABc"},
      {"&#27468;", "\xB8\xE8"},  // U+6B4C, converted to GBK
      {"&#x6B4C;&#x624B;", "\xB8\xE8\xCA\xD6"},
      {"a\tb\nc", "a b c"},  // literal white space in a value becomes a space
  };
  for (const Case& c : cases) {
    // The value is pasted in unescaped between double quotes, so a case must write a double quote
    // as a reference.
    std::string doc = std::string("<r v=\"") + c.value + "\"/>";
    EXPECT_EQ(Parse(doc).Attribute("v"), c.expected) << c.value;
  }
  EXPECT_EQ(Parse("<r>1 &lt; 2 &#x26; 3</r>").Text, "1 < 2 & 3");
}

TEST(Xml, ConvertsUtf8ToGbkAndTakesGbkAsItIs) {
  // 歌手甲 in UTF-8 and in GBK.
  const std::string utf8 = "\xE6\xAD\x8C\xE6\x89\x8B\xE7\x94\xB2";
  const std::string gbk = "\xB8\xE8\xCA\xD6\xBC\xD7";
  struct Case {
    std::string doc;
    const char* label;
  } cases[] = {
      {"<r s=\"" + utf8 + "\">" + utf8 + "</r>", "no declaration: UTF-8"},
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><r s=\"" + utf8 + "\">" + utf8 + "</r>", "UTF-8"},
      {"\xEF\xBB\xBF<r s=\"" + utf8 + "\">" + utf8 + "</r>", "byte order mark"},
      {"<?xml version='1.0' encoding='gb2312'?><r s=\"" + gbk + "\">" + gbk + "</r>", "GB2312"},
      {"<?xml version=\"1.0\" encoding=\"GBK\" ?><r s=\"" + gbk + "\">" + gbk + "</r>", "GBK"},
  };
  for (const Case& c : cases) {
    TXmlElement root = Parse(c.doc);
    EXPECT_EQ(root.Attribute("s"), gbk) << c.label;
    EXPECT_EQ(root.Text, gbk) << c.label;
  }
}

TEST(Xml, KeepsGbkTrailBytesThatLookLikeMarkup) {
  // "\xB1\x5C" ends in "\", "\xB0\x5D" in "]"; neither may end a value or text.
  TXmlElement root = Parse("<?xml version=\"1.0\" encoding=\"gbk\"?>"
                           "<r a=\"\xB1\x5C\"><![CDATA[\xB0\x5D]]>\xB0\x40</r>");
  EXPECT_EQ(root.Attribute("a"), "\xB1\x5C");
  // The bytes at the section's end are B0 5D 5D 5D 3E: the first 5D completes the character, the
  // next two begin the terminator.
  EXPECT_EQ(root.Text, "\xB0\x5D\xB0\x40");
}

TEST(Xml, RefusesMalformedAndUnsafeDocuments) {
  const char* cases[] = {
      "",
      "   ",
      "text only",
      "<r>",
      "<r></s>",
      "<r a=1/>",
      "<r a=\"1/>",
      "<r a=\"<\"/>",
      "<r a=\"1\"b=\"2\"/>",
      "<r>&unknown;</r>",
      "<r>&amp</r>",
      "<r>&#0;</r>",
      "<r>&#xD800;</r>",
      "<r>&#x110000;</r>",
      "<r>&#xZZ;</r>",
      "<r/><r/>",
      "<r/>tail",
      "<!DOCTYPE r [<!ENTITY e \"x\">]><r>&e;</r>",
      "<r><!ENTITY e \"x\"></r>",
      "<r><!-- open </r>",
      "<r><![CDATA[ open </r>",
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r/>",
      "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"gbk\"?><r/>",
      "\xFF\xFE<\0r\0/\0>\0",
  };
  for (const char* c : cases) {
    TXmlResult r = ParseXml(c);
    EXPECT_FALSE(r.Root.has_value()) << c;
    // Only the presence of a reason is checked, so a new case should have a single defect.
    EXPECT_FALSE(r.Error.empty()) << c;
  }
}

TEST(Xml, RefusesDocumentsBeyondItsLimits) {
  // Each document below must break one limit and keep within the others, or a different message
  // could come first.
  TXmlLimits limits;
  limits.MaxDepth = 8;
  limits.MaxElements = 10;
  limits.MaxAttributes = 3;
  limits.MaxBytes = 64;
  limits.MaxNameLength = 8;

  std::string deep, deeper;
  for (int i = 0; i < 8; ++i) deep += "<a>";
  for (int i = 0; i < 8; ++i) deep += "</a>";
  // Eight levels are allowed, so the depth limit is inclusive; the document takes 8 * 3 + 8 * 4 =
  // 56 bytes.
  EXPECT_TRUE(ParseXml(deep, limits).Root.has_value());
  // Nine levels in 63 bytes, still within MaxBytes.
  deeper = "<a>" + deep + "</a>";
  EXPECT_EQ(ParseXml(deeper, limits).Error, "elements nested too deeply");

  // The root counts too: 1 + 10 = 11 elements, in 47 bytes.
  EXPECT_EQ(ParseXml("<r><a/><a/><a/><a/><a/><a/><a/><a/><a/><a/></r>", limits).Error,
            "too many elements");
  EXPECT_EQ(ParseXml("<r a='' b='' c='' d=''/>", limits).Error, "too many attributes");
  EXPECT_EQ(ParseXml("<abcdefghi/>", limits).Error, "name too long");
  EXPECT_EQ(ParseXml("<r>" + std::string(64, 'x') + "</r>", limits).Error, "document too large");
}

TEST(Xml, RefusesNestingDeeperThanTheDefaultLimitWithoutOverflowingTheStack) {
  std::string doc;
  // 300000 bytes and 100000 elements stay within the default limits, leaving depth, 64, as the one
  // exceeded.
  for (int i = 0; i < 100000; ++i) doc += "<a>";
  TXmlResult r = ParseXml(doc);
  EXPECT_FALSE(r.Root.has_value());
  EXPECT_EQ(r.Error, "elements nested too deeply");
}
