#include "core/catalog/CatalogIndex.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "core/ByteScan.h"
#include "core/LowerCase.h"
#include "core/Text.h"
#include "core/catalog/RecordText.h"

namespace {

constexpr size_t kMaxText = 255;  // no record text is longer

// Keys of every piece of text that begins on a character boundary and is no
// longer than a record text, as a bit set sized to keep false hits rare.
class TKeySet {
 public:
  explicit TKeySet(std::string_view text) {
    size_t pieces = 0;
    for (size_t p = 0; p < text.size(); p += CharLength(text, p))
      pieces += std::min(kMaxText, text.size() - p);
    size_t bits = 1u << 12;
    while (bits < 16 * pieces) bits <<= 1;
    bits_.assign(bits / 64, 0);
    mask_ = static_cast<uint32_t>(bits - 1);
    for (size_t p = 0; p < text.size(); p += CharLength(text, p))
      for (size_t n = 1; n <= kMaxText && p + n <= text.size(); ++n) Set(TextKey(text.substr(p, n)));
  }
  bool Has(uint32_t key) const { return bits_[(key & mask_) >> 6] >> (key & 63) & 1; }

 private:
  void Set(uint32_t key) { bits_[(key & mask_) >> 6] |= uint64_t{1} << (key & 63); }
  std::vector<uint64_t> bits_;
  uint32_t mask_ = 0;
};

// Bytes that may start a capital or a bracket: "(" and ")" are 0x28 once bit 0
// is cleared; "（" and "）" lead with 0xA3, one of the capitals' lead bytes.
constexpr auto NotableBytes = [](uint64_t w) {
  return MayStartCapitals(w) | byte_scan::AnyMasked(w, 0xFE, 0x28);
};

}  // namespace

void TTextColumn::Start(const TTextFile& file, size_t count) {
  capacity_ = count;
  notable_.Start(file.Texts, NotableBytes);
}

void TTextColumn::OwnPlaces(const TTextFile& file) {
  ownPlaces_ = true;
  start_.reserve(capacity_);
  length_.reserve(capacity_);
  for (size_t r = 0; r < count_; ++r) {
    start_.push_back(static_cast<uint32_t>(file.Offset(r)));
    length_.push_back(static_cast<uint8_t>(file.Length(r)));
  }
}

TTextColumn::TAdded TTextColumn::Add(const TTextFile& file, size_t r, bool readable) {
  // Nearly every text is readable, needs no trimming and starts where the
  // last one ended or later: it lies where the index says, and it is done
  // unless it may hold a capital or a bracket.
  const size_t at = file.Offset(r), size = file.Length(r);
  const auto* p = reinterpret_cast<const unsigned char*>(file.Texts.data()) + at;
  if (!readable || at < end_ || (size != 0 && (p[0] <= ' ' || p[size - 1] <= ' ')))
    return AddPlaced(file, readable ? file.Text(r) : std::string_view());
  if (ownPlaces_) {
    start_.push_back(static_cast<uint32_t>(at));
    length_.push_back(static_cast<uint8_t>(size));
  }
  ++count_;
  end_ = at + size;
  const std::string_view text(reinterpret_cast<const char*>(p), size);
  if (!notable_.Holds(file.Texts, NotableBytes, at, end_)) return {text, {text, false, {}}};
  return AddNotable(text, r);
}

TTextColumn::TAdded TTextColumn::AddPlaced(const TTextFile& file, std::string_view stored) {
  const std::string_view trimmed = TrimmedView(stored);
  const size_t size = trimmed.size();
  // A record that cannot be read keeps the starts ascending.
  const size_t at =
      trimmed.data() ? static_cast<size_t>(trimmed.data() - file.Texts.data()) : end_;
  if (at < end_) inOrder_ = false;
  if (!ownPlaces_) OwnPlaces(file);
  start_.push_back(static_cast<uint32_t>(at));
  length_.push_back(static_cast<uint8_t>(size));
  const size_t r = count_++;
  end_ = at + size;
  if (size == 0 || !notable_.Holds(file.Texts, NotableBytes, at, end_))
    return {trimmed, {trimmed, false, {}}};
  return AddNotable(trimmed, r);
}

