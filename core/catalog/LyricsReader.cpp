#include "core/catalog/LyricsReader.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/ByteScan.h"
#include "core/LowerCase.h"
#include "core/StringHelpers.h"
#include "core/Text.h"
#include "core/catalog/RecordText.h"

namespace {

constexpr size_t kHeaderSize = 20;
constexpr size_t kRecordSize = 20;

// "An empty text is contained in nothing."
bool Contains(std::string_view hay, std::string_view needle) {
  return !needle.empty() && ContainsText(hay, needle);
}

TSearchInfo Hit(int32_t id, std::string_view title, std::string_view singer, std::string_view by) {
  return TSearchInfo{std::to_string(id), std::string(title), std::string(singer),
                     std::string(by)};
}

// One record's title and singer as the passes compare them: trimmed, and
// trimmed and lower-cased.
struct TTexts {
  std::string_view Title, Singer, LowerTitle, LowerSinger;
};

}  // namespace

struct TLyricsReader::TQuery {
  uint8_t Mode;
  std::string Tl, Sl, Tt, St;  // lower-cased; and without spaces at the ends
};

TLyricsReader::TLyricsReader(const std::string& Folder) { LoadFiles(Folder); }

void TLyricsReader::LoadFiles(const std::string& NewFolder) {
  if (NewFolder == Folder) return;
  Folder = NewFolder;
  std::optional<TFileBytes> files[4];
  for (int i = 0; i < 4; ++i)
    if (!(files[i] = TFileBytes::Open(Folder + "db" + std::to_string(i + 1) + ".dat", kMaxFileSize)))
      return;
  TitleStream = std::move(*files[0]);
  SingerStream = std::move(*files[1]);
  ByStream = std::move(*files[2]);
  IndexStream = std::move(*files[3]);
  Prepare();
}

void TLyricsReader::Assign(std::string Index, std::string Titles, std::string Singers,
                           std::string By) {
  IndexStream = TFileBytes(std::move(Index));
  TitleStream = TFileBytes(std::move(Titles));
  SingerStream = TFileBytes(std::move(Singers));
  ByStream = TFileBytes(std::move(By));
  Prepare();
}

size_t TLyricsReader::RecordCount() const {
  const size_t size = IndexStream.Size();
  return size < kHeaderSize ? 0 : (size - kHeaderSize) / kRecordSize;
}

bool TLyricsReader::ReadRecord(size_t index, TRecord& record) const {
  const TTextFile title = TitleFile(), singer = SingerFile(), by = ByFile();
  // A text that reaches past the end of its file makes the record unreadable.
  if (!title.Holds(index) || !singer.Holds(index) || !by.Holds(index)) return false;
  record.Id = static_cast<int32_t>(
      byte_scan::Load32(IndexStream.View().data() + kHeaderSize + index * kRecordSize + 1));
  record.Title = title.Text(index);
  record.Singer = singer.Text(index);
  record.By = by.Text(index);
  return true;
}

TTextFile TLyricsReader::TitleFile() const {
  return {TitleStream.View(), IndexStream.View(), kHeaderSize + 5, kRecordSize};
}

TTextFile TLyricsReader::SingerFile() const {
  return {SingerStream.View(), IndexStream.View(), kHeaderSize + 10, kRecordSize};
}

TTextFile TLyricsReader::ByFile() const {
  return {ByStream.View(), IndexStream.View(), kHeaderSize + 15, kRecordSize};
}

void TLyricsReader::Prepare() {
  Prepared.Clear();
  // Records may share their texts; copies of texts shared that widely would
  // outgrow the catalogue itself, and such a catalogue is searched as it is.
  const size_t catalogue =
      IndexStream.Size() + TitleStream.Size() + SingerStream.Size() + ByStream.Size();
  Prepared.Build(TitleFile(), SingerFile(), ByFile(), RecordCount(), catalogue);
}

const std::vector<uint32_t>* TLyricsReader::ExactCandidates(const TQuery& q,
                                                            std::vector<uint32_t>& out) const {
  if (Prepared.Count() == 0) return nullptr;
  TCatalogIndex::TEqualTo wanted;
  const std::string_view tt = q.Tt, st = q.St;
  if (q.Mode == 2) {
    wanted.SingerMain = &st;
  } else {
    if (tt.empty()) return &out;  // no record passes the pre-test
    wanted.TitlePart = &tt;
    if (q.Mode == 0) wanted.SingerMain = &st;
    if (q.Mode == 1) wanted.TitleWithin = &tt;
  }
  Prepared.Equal(wanted, out);
  return &out;
}

