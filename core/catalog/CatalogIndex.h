#pragma once
// What the catalogue search prepares at load time, so that a search reads a
// few compact arrays instead of trimming, lower-casing and splitting every
// record again: where each record's title and singer lie, trimmed, a
// lower-cased copy of the few that lower-casing changes, and the keys of
// their parts (core/catalog/RecordText.h).
// A lookup gives candidates, a superset of the records whose texts match; the
// caller decides each candidate by the record's own texts. Platform-free.

#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "core/ByteScan.h"

// One text file's records, trimmed and lower-cased. The file stays where its
// owner keeps it (it never changes while the column lives) and is passed to
// every call: a text that lower-casing leaves as it is, the most of them, is
// read there; only the others are copied, lower-cased, into the column.
class TTextColumn {
 public:
  void Start(const std::string& file, size_t count);
  // Adds the next record's text as stored, a view into file (empty for a
  // record that cannot be read). Gives it back trimmed and lower-cased, a view
  // that lasts until the next call, and whether it may hold a bracket.
  struct TAdded {
    std::string_view Lowered;
    bool MayHoldBracket;
  };
  TAdded Add(const std::string& file, std::string_view stored);
  // Once every record is added. Texts laid out one after the other, as a
  // catalogue writes them, stay in the file; otherwise all are copied end to
  // end, unless those copies would hold more than limit bytes: then false.
  bool Finish(const std::string& file, size_t limit);

  size_t Count() const { return start_.size(); }
  size_t Bytes() const;
  std::string_view Text(const std::string& file, size_t r) const;

  // Appends the records whose text contains needle, a lower-cased text,
  // starting on a character boundary; ascending. An empty needle is in none.
  void Containing(const std::string& file, std::string_view needle,
                  std::vector<uint32_t>& out) const;

 private:
  const std::string& Texts(const std::string& file) const { return copied_ ? own_ : file; }

  bool copied_ = false;          // every text is in own_, lower-cased
  // While adding: whether no text starts before the last one ends, where the
  // last one ends, and where the file holds capitals or brackets.
  bool inOrder_ = true;
  size_t end_ = 0;
  byte_scan::TForwardScan notable_;
  std::string own_;              // the copies
  std::vector<uint32_t> start_;  // in Texts(): ascending, the texts do not overlap
  std::vector<uint8_t> length_;
  // The texts that lower-casing changes, when the others stay in the file:
  // their records (ascending) and where their lower-cased copies start in own_.
  std::vector<uint32_t> loweredRecord_, loweredStart_;
};

class TCatalogIndex {
 public:
  // Builds from count records, in one walk over them: read(r, title, singer)
  // gives record r's texts as stored, views into the files, or false for a
  // record that cannot be read (it is never a hit). False, and empty, when
  // memory runs short or copies of the texts would outgrow limit.
  template <typename Read>
  bool Build(const std::string& titleFile, const std::string& singerFile, size_t count, Read read,
             size_t limit);
  void Clear() { *this = TCatalogIndex(); }

  size_t Count() const { return titleMain_.size(); }
  size_t Bytes() const;

  // The files are those the index was built from.
  std::string_view LowerTitle(const std::string& titleFile, size_t record) const {
    return titles_.Text(titleFile, record);
  }
  std::string_view LowerSinger(const std::string& singerFile, size_t record) const {
    return singers_.Text(singerFile, record);
  }

  // Records, ascending, whose title's main or inner part or singer's main part
  // may equal the texts given; a null text takes no part.
  struct TEqualTo {
    const std::string_view* TitlePart = nullptr;
    const std::string_view* SingerMain = nullptr;
    // Also records whose whole title may occur in this text.
    const std::string_view* TitleWithin = nullptr;
  };
  void Equal(const TEqualTo& wanted, std::vector<uint32_t>& out) const;

  // Appends the records whose lower-cased title (singer) contains needle, a
  // lower-cased text; ascending, but not merged with what out held before.
  void TitlesContaining(const std::string& titleFile, std::string_view needle,
                        std::vector<uint32_t>& out) const {
    titles_.Containing(titleFile, needle, out);
  }
  void SingersContaining(const std::string& singerFile, std::string_view needle,
                         std::vector<uint32_t>& out) const {
    singers_.Containing(singerFile, needle, out);
  }

 private:
  void Start(const std::string& titleFile, const std::string& singerFile, size_t count);
  void Add(const std::string& titleFile, std::string_view title, const std::string& singerFile,
           std::string_view singer);
  bool Finish(const std::string& titleFile, const std::string& singerFile, size_t limit);

  TTextColumn titles_, singers_;
  // The main part's key; for a title without brackets it is the whole title's.
  std::vector<uint32_t> titleMain_, singerMain_;
  // The few titles with brackets: their inner part's and whole title's keys.
  struct TBracketed {
    uint32_t Record, Inner, Whole;
  };
  std::vector<TBracketed> bracketed_;
};

template <typename Read>
bool TCatalogIndex::Build(const std::string& titleFile, const std::string& singerFile,
                          size_t count, Read read, size_t limit) {
  Clear();
  try {
    Start(titleFile, singerFile, count);
    for (size_t r = 0; r < count; ++r) {
      std::string_view title, singer;
      if (!read(r, title, singer)) title = singer = {};
      Add(titleFile, title, singerFile, singer);
    }
    if (Finish(titleFile, singerFile, limit)) return true;
  } catch (const std::bad_alloc&) {
  }
  Clear();
  return false;
}