TTextColumn::TAdded TTextColumn::AddNotable(std::string_view trimmed, size_t r) {
  char lowered[kMaxText];
  TBracketPlaces places;
  if (!LowerFindingBrackets(trimmed, lowered, places))
    return {trimmed, SplitAtBrackets(trimmed, places)};
  loweredRecord_.push_back(static_cast<uint32_t>(r));
  loweredStart_.push_back(static_cast<uint32_t>(own_.size()));
  own_.append(lowered, trimmed.size());
  const std::string_view copy = std::string_view(own_).substr(loweredStart_.back());
  return {copy, SplitAtBrackets(copy, places)};
}

bool TTextColumn::Finish(const TTextFile& file, size_t limit) {
  if (inOrder_) return true;
  size_t total = 0;
  for (uint8_t length : length_) total += length;
  if (total > limit) return false;
  // Each text, lower-cased, end to end: from the file, or the copy made of it.
  std::string copies;
  copies.reserve(total);
  size_t next = 0;  // the next record with a lower-cased copy
  for (size_t r = 0; r < count_; ++r) {
    const size_t at = copies.size();
    if (next < loweredRecord_.size() && loweredRecord_[next] == r)
      copies.append(own_, loweredStart_[next++], length_[r]);
    else
      copies.append(file.Texts, start_[r], length_[r]);
    start_[r] = static_cast<uint32_t>(at);
  }
  own_ = std::move(copies);
  copied_ = true;
  loweredRecord_ = {};
  loweredStart_ = {};
  return true;
}

std::string_view TTextColumn::Text(const TTextFile& file, size_t r) const {
  if (!copied_ && !loweredRecord_.empty()) {
    auto it = std::lower_bound(loweredRecord_.begin(), loweredRecord_.end(), r);
    if (it != loweredRecord_.end() && *it == r)
      return std::string_view(own_).substr(loweredStart_[it - loweredRecord_.begin()],
                                           LengthOf(file, r));
  }
  return std::string_view(Texts(file)).substr(StartOf(file, r), LengthOf(file, r));
}

size_t TTextColumn::Bytes() const {
  return own_.capacity() + length_.capacity() +
         (start_.capacity() + loweredRecord_.capacity() + loweredStart_.capacity()) *
             sizeof(uint32_t);
}

namespace {

// Appends record(k) for every text k < count of texts (start(k) on, length(k)
// bytes) that holds needle on a character boundary; the starts ascending.
template <typename Start, typename Length, typename Record>
void Search(std::string_view texts, size_t count, Start start, Length length, Record record,
            std::string_view needle, std::vector<uint32_t>& out) {
  if (count == 0) return;
  size_t from = 0, k = 0;
  for (;;) {
    const size_t at = byte_scan::Find(texts, needle, from);
    if (at == std::string_view::npos) return;
    from = at + 1;
    // The text that may hold this byte: the last one starting at or before
    // it, looked for in steps that double from the last one found, since hits
    // tend to lie close together.
    size_t low = k, step = 1;
    while (low + step < count && start(low + step) <= at) {
      low += step;
      step *= 2;
    }
    size_t high = std::min(low + step, count);  // start(high) > at, or high == count
    while (high - low > 1) {
      const size_t middle = low + (high - low) / 2;
      if (start(middle) <= at)
        low = middle;
      else
        high = middle;
    }
    if (start(low) > at) continue;  // before the first text
    k = low;
    const std::string_view text = texts.substr(start(k), length(k));
    const size_t within = at - start(k);
    if (within + needle.size() > text.size() || IsTrailByteAt(text, within)) continue;
    out.push_back(record(k));
    from = start(k) + text.size();  // one hit per text
  }
}

}  // namespace

