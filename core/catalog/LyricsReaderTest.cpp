#include "core/catalog/LyricsReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <system_error>
#include <vector>

#include "core/catalog/CatalogBuilder.h"
#include "core/catalog/PlainCatalogSearch.h"
#include "tools/testsupport/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

// GBK texts.
#define QINGGE "\xC7\xE9\xB8\xE8"            // 情歌
#define GESHOUJIA "\xB8\xE8\xCA\xD6\xBC\xD7"  // 歌手甲
#define GESHOU "\xB8\xE8\xCA\xD6"             // 歌手
#define XIANCHANGBAN "\xCF\xD6\xB3\xA1\xB0\xE6"  // 现场版
#define BIEREN "\xB1\xF0\xC8\xCB"             // 别人
#define YI "\xD2\xD2"                         // 乙
#define WIDE_OPEN "\xA3\xA8"                  // （
#define WIDE_CLOSE "\xA3\xA9"                 // ）

// A new file put in the old one's place, as an update would do it; where the
// system keeps a file that is held from being replaced, it stays.
void Replace(const TScratchFolder& folder, const std::string& name, const std::string& bytes) {
  folder.Write("new-" + name, bytes);
  std::error_code ec;
  fs::rename(folder.Path("new-" + name), folder.Path(name), ec);
}

void WriteCatalog(const TScratchFolder& folder, const TCatalogBuilder& b) {
  folder.Write("db1.dat", b.Titles);
  folder.Write("db2.dat", b.Singers);
  folder.Write("db3.dat", b.By);
  folder.Write("db4.dat", b.Index);
}

std::vector<int32_t> Ids(const std::vector<TSearchInfo>& hits) {
  std::vector<int32_t> ids;
  for (const TSearchInfo& h : hits) ids.push_back(std::stoi(h.Id));
  return ids;
}

struct TRecordSpec {
  int32_t id;
  const char* title;
  const char* singer;
};

struct TQueryCase {
  const char* name;
  std::vector<TRecordSpec> records;
  const char* title;
  const char* singer;
  int mode;
  std::vector<int32_t> expected;
};

std::ostream& operator<<(std::ostream& os, const TQueryCase& c) { return os << c.name; }

class LyricsReaderQuery : public testing::TestWithParam<TQueryCase> {};

}  // namespace

TEST_P(LyricsReaderQuery, FindsTheExpectedRecordsInIndexOrder) {
  const TQueryCase& c = GetParam();
  TCatalogBuilder b;
  for (const TRecordSpec& r : c.records) b.Add(r.id, r.title, r.singer, "by");
  TLyricsReader reader("");
  reader.Assign(b.Index, b.Titles, b.Singers, b.By);
  std::vector<TSearchInfo> hits = reader.Search(c.title, c.singer);
  EXPECT_EQ(reader.LastSearchMode(), c.mode);
  EXPECT_EQ(Ids(hits), c.expected);
}

