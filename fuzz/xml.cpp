// XML reader and search replies: any bytes parse or are refused without a
// crash, a tree never nests deeper than the limit, and a refusal always says
// why.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "core/SearchReply.h"
#include "core/Xml.h"

namespace {


size_t Walk(const TXmlElement& e, int depth, int maxDepth) {
  Check(depth <= maxDepth);
  Check(!e.Name.empty());
  e.FindAttribute("id");
  e.Attribute("TITLE");
  size_t count = 1;
  for (const TXmlElement& child : e.Children) count += Walk(child, depth + 1, maxDepth);
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  std::string_view data(reinterpret_cast<const char*>(bytes), size);
  TXmlLimits limits;
  limits.MaxDepth = 16;
  limits.MaxElements = 2000;
  TXmlResult r = ParseXml(data, limits);
  if (r.Root) {
    Check(r.Error.empty());
    Check(Walk(*r.Root, 1, limits.MaxDepth) <= limits.MaxElements);
  } else {
    Check(!r.Error.empty());
    Check(r.ErrorOffset <= size);
  }
  std::vector<TSearchInfo> hits = ParseSearchReply(data);
  if (!r.Root) Check(hits.empty());
  return 0;
}