const std::vector<uint32_t>* TLyricsReader::ContainingCandidates(const TQuery& q,
                                                                 std::vector<uint32_t>& out) const {
  if (Prepared.Count() == 0) return nullptr;
  if (q.Mode != 2) {
    Prepared.TitlesContaining(TitleFile(), q.Tl, out);
    if (q.Tt != q.Tl) Prepared.TitlesContaining(TitleFile(), q.Tt, out);
  }
  if (q.Mode != 1) {
    Prepared.SingersContaining(SingerFile(), q.Sl, out);
    if (q.St != q.Sl) Prepared.SingersContaining(SingerFile(), q.St, out);
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return &out;
}

template <typename Test>
void TLyricsReader::Collect(const std::vector<uint32_t>* candidates, bool trimTitle,
                            bool trimSinger, Test test, std::vector<TSearchInfo>& hits) const {
  std::string lowerTitle, lowerSinger;  // for a catalogue searched as it is
  auto visit = [&](size_t i) {
    TRecord r;
    if (!ReadRecord(i, r)) return;  // a record past its text file is skipped
    TTexts t{TrimmedView(r.Title), TrimmedView(r.Singer), {}, {}};
    if (Prepared.Count() != 0) {
      t.LowerTitle = Prepared.LowerTitle(TitleFile(), i);
      t.LowerSinger = Prepared.LowerSinger(SingerFile(), i);
    } else {
      lowerTitle.assign(t.Title);
      AnsiLowerCaseInPlace(lowerTitle);
      lowerSinger.assign(t.Singer);
      AnsiLowerCaseInPlace(lowerSinger);
      t.LowerTitle = lowerTitle;
      t.LowerSinger = lowerSinger;
    }
    if (test(t))
      hits.push_back(Hit(r.Id, trimTitle ? t.Title : r.Title, trimSinger ? t.Singer : r.Singer,
                         r.By));
  };
  if (candidates) {
    for (uint32_t i : *candidates) visit(i);
  } else {
    for (size_t i = 0, count = RecordCount(); i < count; ++i) visit(i);
  }
}

std::vector<TSearchInfo> TLyricsReader::Search(std::string_view Title, std::string_view Singer) {
  SearchMode = !Title.empty() ? (!Singer.empty() ? 0 : 1) : 2;
  TQuery q{SearchMode, AnsiLowerCase(Title), AnsiLowerCase(Singer), {}, {}};
  q.Tt = TrimSpaces(q.Tl);
  q.St = TrimSpaces(q.Sl);

  std::vector<TSearchInfo> hits;
  std::vector<uint32_t> candidates;

  // Pass 1: exact match on the bracket-split texts.
  auto exact = [&q](const TTexts& t) {
    if (q.Mode == 2) return SplitAtBrackets(t.LowerSinger).Main == q.St;
    // The pre-test compares with the title as stored, not lower-cased.
    if (!Contains(t.Title, q.Tt) && !Contains(q.Tt, t.Title)) return false;
    TRecordParts title = SplitAtBrackets(t.LowerTitle);
    if (title.Main == q.Tt || (title.HasInner && title.Inner == q.Tt)) return true;
    if (q.Mode == 0) return SplitAtBrackets(t.LowerSinger).Main == q.St;
    // A query title that holds both singer and title, as a file name does.
    return Contains(q.Tt, t.Title) && Contains(q.Tt, t.Singer);
  };
  Collect(ExactCandidates(q, candidates), q.Mode != 2, true, exact, hits);
  if (!hits.empty()) return hits;

  // Pass 2: containment on the lower-cased texts. A trimmed query that equals
  // the untrimmed one need not be looked for twice.
  auto containing = [&q](const TTexts& t) {
    if (q.Mode != 2 && (Contains(t.LowerTitle, q.Tl) ||
                        (q.Tt != q.Tl && Contains(t.LowerTitle, q.Tt))))
      return true;
    return q.Mode != 1 && (Contains(t.LowerSinger, q.Sl) ||
                           (q.St != q.Sl && Contains(t.LowerSinger, q.St)));
  };
  candidates.clear();
  Collect(ContainingCandidates(q, candidates), q.Mode != 2, q.Mode != 1, containing, hits);
  return hits;
}
