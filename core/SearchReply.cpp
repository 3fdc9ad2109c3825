/*
 * Turns a search reply into hits by walking the root's direct children, leaving character
 * conversion and well-formedness checks to ParseXml.
 */
#include "core/SearchReply.h"

#include "core/StringHelpers.h"
#include "core/Text.h"
#include "core/Xml.h"

std::vector<TSearchInfo> ParseSearchReply(std::string_view body, std::string* error) {
  std::vector<TSearchInfo> hits;
  TXmlResult doc = ParseXml(body);
  if (!doc.Root) {
    if (error) *error = doc.Error;
    return hits;
  }
  for (const TXmlElement& e : doc.Root->Children) {
    if (LowerAscii(e.Name) != "info") continue;
    std::optional<int32_t> id = ParseInt32(e.Attribute("id"));
    if (!id) continue;
    // The id is rebuilt from the parsed number, so "$1F" is stored as "31".
    hits.push_back(TSearchInfo{std::to_string(*id), e.Attribute("title"), e.Attribute("singer"),
                               e.Attribute("by")});
  }
  return hits;
}
