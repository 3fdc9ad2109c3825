// The INI model against the profile functions themselves: for a table of
// tricky files, every list and value the model gives is what
// GetPrivateProfileSectionNames and GetPrivateProfileString give, before and
// after writes and deletes made through WritePrivateProfileString.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/IniEdit.h"
#include "core/IniFiles.h"
#include "core/IniModel.h"
#include "core/IniSections.h"
#include "core/LowerCase.h"
#include "tools/testsupport/TempFolder.h"

namespace {

using TStrings = std::vector<std::string>;

struct TFileCase {
  const char* name;
  std::string text;
};

const TFileCase kFiles[] = {
    {"Plain", "[a]\r\nk=v\r\nother=w\r\n"},
    {"BlanksAroundNamesAndValues", "  [ Sec ]  \r\n  Key  =  value with spaces  \r\n"},
    {"TabsAndControlZ", "[t]\t\r\n\tk\t=\tv\t\x1a\r\n"},
    {"CaseOfNames", "[MixedCase]\r\nKeyName=1\r\n"},
    {"RepeatedSection", "[a]\r\nx=1\r\n[b]\r\nz=0\r\n[A]\r\nx=2\r\ny=3\r\n"},
    {"RepeatedKey", "[a]\r\nk=1\r\nK=2\r\nk=3\r\n"},
    {"Quotes", "[q]\r\nd=\"quoted\"\r\ns='single'\r\nm=\"mismatch'\r\no=\"\r\nt=\"a\"b\"\r\n"
               "e=\"\"\r\nin=a\"b\"\r\n"},
    {"CommentsAndBareLines", "; top\r\n[c]\r\n;k=v\r\nbare line\r\nk=v\r\n# hash=1\r\n"},
    {"KeysBeforeAnySection", "k=v\r\nj=w\r\n[a]\r\nx=1\r\n"},
    {"LineEnds", "[a]\nk=1\rj=2\r\n[b]\r\r\nz=3\n\n[c]\rw=4"},
    {"NoFinalLineEnd", "[a]\r\nk=v"},
    {"EmptyValuesAndNames", "[a]\r\nk=\r\n=v\r\n = w\r\nj= \r\n"},
    {"BracketLines", "[a]]\r\nx=0\r\n[b]c]\r\nx=1\r\n[broken\r\ny=2\r\n[]\r\nz=3\r\n[ ]\r\nq=4\r\n"},
    {"BareLineBeforeItsKey", "[x]\r\nk\r\nk=\"q\"\r\nj=1\r\n"},
    {"EqualsAndSemicolonsInValues", "[a]\r\nk=a=b\r\nj=v ; not a comment\r\n"},
    {"EmptyNameFirst", "[a]\r\n=v\r\nj=1\r\n[b]\r\n = w\r\n=x\r\nk=2\r\n"},
    {"SectionWithoutKeys", "[empty]\r\n[full]\r\nk=v\r\n"},
    {"GbkNamesAndValues", "[\xB8\xE8\xB4\xCA]\r\n\xC3\xFB=\xD6\xB5\r\n"},        // [歌词] 名=值
    {"GbkTrailByteIsABracket", "[x\x81\x5D]\r\nk=1\r\n[y\x81\x5D" "z]\r\nj=2\r\n"},
    {"GbkCapitals", "[\xA3\xC1\xA3\xC2]\r\n\xA6\xA1=1\r\n"},                   // [ＡＢ] Α=1
    {"IdeographicSpace", "[a]\r\n\xA1\xA1k\xA1\xA1=\xA1\xA1v\xA1\xA1\r\n"},
    {"LongValue", "[a]\r\nk=" + std::string(3000, 'x') + "\r\nj=" + std::string(2047, 'y') +
                      "\r\n"},
    {"Empty", ""},
    {"OnlyBlankLines", "\r\n  \r\n\t\r\n"},
    {"LinkDbLike", "[mysong7]\r\nMusicFile=C:\\Music\\My Song.mp3\r\nfl1=C:\\l\\a.lrc\r\n"
                   "lk2=C:\\l\\b.lrc\r\nul4=C:\\l\\e.lrc\r\n[other12]\r\nMusicFile=D:\\x.mp3\r\n"},
};

constexpr const char* kMissing = "<missing>";

bool Padded(const std::string& s) {
  return !s.empty() && (s.front() == ' ' || s.back() == '\t' || s.back() == ' ');
}

// The names a read may be asked with: each as written, cased otherwise and
// with blanks around it, and a few that no file has.
TStrings Probes(const TStrings& names) {
  TStrings probes = {"nothing here", "bare line", ";k", "# hash", "x"};
  for (const std::string& n : names) {
    probes.push_back(n);
    probes.push_back(AnsiLowerCase(n));
    std::string upper = n;
    for (char& c : upper)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    probes.push_back(upper);
    probes.push_back(" " + n + "\t");
  }
  return probes;
}

// Every read the model answers, compared with the profile functions' answer.
void ExpectSameReads(const TIniModel& m, const std::string& file, const std::string& label) {
  const TStrings sections = IniSectionNames(file);
  EXPECT_EQ(m.SectionNames(), sections) << label;
  for (const std::string& section : Probes(sections)) {
    const TStrings keys = IniSectionKeys(file, section);
    if (!Padded(section)) EXPECT_EQ(m.SectionKeys(section), keys) << label << " [" << section << "]";
    TIniPairs pairs;
    // SectionValues answers as reads with an empty default.
    for (const std::string& key : keys) pairs.emplace_back(key, IniReadString(file, section, key, ""));
    if (!Padded(section)) EXPECT_EQ(m.SectionValues(section), pairs) << label << " [" << section << "]";
    for (const std::string& key : Probes(keys)) {
      const std::string expected = IniReadString(file, section, key, kMissing);
      EXPECT_EQ(m.Value(section, key).value_or(kMissing), expected)
          << label << " [" << section << "] " << key;
    }
  }
}

class IniModelSystem : public testing::TestWithParam<TFileCase> {
 protected:
  // A new file for every step: the profile functions keep files they read.
  std::string Write(const std::string& text) {
    const std::string name = "f" + std::to_string(files_++) + ".ini";
    EXPECT_TRUE(folder_.Write(name, text));
    return folder_ / name;
  }

