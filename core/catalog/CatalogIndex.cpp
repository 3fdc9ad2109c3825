#include "core/catalog/CatalogIndex.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <new>

#include "core/ByteScan.h"
#include "core/LowerCase.h"
#include "core/Text.h"
#include "core/catalog/RecordText.h"

namespace {

constexpr size_t kMaxText = 255;  // no record text is longer
constexpr size_t npos = std::string_view::npos;

bool StartsACharacter(std::string_view text, size_t at) {
  size_t i = 0;
  while (i < at) i += CharLength(text, i);
  return i == at;
}

// "(" and ")" are 0x28 once bit 0 is cleared; "（" and "）" lead with 0xA3.
// Lambdas rather than functions, so that the scans inline them.
constexpr auto BracketBytesIn = [](uint64_t w) {
  return byte_scan::AnyMasked(w, 0xFE, 0x28) | byte_scan::AnyMasked(w, 0xFF, 0xA3);
};
constexpr auto IsBracketByte = [](unsigned char c) { return (c & 0xFE) == 0x28 || c == 0xA3; };
constexpr auto CapitalBytesIn = [](uint64_t w) { return MayStartCapitals(w); };
constexpr auto IsCapitalByte = [](unsigned char c) { return MayStartCapital(c); };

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

}  // namespace

bool TTextColumn::Build(const std::string& file, std::vector<uint32_t> offset,
                        std::vector<uint8_t> length, size_t limit) {
  const size_t count = offset.size();
  bool inOrder = true;
  size_t end = 0, total = 0;
  for (size_t r = 0; r < count; ++r) {
    if (length[r] == 0) {
      offset[r] = static_cast<uint32_t>(end);  // keeps the starts ascending
      continue;
    }
    if (offset[r] < end) inOrder = false;
    end = size_t{offset[r]} + length[r];
    total += length[r];
  }
  if (!inOrder) {
    if (total > limit) return false;
    copied_ = true;
    own_.reserve(total);
    for (size_t r = 0; r < count; ++r) {
      const size_t at = own_.size();
      own_.append(file, offset[r], length[r]);
      offset[r] = static_cast<uint32_t>(at);
    }
  }
  start_ = std::move(offset);
  length_ = std::move(length);
  const std::string& texts = Texts(file);
  for (size_t r = 0; r < count; ++r) {
    const std::string_view trimmed =
        TrimmedView(std::string_view(texts).substr(start_[r], length_[r]));
    start_[r] = static_cast<uint32_t>(trimmed.data() - texts.data());
    length_[r] = static_cast<uint8_t>(trimmed.size());
  }

  if (copied_) {
    ForEachHolding(file, CapitalBytesIn, IsCapitalByte, [this](size_t r, std::string_view) {
      AnsiLowerCaseInPlace(own_.data() + start_[r], length_[r]);
    });
    return true;
  }
  std::string lowered;
  lowered.reserve(kMaxText);
  ForEachHolding(file, CapitalBytesIn, IsCapitalByte, [&](size_t r, std::string_view text) {
    lowered.assign(text);
    AnsiLowerCaseInPlace(lowered);
    if (lowered == text) return;
    loweredRecord_.push_back(static_cast<uint32_t>(r));
    loweredStart_.push_back(static_cast<uint32_t>(own_.size()));
    own_ += lowered;
  });
  return true;
}

std::string_view TTextColumn::Text(const std::string& file, size_t r) const {
  if (!copied_ && !loweredRecord_.empty()) {
    auto it = std::lower_bound(loweredRecord_.begin(), loweredRecord_.end(), r);
    if (it != loweredRecord_.end() && *it == r)
      return std::string_view(own_).substr(loweredStart_[it - loweredRecord_.begin()], length_[r]);
  }
  return std::string_view(Texts(file)).substr(start_[r], length_[r]);
}

size_t TTextColumn::Bytes() const {
  return own_.capacity() + length_.capacity() +
         (start_.capacity() + loweredRecord_.capacity() + loweredStart_.capacity()) *
             sizeof(uint32_t);
}

template <typename Visit>
void TTextColumn::ForEachText(const std::string& file, Visit visit) const {
  const std::string_view texts = Texts(file);
  size_t next = 0;  // the next record with a lower-cased copy
  for (size_t r = 0; r < start_.size(); ++r) {
    if (!copied_ && next < loweredRecord_.size() && loweredRecord_[next] == r) {
      visit(r, std::string_view(own_).substr(loweredStart_[next++], length_[r]));
      continue;
    }
    visit(r, texts.substr(start_[r], length_[r]));
  }
}