// Each case holds decoys that only the containment pass would find, so a hit
// list without them shows that the exact pass answered.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, LyricsReaderQuery,
    testing::Values(
        TQueryCase{"MainPartEqualsTheTitle",
                   {{1, QINGGE "(Live)", GESHOUJIA}, {2, QINGGE "2", BIEREN}},
                   QINGGE, GESHOUJIA, 0, {1}},
        TQueryCase{"BracketAtTheStartLeavesTheTextAfterIt",
                   {{1, "(Live)" QINGGE, BIEREN}, {2, QINGGE "2", BIEREN}},
                   QINGGE, "", 1, {1}},
        TQueryCase{"FullWidthBracketsCutTwoBytes",
                   {{1, QINGGE WIDE_OPEN XIANCHANGBAN WIDE_CLOSE, BIEREN}, {2, QINGGE "2", BIEREN}},
                   QINGGE, "", 1, {1}},
        TQueryCase{"InnerPartEqualsTheTitle",
                   {{1, QINGGE "(live)", BIEREN}, {2, "olive", BIEREN}},
                   "live", "", 1, {1}},
        TQueryCase{"CapitalsFailThePreTestSoContainmentAnswers",
                   {{1, QINGGE "(Live)", BIEREN}, {2, "olive", BIEREN}},
                   "live", "", 1, {1, 2}},
        TQueryCase{"UnclosedBracketLosesTheLastByte",
                   {{1, QINGGE "(live", BIEREN}}, "live", "", 1, {1}},
        TQueryCase{"UnclosedBracketLosesToAnExactRecord",
                   {{1, QINGGE "(live", BIEREN}, {2, "live", BIEREN}}, "live", "", 1, {2}},
        TQueryCase{"TitleHoldingSingerAndTitle",
                   {{1, QINGGE, GESHOUJIA}, {2, QINGGE, BIEREN}},
                   GESHOUJIA " " QINGGE, "", 1, {1}},
        TQueryCase{"ExactTitleBySomeoneElse",
                   {{1, QINGGE, BIEREN}}, QINGGE, GESHOUJIA, 0, {1}},
        TQueryCase{"TitleContainedAndSingerEqual",
                   {{1, QINGGE "x", GESHOUJIA}, {2, QINGGE "x", BIEREN}},
                   QINGGE, GESHOUJIA, 0, {1}},
        TQueryCase{"NoExactHitGivesEverySongOfTheSinger",
                   {{1, "a", GESHOUJIA}, {2, "b", BIEREN}, {3, "c", GESHOUJIA YI}},
                   "zzz", GESHOUJIA, 0, {1, 3}},
        TQueryCase{"BothEmptyGivesRecordsWithoutASinger",
                   {{1, "a", ""}, {2, "b", "x"}, {3, "c", "(abc)"}, {4, "d", " \t "}},
                   "", "", 2, {1, 3, 4}},
        TQueryCase{"SingerOnlyMatchesTheNormalisedSinger",
                   {{1, "a", GESHOUJIA "(Live)"}, {2, "b", GESHOUJIA YI}},
                   "", GESHOUJIA, 2, {1}},
        TQueryCase{"SingerOnlyFallsBackToContainment",
                   {{1, "a", GESHOUJIA YI}, {2, "b", BIEREN}}, "", GESHOU, 2, {1}},
        TQueryCase{"BlankTitleCannotPassThePreTest",
                   {{1, QINGGE, GESHOUJIA}, {2, "a", GESHOUJIA YI}, {3, "b", BIEREN}},
                   "  ", GESHOUJIA, 0, {1, 2}},
        TQueryCase{"QueryIsTrimmedAndLowerCased",
                   {{1, "abc", "x"}}, "  ABC ", "", 1, {1}},
        // "\xB0\x41" is one character whose trail byte is "A".
        TQueryCase{"TrailBytesAreNeitherLowerCasedNorMatched",
                   {{1, "\xB0\x41", "x"}, {2, "\xB0" "a", "x"}}, "a", "", 1, {}}),
    [](const testing::TestParamInfo<TQueryCase>& info) { return std::string(info.param.name); });