  TTempFolder folder_;
  int files_ = 0;
};

}  // namespace

TEST_P(IniModelSystem, ReadsAsTheProfileFunctions) {
  const std::string file = Write(GetParam().text);
  std::optional<TIniModel> m = TIniModel::Parse(GetParam().text);
  ASSERT_TRUE(m);
  ExpectSameReads(*m, file, GetParam().name);
}

// Each change made three ways: by the profile functions to one copy of the
// file, by our own edit of the text to another, and to the model; all three
// must read alike.
TEST_P(IniModelSystem, ChangesAsTheProfileFunctionsMakeThem) {
  std::optional<TIniModel> model = TIniModel::Parse(GetParam().text);
  ASSERT_TRUE(model);
  const TStrings sections = model->SectionNames();
  const std::string first = sections.empty() ? "a" : sections.front();
  const std::string last = sections.empty() ? "a" : sections.back();
  const TStrings keys = model->SectionKeys(first);
  const std::string key = keys.empty() ? "k" : keys.front();
  struct Step {
    const char* what;
    bool remove;
    std::string section, key, value;
  };
  const Step steps[] = {
      {"new key", false, first, "NewKey", "new value"},
      {"existing key", false, first, key, "changed"},
      {"key in another case", false, last, "NEWKEY", "x"},
      {"empty value", false, first, key, ""},
      {"quoted value", false, first, "q", "\"in quotes\""},
      {"new section", false, "Brand New", "k", "v"},
      {"bare line given a value", false, "c", "bare line", "now"},
      {"section in another case", false, "BRAND new", "j", "w"},
      {"delete", true, first, key, ""},
      {"delete again", true, first, key, ""},
      {"delete in another case", true, "brand NEW", "K", ""},
      {"delete missing", true, "nowhere", "k", ""},
  };
  std::string text = GetParam().text;
  for (const Step& step : steps) {
    const std::string label = std::string(GetParam().name) + ", " + step.what;
    const std::string file = Write(text);
    std::optional<std::string> edited;
    if (step.remove) {
      IniDeleteKey(file, step.section, step.key);
      model->Delete(step.section, step.key);
      edited = IniTextWithoutKey(text, step.section, step.key);
    } else {
      IniWriteString(file, step.section, step.key, step.value);
      // Where the model cannot follow, the file is read again.
      if (!model->Write(step.section, step.key, step.value))
        model = TIniModel::Parse(folder_.Read(file.substr(folder_.Path().size())));
      edited = IniTextWithValue(text, step.section, step.key, step.value);
    }
    ASSERT_TRUE(model) << label;
    ExpectSameReads(*model, file, label + " (profile functions)");
    if (edited) ExpectSameReads(*model, Write(*edited), label + " (our edit)");
    text = folder_.Read(file.substr(folder_.Path().size()));
  }
}

INSTANTIATE_TEST_SUITE_P(Files, IniModelSystem, testing::ValuesIn(kFiles),
                         [](const testing::TestParamInfo<TFileCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(IniModelSystemFallback, TextsTheProfileFunctionsDoNotReadAsPlainTextAreNotModelled) {
  const std::string cases[] = {
      "\xEF\xBB\xBF[a]\r\nk=v\r\n",                    // UTF-8 byte-order mark
      std::string("\xFF\xFE[\0a\0]\0", 8),             // UTF-16LE byte-order mark
      std::string("[a]\r\nk=v\0w\r\n", 12),            // a NUL byte
      "[a]\r\nk=\x81\r\n",                             // a lead byte without its trail byte
      "[a]\r\nk=\x80\r\n",
  };
  for (const std::string& text : cases) EXPECT_FALSE(TIniModel::Parse(text)) << text;
}
