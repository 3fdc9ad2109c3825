#pragma once
// What the catalogue search prepares at load time, in one walk over the
// records, so that a search reads a few compact arrays instead of trimming,
// lower-casing and splitting every record again: a lower-cased copy of the few
// titles and singers that lower-casing changes, the keys of their parts
// (core/catalog/RecordText.h), and, only when the index cannot say it, where
// each text lies once trimmed.
// A lookup gives candidates, a superset of the records whose texts match; the
// caller decides each candidate by the record's own texts. Platform-free.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/ByteScan.h"
#include "core/catalog/RecordText.h"

// A text file of the catalogue, and where each record's text lies in it as
// the index says: record r's offset (4 bytes, little-endian) and length (1
// byte) at First + r * Stride in Index. Both files stay where their owner
// keeps them; they never change while a column built from them lives.
struct TTextFile {
  std::string_view Texts;
  std::string_view Index;
  size_t First, Stride;

  size_t Offset(size_t r) const {
    return static_cast<size_t>(byte_scan::Load32(Index.data() + First + r * Stride));
  }
  size_t Length(size_t r) const {
    return static_cast<unsigned char>(Index[First + r * Stride + 4]);
  }
  // Whether record r's text lies within the file.
  bool Holds(size_t r) const {
    const size_t at = Offset(r);
    return at <= Texts.size() && Length(r) <= Texts.size() - at;
  }
  std::string_view Text(size_t r) const { return Texts.substr(Offset(r), Length(r)); }
};

// One text file's records, trimmed and lower-cased. The file is passed to
// every call: a text that lower-casing leaves as it is, the most of them, is
// read there; only the others are copied, lower-cased, into the column. Where
// each text lies is read from the index, unless some text needs trimming or
// lies out of order: then the column holds every text's place itself.
class TTextColumn {
 public:
  void Start(const TTextFile& file, size_t count);
  // Adds record r, the next one, whose text lies where the index says, or,
  // when its record cannot be read, is empty. Gives it back trimmed and
  // lower-cased, and split at its brackets: views that last until the next
  // call.
  struct TAdded {
    std::string_view Lowered;
    TRecordParts Parts;
  };
  TAdded Add(const TTextFile& file, size_t r, bool readable);
  // Once every record is added. Texts laid out one after the other, as a
  // catalogue writes them, stay in the file; otherwise all are copied end to
  // end, unless those copies would hold more than limit bytes: then false.
  bool Finish(const TTextFile& file, size_t limit);

  size_t Count() const { return count_; }
  size_t Bytes() const;
  std::string_view Text(const TTextFile& file, size_t r) const;

  // Appends the records whose text contains needle, a lower-cased text,
  // starting on a character boundary; ascending. An empty needle is in none.
  void Containing(const TTextFile& file, std::string_view needle,
                  std::vector<uint32_t>& out) const;

 private:
  std::string_view Texts(const TTextFile& file) const {
    return copied_ ? std::string_view(own_) : file.Texts;
  }
  size_t StartOf(const TTextFile& file, size_t r) const {
    return ownPlaces_ ? start_[r] : file.Offset(r);
  }
  size_t LengthOf(const TTextFile& file, size_t r) const {
    return ownPlaces_ ? length_[r] : file.Length(r);
  }
  void OwnPlaces(const TTextFile& file);
  // Add for a text that must be trimmed, cannot be read or lies out of order.
  TAdded AddPlaced(const TTextFile& file, std::string_view stored);
  // The rest of Add for a trimmed text that may hold a capital or a bracket.
  TAdded AddNotable(std::string_view trimmed, size_t r);

  size_t count_ = 0, capacity_ = 0;
  bool ownPlaces_ = false;       // start_ and length_ say where the texts lie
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
  // Builds from count records, in one walk over them. A record can be read
  // when its title, singer and uploader lie within their files; one that
  // cannot is never a hit. False, and empty, when memory runs short or copies
  // of the texts would outgrow limit.
  bool Build(const TTextFile& titleFile, const TTextFile& singerFile, const TTextFile& byFile,
             size_t count, size_t limit);
  void Clear() { *this = TCatalogIndex(); }

  size_t Count() const { return titleMain_.size(); }
  size_t Bytes() const;

  // The files are those the index was built from.
  std::string_view LowerTitle(const TTextFile& titleFile, size_t record) const {
    return titles_.Text(titleFile, record);
  }
  std::string_view LowerSinger(const TTextFile& singerFile, size_t record) const {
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
  void TitlesContaining(const TTextFile& titleFile, std::string_view needle,
                        std::vector<uint32_t>& out) const {
    titles_.Containing(titleFile, needle, out);
  }
  void SingersContaining(const TTextFile& singerFile, std::string_view needle,
                         std::vector<uint32_t>& out) const {
    singers_.Containing(singerFile, needle, out);
  }

 private:
  void Add(const TTextFile& titleFile, const TTextFile& singerFile, size_t r, bool readable);

  TTextColumn titles_, singers_;
  // The main part's key; for a title without brackets it is the whole title's.
  std::vector<uint32_t> titleMain_, singerMain_;
  // The few titles with brackets: their inner part's and whole title's keys.
  struct TBracketed {
    uint32_t Record, Inner, Whole;
  };
  std::vector<TBracketed> bracketed_;
};