TEST(LyricsReader, StoresTitleAndSingerTrimmedAsEachPassCompared) {
  TCatalogBuilder b;
  b.Add(7, " " QINGGE "\t", " " GESHOUJIA " ", " by ");
  TLyricsReader reader("");
  reader.Assign(b.Index, b.Titles, b.Singers, b.By);
  struct Case {
    const char* title;
    const char* singer;
    const char* storedTitle;
    const char* storedSinger;
  } cases[] = {
      {QINGGE, GESHOUJIA, QINGGE, GESHOUJIA},                  // pass 1, mode 0
      {QINGGE, "", QINGGE, GESHOUJIA},                         // pass 1, mode 1
      {"", GESHOUJIA, " " QINGGE "\t", GESHOUJIA},             // pass 1, mode 2
      {"\xC7\xE9", "nobody", QINGGE, GESHOUJIA},               // pass 2, mode 0
      {"\xC7\xE9" "x", "", nullptr, nullptr},                  // no hit at all
      {"\xC7\xE9", "", QINGGE, " " GESHOUJIA " "},             // pass 2, mode 1
      {"", GESHOU, " " QINGGE "\t", GESHOUJIA},                // pass 2, mode 2
  };
  for (const Case& c : cases) {
    std::vector<TSearchInfo> hits = reader.Search(c.title, c.singer);
    if (!c.storedTitle) {
      EXPECT_TRUE(hits.empty());
      continue;
    }
    ASSERT_EQ(hits.size(), 1u) << c.title << "/" << c.singer;
    EXPECT_EQ(hits[0].Id, "7");
    EXPECT_EQ(hits[0].Title, c.storedTitle) << c.title << "/" << c.singer;
    EXPECT_EQ(hits[0].Singer, c.storedSinger) << c.title << "/" << c.singer;
    EXPECT_EQ(hits[0].By, " by ");
  }
}

TEST(LyricsReader, LoadsTheFourFilesAndVisitsEveryWholeRecord) {
  TScratchFolder folder;
  TCatalogBuilder b;
  for (int i = 0; i < 50; ++i) b.Add(1000 + i, "t" + std::to_string(i), "x", "u");
  b.Add(-5, "last", "x", "");
  b.Index += std::string(19, '\x7F');  // a trailing piece shorter than a record
  WriteCatalog(folder, b);

  TLyricsReader reader(folder.Folder());
  EXPECT_EQ(reader.LoadedFolder(), folder.Folder());
  EXPECT_EQ(reader.RecordCount(), 51u);
  std::vector<TSearchInfo> hits = reader.Search("", "x");
  ASSERT_EQ(hits.size(), 51u);
  EXPECT_EQ(hits.front().Id, "1000");
  EXPECT_EQ(hits.back().Id, "-5");
  EXPECT_EQ(hits.back().Title, "last");
}

TEST(LyricsReader, SkipsARecordWhoseTextReachesPastItsFile) {
  TCatalogBuilder b;
  b.Add(1, "abc", "x", "u");
  b.Add(2, "abd", "x", "u");
  uint32_t end = static_cast<uint32_t>(b.Titles.size());
  b.AddRaw(3, end - 1, 2, 0, 1, 0, 1);        // title one byte past the end
  b.AddRaw(4, 0xFFFFFFFFu, 1, 0, 1, 0, 1);    // offset far past the end
  b.AddRaw(5, 0, 1, 0, 1, 0xFFFFFFF0u, 255);  // uploader past the end
  b.AddRaw(6, end, 0, 0, 1, 0, 0);            // empty title right at the end: valid
  TLyricsReader reader("");
  reader.Assign(b.Index, b.Titles, b.Singers, b.By);
  EXPECT_EQ(Ids(reader.Search("", "x")), (std::vector<int32_t>{1, 2, 6}));
}

TEST(LyricsReader, AMissingFileLeavesTheCatalogueEmpty) {
  for (const char* missing : {"db1.dat", "db2.dat", "db3.dat", "db4.dat"}) {
    TScratchFolder folder;
    TCatalogBuilder b;
    b.Add(1, QINGGE, GESHOUJIA, "u");
    WriteCatalog(folder, b);
    fs::remove(fs::path(folder.Folder()) / missing);
    TLyricsReader reader(folder.Folder());
    EXPECT_EQ(reader.RecordCount(), 0u) << missing;
    EXPECT_TRUE(reader.Search(QINGGE, GESHOUJIA).empty()) << missing;
    EXPECT_TRUE(reader.Search("", "").empty()) << missing;
  }
}

