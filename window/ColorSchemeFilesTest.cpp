/*
 * Checks the colour readers and the choice of source on literal text, with no files and no player.
 * Most tests walk a table of inputs and expected triples, and name the failing row in the message.
 * The colour set and system colour tests go through ParseXml, so a change in the parser or in
 * ParseColor can fail them too.
 */
#include "window/ColorSchemeFiles.h"

#include <gtest/gtest.h>

namespace {

// "Night" and the later "night" share one id once lower-cased, so the first must win, and the
// "other" element has that id under the wrong name. The first entry also mixes three notations:
// "#000080" gives 0x00000080 and "255,255,0" gives 0x0000FFFF, red in the low byte.
const char kColorsXml[] =
    "<colors>\n"
    "  <Color id=\"Night\" name=\"night\" backcolor=\"#000080\" forecolor=\"255,255,0\""
    " selectcolor=\"$00FFFFFF\"/>\n"
    "  <color id=\"WinAmp5DefaultColor\" name=\"mine\" backcolor=\"1,2,3\"/>\n"
    "  <color id=\"half\" name=\"half\" forecolor=\"bad\"/>\n"
    "  <other id=\"night\" backcolor=\"#123456\"/>\n"
    "  <color id=\"night\" name=\"second\" backcolor=\"#111111\"/>\n"
    "</colors>\n";

// Three different values, none of them in the XML above, so a default put in the wrong field shows
// up.
constexpr TColorTriple kDefaults{0x00010101, 0x00020202, 0x00030303};

}  // namespace

TEST(ColorSetId, LowerCasesAndRenamesTheBuiltInIds) {
  EXPECT_EQ(ColorSetId("Night"), "night");
  EXPECT_EQ(ColorSetId("WINAMP2DEFAULTCOLOR"), "Winamp2Default");
  EXPECT_EQ(ColorSetId("winamp5DefaultColor"), "Winamp5Default");
  EXPECT_EQ(ColorSetId(""), "");
}

TEST(FindColorSet, TakesTheFirstColorElementWithTheIdAndDefaultsWhatIsMissing) {
  const TXmlResult doc = ParseXml(kColorsXml);
  // The loop below dereferences Root, so a failed parse has to end the test here.
  ASSERT_TRUE(doc.Root);
  struct Case {
    const char* id;
    std::optional<TColorTriple> expected;
  } cases[] = {
      {"night", TColorTriple{0x00000080, 0x0000FFFF, 0x00FFFFFF}},  // as written, r,g,b
      {"Winamp5Default", TColorTriple{0x00030201, 0x00020202, 0x00030303}},
      {"half", kDefaults},  // a colour that does not parse and two missing ones
      {"Night", std::nullopt},  // ids are compared exactly, after lower-casing the file's
      {"winamp5defaultcolor", std::nullopt},  // a file entry never takes a built-in id
      {"unknown", std::nullopt},
  };
  // Compares optionals: "half" must be found and hold only defaults, which is not the same as
  // nullopt.
  for (const Case& c : cases) EXPECT_EQ(FindColorSet(*doc.Root, c.id, kDefaults), c.expected) << c.id;
}

TEST(PleditColor, ReadsHashAndSixHexDigitsAsRedGreenBlue) {
  // The fallback 0x00ABCDEF differs from every colour the digits here can give. "##12345" is long
  // enough but fails because only one "#" is removed, leaving the second where a digit is due.
  struct Case {
    const char* value;
    uint32_t expected;
  } cases[] = {
      {"#FF0000", 0x000000FF},
      {"#00ff00", 0x0000FF00},
      {"#123456", 0x00563412},
      {"#123456789", 0x00563412},  // only six digits count
      {"#1234567", 0x00563412},
      {"FF00001", 0x000000FF},     // seven characters without the "#"
      {"FF0000", 0x00ABCDEF},      // shorter than seven: the default
      {"#GG0000", 0x00ABCDEF},
      {"#12 456", 0x00ABCDEF},
      {"##12345", 0x00ABCDEF},
      {"", 0x00ABCDEF},
  };
  for (const Case& c : cases) EXPECT_EQ(PleditColor(c.value, 0x00ABCDEF), c.expected) << c.value;
}

