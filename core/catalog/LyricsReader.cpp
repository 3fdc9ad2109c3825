#include "core/catalog/LyricsReader.h"

#include <cstdio>
#include <memory>
#include <new>
#include <utility>

#include "core/StringHelpers.h"
#include "core/Text.h"

namespace {

constexpr size_t kHeaderSize = 20;
constexpr size_t kRecordSize = 20;
constexpr std::string_view kOpen = "(", kWideOpen = "\xA3\xA8";     // "（"
constexpr std::string_view kClose = ")", kWideClose = "\xA3\xA9";   // "）"
constexpr size_t npos = std::string_view::npos;

bool ReadWholeFile(const std::string& path, std::string& out) {
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!f) return false;
  if (std::fseek(f.get(), 0, SEEK_END) != 0) return false;
  long size = std::ftell(f.get());
  if (size < 0 || static_cast<unsigned long>(size) > TLyricsReader::kMaxFileSize) return false;
  if (std::fseek(f.get(), 0, SEEK_SET) != 0) return false;
  try {
    out.resize(static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    return false;
  }
  return std::fread(out.data(), 1, out.size(), f.get()) == out.size();
}

uint32_t Le32(const std::string& s, size_t at) {
  auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(s[at + i])); };
  return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
}

// The addressed text, or false when it reaches past the end of its file.
bool Slice(const std::string& stream, uint32_t offset, uint8_t length, std::string_view& out) {
  if (offset > stream.size() || length > stream.size() - offset) return false;
  out = std::string_view(stream).substr(offset, length);
  return true;
}

// "An empty text is contained in nothing."
bool Contains(std::string_view hay, std::string_view needle) {
  return !needle.empty() && ContainsText(hay, needle);
}

// Scratch space for one record text: a trimmed copy and a lower-cased copy
// that keep their capacity from record to record, so the scan allocates only
// in the rare case that a text must be trimmed.
struct TScratch {
  TScratch() {
    trimmed.reserve(256);
    lower.reserve(256);
  }
  std::string trimmed, lower, main, inner;
};

// TrimEx on both ends, called only when an end needs it.
std::string_view Trimmed(std::string_view s, std::string& scratch) {
  if (s.empty() || (static_cast<unsigned char>(s.front()) > 0x20 &&
                    static_cast<unsigned char>(s.back()) > 0x20))
    return s;
  scratch = TrimEx(s, TrimBoth);
  return scratch;
}

// TrimSpaces, called only when an end is a space (a trail byte never is).
std::string_view Spaceless(std::string_view s, std::string& scratch) {
  if (s.empty() || (s.front() != ' ' && s.back() != ' ')) return s;
  scratch = TrimSpaces(s);
  return scratch;
}

std::string_view Lowered(std::string_view s, std::string& scratch) {
  scratch.assign(s);
  LowerAsciiInPlace(scratch);
  return scratch;
}

// A record text split at its brackets: the main part and, when there is one,
// the part inside the brackets; both lower-cased.
struct TParts {
  std::string_view Main;
  bool HasInner = false;
  std::string_view Inner;
};

TParts Normalise(std::string_view x, TScratch& scratch) {
  std::string_view lx = Lowered(x, scratch.lower);
  size_t open = FindText(x, kOpen), openWidth = kOpen.size();
  if (open == npos) {
    open = FindText(x, kWideOpen);
    openWidth = kWideOpen.size();
  }
  if (open == npos) return {lx, false, {}};
  size_t close = FindText(x, kClose), closeWidth = kClose.size();
  if (close == npos) {
    close = FindText(x, kWideClose);
    closeWidth = kWideClose.size();
  }
  TParts parts;
  size_t innerStart = open + openWidth;
  if (open == 0) {
    if (close == npos) {
      parts.Main = lx.substr(openWidth);  // not trimmed
      return parts;
    }
    parts.HasInner = true;
    if (close >= innerStart)
      parts.Inner = Spaceless(lx.substr(innerStart, close - innerStart), scratch.inner);
    parts.Main = Spaceless(lx.substr(close + closeWidth), scratch.main);
    return parts;
  }
  parts.Main = Spaceless(lx.substr(0, open), scratch.main);
  parts.HasInner = true;
  if (close == npos) {
    size_t end = x.size() - 1;  // the text's last byte is left out
    if (end > innerStart)
      parts.Inner = Spaceless(lx.substr(innerStart, end - innerStart), scratch.inner);
  } else if (close > open) {
    parts.Inner = Spaceless(lx.substr(innerStart, close - innerStart), scratch.inner);
  }
  return parts;
}

TSearchInfo Hit(int32_t id, std::string_view title, std::string_view singer, std::string_view by) {
  return TSearchInfo{std::to_string(id), std::string(title), std::string(singer),
                     std::string(by)};
}

}  // namespace

