// Offline catalogue: the prepared search gives exactly the hits of a plain
// scan of every record, for any four files and any query.
// The input is laid out as fuzz/CatalogInput.h describes.
#include <cstdint>
#include <string_view>

#include "core/catalog/LyricsReader.h"
#include "core/catalog/PlainCatalogSearch.h"
#include "fuzz/CatalogInput.h"
#include "fuzz/FuzzCheck.h"

namespace {

bool SameHit(const TSearchInfo& a, const TSearchInfo& b) {
  return a.Id == b.Id && a.Title == b.Title && a.Singer == b.Singer && a.By == b.By;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const TCatalogInput in =
      SplitCatalogInput(std::string_view(reinterpret_cast<const char*>(bytes), size));

  TLyricsReader reader("");
  reader.Assign(in.Index, in.Titles, in.Singers, in.By);
  const std::vector<TSearchInfo> hits = reader.Search(in.Title, in.Singer);

  int mode = -1;
  const std::vector<TSearchInfo> expected = plain_catalog::Search(
      plain_catalog::Records(in.Index, in.Titles, in.Singers, in.By), in.Title, in.Singer, mode);
  Check(reader.LastSearchMode() == mode);
  Check(hits.size() == expected.size());
  for (size_t i = 0; i < hits.size(); ++i) Check(SameHit(hits[i], expected[i]));
  return 0;
}