TEST(WrapSystemColors, PutsTheRootAfterTheDeclarationOrInFront) {
  EXPECT_EQ(WrapSystemColors("<?xml version=\"1.0\"?>\n<a/>\n"),
            "<?xml version=\"1.0\"?><orumacolorset>\r\n<a/>\r\n</orumacolorset>\r\n");
  // A lone CR splits lines too, and a last line without a break gains one.
  EXPECT_EQ(WrapSystemColors("<a/>\r<b/>"), "<orumacolorset>\r\n<a/>\r\n<b/>\r\n</orumacolorset>\r\n");
  // A declaration below the fifth line is not looked for.
  EXPECT_EQ(WrapSystemColors("\n\n\n\n\n<?XML version=\"1.0\"?>"),
            "<orumacolorset>\r\n\r\n\r\n\r\n\r\n\r\n<?XML version=\"1.0\"?>\r\n</orumacolorset>\r\n");
  EXPECT_EQ(WrapSystemColors(""), "<orumacolorset>\r\n</orumacolorset>\r\n");
}

TEST(ReadSystemColors, SetsTheListColoursLaterElementsWinning) {
  // "10,20,30" becomes 0x001E140A, red in the low byte. In the second row 4,5,6 replaces 1,2,3 and
  // "nonsense" leaves the text colour alone. The last two rows fail to parse: one element is never
  // closed, and a document type may not stand inside the wrapping root.
  struct Case {
    const char* name;
    const char* text;
    TColorTriple expected;
  } cases[] = {
      {"with a declaration",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
       "<WasabiXML>\n"
       "  <color id=\"wasabi.list.background\" value=\"10,20,30\"/>\n"
       "  <COLOR id=\"Wasabi.List.Text\" value=\"40,50,60\"/>\n"
       "  <color id=\"wasabi.list.text.current\" value=\"70,80,90\"/>\n"
       "</WasabiXML>\n",
       {0x001E140A, 0x003C3228, 0x005A5046}},
      {"without a declaration, two top elements, duplicate ids",
       "<a><color id=\"wasabi.list.background\" value=\"1,2,3\"/></a>\n"
       "<b><color id=\"wasabi.list.background\" value=\"4,5,6\"/>"
       "<color id=\"wasabi.list.text\" value=\"nonsense\"/>"
       "<color id=\"wasabi.button.text\" value=\"7,8,9\"/></b>\n",
       {0x00060504, ModernColors.Fore, ModernColors.Select}},
      {"colours directly under the top element are not looked at",
       "<color id=\"wasabi.list.background\" value=\"1,2,3\"/>\n", ModernColors},
      {"a broken file", "<a><color id=\"wasabi.list.background\" value=\"1,2,3\"/>\n", ModernColors},
      {"a file with a document type", "<!DOCTYPE a>\n<a><color id=\"wasabi.list.text\" value=\"1,2,3\"/></a>",
       ModernColors},
  };
  // One result object serves all rows, so each call must replace what the previous one parsed.
  TXmlResult document;
  for (const Case& c : cases) {
    // Set afresh for each row, because the call takes its defaults from the same triple it writes
    // to.
    TColorTriple colors = ModernColors;
    ReadSystemColors(c.text, document, colors);
    EXPECT_EQ(colors, c.expected) << c.name;
  }
}

TEST(PlayerColorSource, AWinampBefore29IsNotAskedAndWearsAClassicSkin) {
  // Versions 28 and 29 stand on either side of the limit. The rows for 28 and 10 hold the answer
  // 0, which would mean a modern skin, so heeding it would also give the wrong source.
  struct Case {
    int32_t kind, version;
    long answer;
    TPlayerColors source;
    bool asked;
    TColorTriple defaults;
  } cases[] = {
      {1, 28, 0, TPlayerColors::ClassicSkin, false, ClassicColors},
      {1, 10, 0, TPlayerColors::ClassicSkin, false, ClassicColors},
      {1, 29, 1, TPlayerColors::ClassicSkin, true, ClassicColors},
      {1, 29, 0, TPlayerColors::ModernSkin, true, ModernColors},
      {1, 50, 2, TPlayerColors::ModernSkin, true, ModernColors},
      {2, 10, 0, TPlayerColors::ClassicTriple, false, ClassicColors},
      {3, 50, 1, TPlayerColors::None, false, TColorTriple{}},
  };
  for (const Case& c : cases) {
    // Counts the calls, since a right result alone would not show whether the player was asked.
    int asked = 0;
    const TPlayerColors source = PlayerColorSource(c.kind, c.version, [&] {
      ++asked;
      return c.answer;
    });
    EXPECT_EQ(source, c.source) << "kind " << c.kind << ", version " << c.version;
    EXPECT_EQ(asked, c.asked ? 1 : 0) << "kind " << c.kind << ", version " << c.version;
    EXPECT_EQ(PlayerDefaultColors(source), c.defaults) << "kind " << c.kind;
  }
}