template <typename WordTest, typename ByteTest, typename Visit>
void TTextColumn::ForEachHolding(const std::string& file, WordTest word, ByteTest byte,
                                 Visit visit) const {
  const size_t count = start_.size();
  const std::string& texts = Texts(file);
  size_t r = 0, last = npos, next = 0;  // next: the next record with a lower-cased copy
  auto found = [&](size_t at) {
    while (r < count && size_t{start_[r]} + length_[r] <= at) ++r;
    if (r >= count || start_[r] > at || r == last) return;
    last = r;
    while (!copied_ && next < loweredRecord_.size() && loweredRecord_[next] < r) ++next;
    if (!copied_ && next < loweredRecord_.size() && loweredRecord_[next] == r)
      visit(r, std::string_view(own_).substr(loweredStart_[next], length_[r]));
    else
      visit(r, std::string_view(texts).substr(start_[r], length_[r]));
  };
  const char* data = texts.data();
  const size_t size = texts.size();
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t w;
    std::memcpy(&w, data + i, 8);
    if (word(w))
      for (size_t k = i; k < i + 8; ++k)
        if (byte(static_cast<unsigned char>(data[k]))) found(k);
  }
  for (; i < size; ++i)
    if (byte(static_cast<unsigned char>(data[i]))) found(i);
}

namespace {

// Appends record[k] for every text k of texts (starting at start[k], length[k]
// bytes) that holds needle on a character boundary; start ascending.
template <typename Record, typename Length>
void Search(std::string_view texts, const std::vector<uint32_t>& start, Length length,
            Record record, std::string_view needle, std::vector<uint32_t>& out) {
  if (start.empty()) return;
  const std::boyer_moore_horspool_searcher search(needle.begin(), needle.end());
  auto from = texts.begin();
  size_t k = 0;
  for (;;) {
    auto found = search(from, texts.end()).first;
    if (found == texts.end()) return;
    const size_t at = static_cast<size_t>(found - texts.begin());
    from = found + 1;
    // The text that may hold this byte: the last one starting at or before it.
    auto after = std::upper_bound(start.begin() + k, start.end(), at);
    if (after == start.begin()) continue;  // before the first text
    k = static_cast<size_t>(after - start.begin()) - 1;
    const std::string_view text = texts.substr(start[k], length(k));
    if (at + needle.size() > start[k] + text.size() || !StartsACharacter(text, at - start[k]))
      continue;
    out.push_back(record(k));
    from = texts.begin() + start[k] + text.size();  // one hit per text
  }
}

}  // namespace

void TTextColumn::Containing(const std::string& file, std::string_view needle,
                             std::vector<uint32_t>& out) const {
  if (needle.empty() || needle.size() > kMaxText) return;
  // A lower-cased needle found in a text as stored is found at the same place
  // once the text is lower-cased: lowering changes only capitals, and the
  // needle holds none. So the texts as stored are searched, and the copies of
  // those lowering changes, for what their capitals hid.
  Search(Texts(file), start_, [this](size_t k) { return length_[k]; },
         [](size_t k) { return static_cast<uint32_t>(k); }, needle, out);
  if (copied_ || loweredRecord_.empty()) return;
  const size_t stored = out.size();
  Search(own_, loweredStart_, [this](size_t k) { return length_[loweredRecord_[k]]; },
         [this](size_t k) { return loweredRecord_[k]; }, needle, out);
  if (out.size() > stored) {
    std::inplace_merge(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(stored), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
  }
}

bool TCatalogIndex::Build(const std::string& titleFile, TTexts titles,
                          const std::string& singerFile, TTexts singers, size_t limit) {
  try {
    if (!titles_.Build(titleFile, std::move(titles.Offset), std::move(titles.Length), limit) ||
        !singers_.Build(singerFile, std::move(singers.Offset), std::move(singers.Length),
                        limit)) {
      Clear();
      return false;
    }
    const size_t count = titles_.Count();
    titleMain_.resize(count);
    singerMain_.resize(count);
    titles_.ForEachText(titleFile, [this](size_t r, std::string_view t) { titleMain_[r] = TextKey(t); });
    singers_.ForEachText(singerFile,
                         [this](size_t r, std::string_view t) { singerMain_[r] = TextKey(t); });
    titles_.ForEachHolding(titleFile, BracketBytesIn, IsBracketByte,
                           [&](size_t r, std::string_view whole) {
      const TRecordParts parts = SplitAtBrackets(whole);
      if (parts.Main.size() == whole.size()) return;  // no bracket after all
      titleMain_[r] = TextKey(parts.Main);
      bracketed_.push_back({static_cast<uint32_t>(r),
                            parts.HasInner ? TextKey(parts.Inner) : TextKey({}), TextKey(whole)});
    });
    singers_.ForEachHolding(singerFile, BracketBytesIn, IsBracketByte,
                            [&](size_t r, std::string_view singer) {
      singerMain_[r] = TextKey(SplitAtBrackets(singer).Main);
    });
  } catch (const std::bad_alloc&) {
    Clear();
    return false;
  }
  return true;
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