TEST(LyricsReader, KeepsItsCatalogueWhenTheSameOrAnIncompleteFolderIsLoaded) {
  TScratchFolder good, incomplete;
  TCatalogBuilder b;
  b.Add(1, QINGGE, GESHOUJIA, "u");
  WriteCatalog(good, b);
  incomplete.Write("db1.dat", "zz");

  TLyricsReader reader(good.Folder());
  ASSERT_EQ(reader.RecordCount(), 1u);
  TCatalogBuilder changed;  // the files change on disk, the folder stays
  changed.Add(2, QINGGE, GESHOUJIA, "u");
  Replace(good, "db1.dat", changed.Titles);
  Replace(good, "db2.dat", changed.Singers);
  Replace(good, "db3.dat", changed.By);
  Replace(good, "db4.dat", changed.Index);
  reader.LoadFiles(good.Folder());  // same folder: nothing is read again
  EXPECT_EQ(Ids(reader.Search(QINGGE, "")), (std::vector<int32_t>{1}));
  reader.LoadFiles(incomplete.Folder());
  EXPECT_EQ(reader.LoadedFolder(), incomplete.Folder());
  EXPECT_EQ(Ids(reader.Search(QINGGE, "")), (std::vector<int32_t>{1}));
}

namespace {

// Pieces of generated texts: brackets of both widths, capitals of every kind
// the code page lowers, double-byte text, a character whose trail byte reads
// as "A", and spaces and control bytes for the ends.
const char* const kPieces[] = {
    "(", ")", WIDE_OPEN, WIDE_CLOSE, " ", "\t", "Live", "live", "LIVE", "a", "B",
    "\xA3\xCC\xA3\xE9", "\xA3\xEC\xA3\xE9",  // Ｌｉ, ｌｉ
    "\xA6\xA1", "\xA6\xC1", "\xA7\xA1", "\xA7\xD1",  // Α α А а
    "\xB0\x41", "\xB0\x61",  // characters whose trail bytes read as "A" and "a"
    "\xA2\xFB",                // Ⅺ, which has no small form in the code page
    "\xC7\xE9", "\xB8\xE8", "\xCA\xD6", "\xBC\xD7", QINGGE, GESHOUJIA, "\xA3"};

std::string Pieces(std::mt19937& rng, int most) {
  std::uniform_int_distribution<int> count(0, most);
  std::uniform_int_distribution<size_t> pick(0, std::size(kPieces) - 1);
  std::string s;
  for (int n = count(rng); n > 0; --n) s += kPieces[pick(rng)];
  return s.substr(0, 255);
}

// A query a player would send: a record's text, a piece of it, its capitals
// changed, spaces added, the singer and title together, or anything at all.
std::string QueryFrom(std::mt19937& rng, const std::vector<plain_catalog::TRecord>& records,
                      bool title) {
  std::uniform_int_distribution<int> kind(0, 7);
  const plain_catalog::TRecord& r =
      records[std::uniform_int_distribution<size_t>(0, records.size() - 1)(rng)];
  std::string s = title ? r.Title : r.Singer;
  switch (kind(rng)) {
    case 0: return "";
    case 1: return Pieces(rng, 4);
    case 2: return s.substr(std::min<size_t>(s.size(), 2), 4);
    case 3: return "  " + s + " ";
    case 4: return r.Singer + " " + r.Title;
    case 5:
      for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      return s;
    default: return TrimEx(s, TrimBoth);
  }
}

void ExpectSameHitsAsAPlainScan(const TCatalogBuilder& b, unsigned seed, int queries) {
  std::mt19937 rng(seed);
  TLyricsReader reader("");
  reader.Assign(b.Index, b.Titles, b.Singers, b.By);
  const std::vector<plain_catalog::TRecord> records =
      plain_catalog::Records(b.Index, b.Titles, b.Singers, b.By);
  ASSERT_FALSE(records.empty());
  int hitQueries = 0;
  for (int q = 0; q < queries; ++q) {
    const std::string title = QueryFrom(rng, records, true);
    const std::string singer = QueryFrom(rng, records, false);
    int mode = -1;
    const std::vector<TSearchInfo> expected = plain_catalog::Search(records, title, singer, mode);
    const std::vector<TSearchInfo> hits = reader.Search(title, singer);
    ASSERT_EQ(reader.LastSearchMode(), mode);
    ASSERT_EQ(hits.size(), expected.size()) << "title '" << title << "' singer '" << singer << "'";
    for (size_t i = 0; i < hits.size(); ++i) {
      ASSERT_EQ(hits[i].Id, expected[i].Id) << "title '" << title << "' singer '" << singer << "'";
      ASSERT_EQ(hits[i].Title, expected[i].Title);
      ASSERT_EQ(hits[i].Singer, expected[i].Singer);
      ASSERT_EQ(hits[i].By, expected[i].By);
    }
    hitQueries += !hits.empty();
  }
  EXPECT_GT(hitQueries, queries / 4);  // the queries do find records
}

}  // namespace

