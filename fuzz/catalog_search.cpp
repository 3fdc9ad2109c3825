// Offline catalogue: the prepared search gives exactly the hits of a plain
// scan of every record, for any four files and any query.
//
// Input: title length (1 byte) and title, singer length (1 byte) and singer,
// then the sizes of db1.dat, db2.dat and db3.dat (2 bytes each, little-endian,
// cut to what is left) and their bytes; the rest is db4.dat.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/catalog/LyricsReader.h"
#include "core/catalog/PlainCatalogSearch.h"
#include "fuzz/FuzzCheck.h"

namespace {

std::string_view Take(std::string_view& data, size_t n) {
  if (n > data.size()) n = data.size();
  std::string_view part = data.substr(0, n);
  data.remove_prefix(n);
  return part;
}

size_t Size(std::string_view& data, size_t bytes) {
  std::string_view b = Take(data, bytes);
  size_t n = 0;
  for (size_t i = 0; i < b.size(); ++i)
    n |= static_cast<size_t>(static_cast<unsigned char>(b[i])) << (8 * i);
  return n;
}

bool SameHit(const TSearchInfo& a, const TSearchInfo& b) {
  return a.Id == b.Id && a.Title == b.Title && a.Singer == b.Singer && a.By == b.By;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  std::string_view data(reinterpret_cast<const char*>(bytes), size);
  const std::string title(Take(data, Size(data, 1)));
  const std::string singer(Take(data, Size(data, 1)));
  const std::string titles(Take(data, Size(data, 2)));
  const std::string singers(Take(data, Size(data, 2)));
  const std::string by(Take(data, Size(data, 2)));
  const std::string index(data);

  TLyricsReader reader("");
  reader.Assign(index, titles, singers, by);
  const std::vector<TSearchInfo> hits = reader.Search(title, singer);

  int mode = -1;
  const std::vector<TSearchInfo> expected = plain_catalog::Search(
      plain_catalog::Records(index, titles, singers, by), title, singer, mode);
  Check(reader.LastSearchMode() == mode);
  Check(hits.size() == expected.size());
  for (size_t i = 0; i < hits.size(); ++i) Check(SameHit(hits[i], expected[i]));
  return 0;
}
