// Offline catalogue: any four files and any query search without a crash,
// every hit comes from a whole record, and its texts fit in a record.
// The input is laid out as fuzz/CatalogInput.h describes.
#include <cstdint>
#include <string_view>

#include "core/catalog/LyricsReader.h"
#include "fuzz/CatalogInput.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const TCatalogInput in =
      SplitCatalogInput(std::string_view(reinterpret_cast<const char*>(bytes), size));

  TLyricsReader reader("");
  reader.Assign(in.Index, in.Titles, in.Singers, in.By);
  std::vector<TSearchInfo> hits = reader.Search(in.Title, in.Singer);
  Check(reader.LastSearchMode() <= 2);
  Check(hits.size() <= reader.RecordCount());
  for (const TSearchInfo& h : hits) {
    Check(h.Title.size() <= 255 && h.Singer.size() <= 255 && h.By.size() <= 255);
    Check(h.Title.size() <= in.Titles.size() && h.Singer.size() <= in.Singers.size());
  }
  return 0;
}
