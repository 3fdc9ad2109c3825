#pragma once
// The offline lyrics catalogue: four files in one folder, held in memory and
// searched by title and singer without any network access.
//   db1.dat  titles    } the texts, concatenated without separators
//   db2.dat  singers   }
//   db3.dat  uploaders }
//   db4.dat  index: a 20-byte header, then one 20-byte record per entry:
//            [0] unused, [1..4] id, [5..8] title offset, [9] title length,
//            [10..13] singer offset, [14] length, [15..18] uploader offset,
//            [19] length; little-endian, texts ANSI (GBK).
// Loading prepares every title and singer, trimmed and lower-cased, with the
// keys of their parts (core/catalog/CatalogIndex.h), so that a search over a
// million records is a few scans of compact arrays. Platform-free; used on the
// user-interface thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/FileBytes.h"
#include "core/Records.h"
#include "core/catalog/CatalogIndex.h"

class TLyricsReader {
 public:
  // Folder ends with the path separator ("...\db\").
  explicit TLyricsReader(const std::string& Folder);

  // Loads the four files from Folder unless it is the folder already loaded.
  // Only when all four can be read are the buffers replaced; otherwise they
  // stay as they were (empty after construction) and searches find nothing.
  // A file held is mapped into memory rather than copied where the system
  // allows it; on Windows nobody can write to it meanwhile.
  void LoadFiles(const std::string& Folder);

  // Takes a catalogue already in memory (the four files' bytes), as the tests,
  // the fuzz target and the benchmark do.
  void Assign(std::string Index, std::string Titles, std::string Singers, std::string By);

  // Hits for a title and a singer, either of which may be empty, in index
  // order.
  std::vector<TSearchInfo> Search(std::string_view Title, std::string_view Singer);

  // 0 title and singer given, 1 title only, 2 no title; set by every search.
  uint8_t LastSearchMode() const { return SearchMode; }
  const std::string& LoadedFolder() const { return Folder; }
  size_t RecordCount() const;
  // Bytes held for the search beyond the four files; 0 when the catalogue is
  // searched record by record instead (memory ran short, or the records'
  // texts overlap so much that their copies would outgrow the catalogue).
  size_t PreparedBytes() const { return Prepared.Bytes(); }

  // A file larger than this is not loaded (the catalogue then stays empty).
  static constexpr size_t kMaxFileSize = 256u * 1024 * 1024;

 private:
  struct TRecord {
    int32_t Id;
    std::string_view Title, Singer, By;
  };
  struct TQuery;  // the search texts as the passes compare them
  bool ReadRecord(size_t index, TRecord& record) const;
  // The text files with their records' places in the index.
  TTextFile TitleFile() const;
  TTextFile SingerFile() const;
  TTextFile ByFile() const;
  void Prepare();
  // Candidates for each pass, or nullptr for every record.
  const std::vector<uint32_t>* ExactCandidates(const TQuery& q, std::vector<uint32_t>& out) const;
  const std::vector<uint32_t>* ContainingCandidates(const TQuery& q,
                                                    std::vector<uint32_t>& out) const;
  // Appends a hit for every candidate whose texts pass the test.
  template <typename Test>
  void Collect(const std::vector<uint32_t>* candidates, bool trimTitle, bool trimSinger,
               Test test, std::vector<TSearchInfo>& hits) const;

  // The four files, mapped where the system allows it (core/FileBytes.h).
  TFileBytes IndexStream;   // db4.dat
  TFileBytes TitleStream;   // db1.dat
  TFileBytes SingerStream;  // db2.dat
  TFileBytes ByStream;      // db3.dat
  uint8_t SearchMode = 0;
  std::string Folder;
  TCatalogIndex Prepared;  // empty when the search goes record by record
};
