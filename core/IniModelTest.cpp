// The INI model and our own edit of the text, natively (the same rules are
// checked against the profile functions under Wine by IniModelSystemTest).
#include "core/IniModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/IniEdit.h"

namespace {

using TStrings = std::vector<std::string>;

TIniModel Parsed(const std::string& text) {
  std::optional<TIniModel> m = TIniModel::Parse(text);
  EXPECT_TRUE(m) << text;
  return m ? *m : *TIniModel::Parse("");
}

}  // namespace

TEST(IniModel, TheFirstSectionAndTheFirstKeyOfANameAnswerWithoutRegardToCase) {
  const TIniModel m = Parsed("[Song]\r\nk=1\r\nK=2\r\n[other]\r\nz=0\r\n[SONG]\r\nk=3\r\nj=4\r\n");
  EXPECT_EQ(m.SectionNames(), (TStrings{"Song", "other", "SONG"}));
  EXPECT_EQ(m.Value("song", "K"), "1");
  EXPECT_EQ(m.Value("song", "j"), std::nullopt);  // only in the second [SONG]
  EXPECT_EQ(m.SectionKeys("SoNg"), (TStrings{"k", "K"}));
  EXPECT_EQ(m.SectionValues("song"), (TIniPairs{{"k", "1"}, {"K", "1"}}));
}

TEST(IniModel, ReadsNamesAndValuesAsTheProfileFunctionsDo) {
  struct Case {
    const char* what;
    std::string text, section, key;
    std::optional<std::string> value;
  } cases[] = {
      {"blanks around", "  [ s ]\t\r\n\t k \t=  v w \x1a\r\n", "s", "k", "v w"},
      {"double quotes", "[s]\r\nk=\"v\"\r\n", "s", "k", "v"},
      {"single quotes", "[s]\r\nk='v'\r\n", "s", "k", "v"},
      {"quotes that do not match", "[s]\r\nk=\"v'\r\n", "s", "k", "\"v'"},
      {"one quote", "[s]\r\nk=\"\r\n", "s", "k", "\""},
      {"empty value", "[s]\r\nk=\r\n", "s", "k", ""},
      {"no equals sign", "[s]\r\nk\r\n", "s", "k", std::nullopt},
      {"equals in the value", "[s]\r\nk=a=b\r\n", "s", "k", "a=b"},
      {"a lone CR ends a line", "[s]\rk=1\rj=2", "s", "j", "2"},
      {"the last ] closes", "[a]b]\r\nk=1\r\n", "a]b", "k", "1"},
      {"no ] is a key line", "[a\r\nk=1\r\n", "", "", std::nullopt},
      {"a trail byte 0x5D is no ]", "[x\x81\x5D]\r\nk=1\r\n", "x\x81\x5D", "k", "1"},
      {"full-width capitals keep their case", "[\xA3\xC1]\r\nk=1\r\n", "\xA3\xE1", "k",
       std::nullopt},
      {"a long value is cut", "[s]\r\nk=" + std::string(3000, 'x'), "s", "k",
       std::string(kMaxIniText, 'x')},
  };
  for (const Case& c : cases) EXPECT_EQ(Parsed(c.text).Value(c.section, c.key), c.value) << c.what;
}

TEST(IniModel, CommentsBareLinesAndAnEmptyFirstNameAreNotListed) {
  const TIniModel m = Parsed("[c]\r\n;k=v\r\nbare\r\nk=v\r\n[e]\r\n=x\r\nj=1\r\n[f]\r\nj=1\r\n=x\r\nk=2\r\n");
  EXPECT_EQ(m.SectionKeys("c"), TStrings{"k"});
  // A key list that starts with an empty name reads as no list at all.
  EXPECT_EQ(m.SectionKeys("e"), TStrings{});
  EXPECT_EQ(m.Value("e", "j"), "1");
  EXPECT_EQ(m.SectionKeys("f"), (TStrings{"j", "k"}));
}

TEST(IniModel, TextsOtherThanPlainCodePageTextAreNotModelled) {
  for (const std::string& text :
       {std::string("\xEF\xBB\xBF[a]"), std::string("\xFF\xFE[\0", 4), std::string("[a]\0", 4),
        std::string("k=\x81"), std::string("k=\x81\x0D"), std::string("k=\x80")})
    EXPECT_FALSE(TIniModel::Parse(text));
  EXPECT_TRUE(TIniModel::Parse("[\xB8\xE8\xB4\xCA]\r\n\xC3\xFB=\xD6\xB5\r\n"));  // [歌词] 名=值
}

TEST(IniModel, WritesAndDeletesFollowTheFile) {
  TIniModel m = Parsed("[a]\r\nk=1\r\nbare\r\n[b]\r\nk=2\r\n");
  EXPECT_TRUE(m.Write("A", "K", "x"));      // in place, under its own name
  EXPECT_TRUE(m.Write("a", "new", "y"));    // at the end of the section
  EXPECT_TRUE(m.Write("a", "bare", "z"));   // a bare line takes a value
  EXPECT_TRUE(m.Write("c", "k", "3"));      // a new section at the end
  EXPECT_EQ(m.SectionValues("a"), (TIniPairs{{"k", "x"}, {"bare", "z"}, {"new", "y"}}));
  EXPECT_EQ(m.SectionNames(), (TStrings{"a", "b", "c"}));
  m.Delete("A", "k");
  m.Delete("a", "missing");
  EXPECT_EQ(m.SectionKeys("a"), (TStrings{"bare", "new"}));
  // Names and values a line would not hold as written.
  for (auto [section, key, value] :
       {std::tuple{"a", " k", "v"}, {"a", "k=", "v"}, {"a", ";k", "v"}, {"a", "[k", "v"},
        {"a]", "k", "v"}, {"a", "k", " v"}, {"a", "k", "v\r\nx=1"}, {"", "k", "v"}, {"a", "", "v"}})
    EXPECT_FALSE(m.Write(section, key, value)) << section << "|" << key << "|" << value;
}

TEST(IniEdit, ChangesOneLineAndLeavesEveryOtherByte) {
  const std::string text = "; c\r\n[A]\r\n  k = 1 \r\nj=2\r\n\r\n[b]\n";
  EXPECT_EQ(IniTextWithValue(text, "a", "K", "9"), "; c\r\n[A]\r\n  k=9\r\nj=2\r\n\r\n[b]\n");
  EXPECT_EQ(IniTextWithValue(text, "a", "n", "9"), "; c\r\n[A]\r\n  k = 1 \r\nj=2\r\nn=9\r\n\r\n[b]\n");
  EXPECT_EQ(IniTextWithValue(text, "b", "n", "9"), "; c\r\n[A]\r\n  k = 1 \r\nj=2\r\n\r\n[b]\r\nn=9\n");
  EXPECT_EQ(IniTextWithValue("[a]\r\nk=1", "z", "n", "9"), "[a]\r\nk=1\r\n[z]\r\nn=9\r\n");
  EXPECT_EQ(IniTextWithValue("", "z", "n", "9"), "[z]\r\nn=9\r\n");
  EXPECT_EQ(IniTextWithValue(text, "a", "k", " 9"), std::nullopt);
  EXPECT_EQ(IniTextWithoutKey(text, "A", "k"), "; c\r\n[A]\r\nj=2\r\n\r\n[b]\n");
  EXPECT_EQ(IniTextWithoutKey(text, "a", "x"), text);
  // The first section of the name that has the key loses it.
  EXPECT_EQ(IniTextWithoutKey("[a]\r\n[a]\r\nk=1\r\n", "a", "k"), "[a]\r\n[a]\r\n");
}