TEST(LyricsReader, FindsWhatAPlainScanOfEveryRecordFinds) {
  std::mt19937 rng(16);
  std::vector<std::string> singers;
  for (int i = 0; i < 25; ++i) singers.push_back(Pieces(rng, 4));
  TCatalogBuilder b;
  for (int n = 0; n < 400; ++n)
    b.Add(n, Pieces(rng, 10), singers[static_cast<size_t>(n) % singers.size()], Pieces(rng, 2));
  b.AddRaw(400, 0xFFFFFF00u, 4, 0, 1, 0, 0);  // past its file: never a hit
  TLyricsReader reader("");
  reader.Assign(b.Index, b.Titles, b.Singers, b.By);
  EXPECT_GT(reader.PreparedBytes(), 0u);
  ExpectSameHitsAsAPlainScan(b, 1, 1000);

  // The same records in the opposite order: their texts no longer follow one
  // another in the files.
  TCatalogBuilder reversed;
  reversed.Titles = b.Titles;
  reversed.Singers = b.Singers;
  reversed.By = b.By;
  for (size_t at = b.Index.size() - 20; at >= 20; at -= 20) reversed.Index += b.Index.substr(at, 20);
  reader.Assign(reversed.Index, reversed.Titles, reversed.Singers, reversed.By);
  EXPECT_GT(reader.PreparedBytes(), 0u);
  ExpectSameHitsAsAPlainScan(reversed, 3, 500);

  // Every record whole and no text with anything to trim: where each text
  // lies is then read from the index alone.
  TCatalogBuilder trimmed;
  for (int n = 0; n < 400; ++n)
    trimmed.Add(n, TrimEx(Pieces(rng, 10), TrimBoth),
                TrimEx(singers[static_cast<size_t>(n) % singers.size()], TrimBoth),
                Pieces(rng, 2));
  reader.Assign(trimmed.Index, trimmed.Titles, trimmed.Singers, trimmed.By);
  EXPECT_GT(reader.PreparedBytes(), 0u);
  ExpectSameHitsAsAPlainScan(trimmed, 5, 500);
}

TEST(LyricsReader, SearchesRecordsThatShareTheirTextsAsTheyAre) {
  // Every record points at the same texts: copies of them would outgrow the
  // catalogue, so the search reads the records as they are, with the same hits.
  TCatalogBuilder b;
  std::string title = " " QINGGE "(Live) ";
  while (title.size() < 250) title += "\xA3\xCC\xA3\xE9VE ";  // ＬｉVE
  title.resize(255);
  b.Add(1, title, GESHOUJIA, "by");
  b.Add(2, "\xA3\xCC\xA3\xE9VE", "A" WIDE_OPEN "B" WIDE_CLOSE, "by");
  for (int n = 3; n < 200; ++n) {
    if (n % 2)
      b.AddRaw(n, 0, 255, 0, 6, 0, 2);
    else
      b.AddRaw(n, 255, 8, 6, 7, 2, 2);
  }
  TLyricsReader reader("");
  reader.Assign(b.Index, b.Titles, b.Singers, b.By);
  EXPECT_EQ(reader.PreparedBytes(), 0u);
  ExpectSameHitsAsAPlainScan(b, 2, 150);
}