void TTextColumn::Containing(const TTextFile& file, std::string_view needle,
                             std::vector<uint32_t>& out) const {
  if (needle.empty() || needle.size() > kMaxText) return;
  // A lower-cased needle found in a text as stored is found at the same place
  // once the text is lower-cased: lowering changes only capitals, and the
  // needle holds none. So the texts as stored are searched, and the copies of
  // those lowering changes, for what their capitals hid.
  Search(
      Texts(file), count_, [&](size_t k) { return StartOf(file, k); },
      [&](size_t k) { return LengthOf(file, k); }, [](size_t k) { return static_cast<uint32_t>(k); },
      needle, out);
  if (copied_ || loweredRecord_.empty()) return;
  const size_t stored = out.size();
  Search(
      own_, loweredStart_.size(), [this](size_t k) { return loweredStart_[k]; },
      [&](size_t k) { return LengthOf(file, loweredRecord_[k]); },
      [this](size_t k) { return loweredRecord_[k]; }, needle, out);
  if (out.size() > stored) {
    std::inplace_merge(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(stored), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
  }
}

bool TCatalogIndex::Build(const TTextFile& titleFile, const TTextFile& singerFile,
                          const TTextFile& byFile, size_t count, size_t limit) {
  Clear();
  try {
    titles_.Start(titleFile, count);
    singers_.Start(singerFile, count);
    titleMain_.reserve(count);
    singerMain_.reserve(count);
    for (size_t r = 0; r < count; ++r)
      Add(titleFile, singerFile, r, titleFile.Holds(r) && singerFile.Holds(r) && byFile.Holds(r));
    if (titles_.Finish(titleFile, limit) && singers_.Finish(singerFile, limit)) return true;
  } catch (const std::bad_alloc&) {
  }
  Clear();
  return false;
}

void TCatalogIndex::Add(const TTextFile& titleFile, const TTextFile& singerFile, size_t r,
                        bool readable) {
  const TTextColumn::TAdded t = titles_.Add(titleFile, r, readable);
  titleMain_.push_back(TextKey(t.Parts.Main));
  if (t.Parts.Main.size() != t.Lowered.size())  // the title holds a bracket
    bracketed_.push_back({static_cast<uint32_t>(r),
                          t.Parts.HasInner ? TextKey(t.Parts.Inner) : TextKey({}),
                          TextKey(t.Lowered)});
  singerMain_.push_back(TextKey(singers_.Add(singerFile, r, readable).Parts.Main));
}

size_t TCatalogIndex::Bytes() const {
  if (Count() == 0) return 0;
  return titles_.Bytes() + singers_.Bytes() +
         (titleMain_.capacity() + singerMain_.capacity()) * sizeof(uint32_t) +
         bracketed_.capacity() * sizeof(TBracketed);
}

void TCatalogIndex::Equal(const TEqualTo& wanted, std::vector<uint32_t>& out) const {
  const size_t count = Count();
  const bool byTitle = wanted.TitlePart, bySinger = wanted.SingerMain;
  const uint32_t title = byTitle ? TextKey(*wanted.TitlePart) : 0;
  const uint32_t singer = bySinger ? TextKey(*wanted.SingerMain) : 0;
  std::unique_ptr<TKeySet> within;
  if (wanted.TitleWithin) within = std::make_unique<TKeySet>(*wanted.TitleWithin);

  for (size_t r = 0; r < count; ++r)
    if ((byTitle && titleMain_[r] == title) || (bySinger && singerMain_[r] == singer) ||
        (within && within->Has(titleMain_[r])))
      out.push_back(static_cast<uint32_t>(r));
  const size_t unbracketed = out.size();
  for (const TBracketed& b : bracketed_)
    if ((byTitle && b.Inner == title) || (within && within->Has(b.Whole)))
      out.push_back(b.Record);
  if (out.size() > unbracketed) {
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
  }
}
