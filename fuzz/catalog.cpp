// Offline catalogue: any four files and any query search without a crash,
// every hit comes from a whole record, and its texts fit in a record.
//
// Input: title length (1 byte) and title, singer length (1 byte) and singer,
// then the sizes of db1.dat, db2.dat and db3.dat (2 bytes each, little-endian,
// cut to what is left) and their bytes; the rest is db4.dat.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "core/catalog/LyricsReader.h"

namespace {


std::string_view Take(std::string_view& data, size_t n) {
  if (n > data.size()) n = data.size();
  std::string_view part = data.substr(0, n);
  data.remove_prefix(n);
  return part;
}

size_t Size16(std::string_view& data) {
  std::string_view b = Take(data, 2);
  size_t n = 0;
  for (size_t i = 0; i < b.size(); ++i)
    n |= static_cast<size_t>(static_cast<unsigned char>(b[i])) << (8 * i);
  return n;
}

size_t Size8(std::string_view& data) {
  std::string_view b = Take(data, 1);
  return b.empty() ? 0 : static_cast<unsigned char>(b[0]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  std::string_view data(reinterpret_cast<const char*>(bytes), size);
  std::string_view title = Take(data, Size8(data));
  std::string_view singer = Take(data, Size8(data));
  std::string titles(Take(data, Size16(data)));
  std::string singers(Take(data, Size16(data)));
  std::string by(Take(data, Size16(data)));
  std::string index(data);

  TLyricsReader reader("");
  reader.Assign(index, titles, singers, by);
  std::vector<TSearchInfo> hits = reader.Search(title, singer);
  Check(reader.LastSearchMode() <= 2);
  Check(hits.size() <= reader.RecordCount());
  for (const TSearchInfo& h : hits) {
    Check(h.Title.size() <= 255 && h.Singer.size() <= 255 && h.By.size() <= 255);
    Check(h.Title.size() <= titles.size() && h.Singer.size() <= singers.size());
  }
  return 0;
}