TLyricsReader::TLyricsReader(const std::string& Folder) { LoadFiles(Folder); }

void TLyricsReader::LoadFiles(const std::string& NewFolder) {
  if (NewFolder == Folder) return;
  Folder = NewFolder;
  std::string index, titles, singers, by;
  if (!ReadWholeFile(Folder + "db1.dat", titles) || !ReadWholeFile(Folder + "db2.dat", singers) ||
      !ReadWholeFile(Folder + "db3.dat", by) || !ReadWholeFile(Folder + "db4.dat", index))
    return;
  Assign(std::move(index), std::move(titles), std::move(singers), std::move(by));
}

void TLyricsReader::Assign(std::string Index, std::string Titles, std::string Singers,
                           std::string By) {
  IndexStream = std::move(Index);
  TitleStream = std::move(Titles);
  SingerStream = std::move(Singers);
  ByStream = std::move(By);
}

size_t TLyricsReader::RecordCount() const {
  return IndexStream.size() < kHeaderSize ? 0 : (IndexStream.size() - kHeaderSize) / kRecordSize;
}

bool TLyricsReader::ReadRecord(size_t index, TRecord& record) const {
  size_t at = kHeaderSize + index * kRecordSize;
  record.Id = static_cast<int32_t>(Le32(IndexStream, at + 1));
  return Slice(TitleStream, Le32(IndexStream, at + 5), IndexStream[at + 9], record.Title) &&
         Slice(SingerStream, Le32(IndexStream, at + 10), IndexStream[at + 14], record.Singer) &&
         Slice(ByStream, Le32(IndexStream, at + 15), IndexStream[at + 19], record.By);
}

template <typename Visit>
void TLyricsReader::ForEachRecord(Visit visit) const {
  size_t count = RecordCount();
  TRecord record;
  for (size_t i = 0; i < count; ++i)
    if (ReadRecord(i, record)) visit(record);  // a record past its text file is skipped
}

std::vector<TSearchInfo> TLyricsReader::Search(std::string_view Title, std::string_view Singer) {
  SearchMode = !Title.empty() ? (!Singer.empty() ? 0 : 1) : 2;
  const std::string tl = LowerAscii(Title), sl = LowerAscii(Singer);
  const std::string tt = TrimSpaces(tl), st = TrimSpaces(sl);

  std::vector<TSearchInfo> hits;
  TScratch titleScratch, singerScratch;

  // Pass 1: exact match on the bracket-normalised texts.
  ForEachRecord([&](const TRecord& r) {
    if (SearchMode == 2) {
      std::string_view rs = Trimmed(r.Singer, singerScratch.trimmed);
      if (Normalise(rs, singerScratch).Main == st) hits.push_back(Hit(r.Id, r.Title, rs, r.By));
      return;
    }
    std::string_view rt = Trimmed(r.Title, titleScratch.trimmed);
    std::string_view rs = Trimmed(r.Singer, singerScratch.trimmed);
    // The pre-test compares with the title as stored, not lower-cased.
    if (!Contains(rt, tt) && !Contains(tt, rt)) return;
    TParts title = Normalise(rt, titleScratch);
    bool hit = title.Main == tt || (title.HasInner && title.Inner == tt);
    if (!hit && SearchMode == 0) hit = Normalise(rs, singerScratch).Main == st;
    // A query title that holds both singer and title, as a file name does.
    if (!hit && SearchMode == 1) hit = Contains(tt, rt) && Contains(tt, rs);
    if (hit) hits.push_back(Hit(r.Id, rt, rs, r.By));
  });
  if (!hits.empty()) return hits;

  // Pass 2: containment on the lower-cased texts. A trimmed query that equals
  // the untrimmed one need not be looked for twice.
  const bool titleTrimmed = tt != tl, singerTrimmed = st != sl;
  ForEachRecord([&](const TRecord& r) {
    std::string_view rt = r.Title, rs = r.Singer;
    bool hit = false;
    if (SearchMode != 2) {
      rt = Trimmed(r.Title, titleScratch.trimmed);
      std::string_view lt = Lowered(rt, titleScratch.lower);
      hit = Contains(lt, tl) || (titleTrimmed && Contains(lt, tt));
    }
    if (SearchMode != 1) {
      rs = Trimmed(r.Singer, singerScratch.trimmed);
      if (!hit) {
        std::string_view ls = Lowered(rs, singerScratch.lower);
        hit = Contains(ls, sl) || (singerTrimmed && Contains(ls, st));
      }
    }
    if (hit) hits.push_back(Hit(r.Id, rt, rs, r.By));
  });
  return hits;
}
