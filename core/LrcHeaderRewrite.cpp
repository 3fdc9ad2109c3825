#include "core/LrcHeaderRewrite.h"

#include <iterator>
#include <optional>
#include <vector>

#include "core/StringHelpers.h"
#include "core/Text.h"

namespace {

struct THeaderTag {
  std::string_view Tag;
  std::string TLrcTags::*Field;
};

// In the order a line is tested against them.
constexpr THeaderTag kTags[] = {
    {"[ti:", &TLrcTags::Title},  {"[ar:", &TLrcTags::Artist}, {"[al:", &TLrcTags::Album},
    {"[year:", &TLrcTags::Year}, {"[by:", &TLrcTags::By},
};
constexpr size_t kTagCount = std::size(kTags);
// New lines read from the top down: title, artist, album, editor, year.
constexpr size_t kNewLineOrder[] = {0, 1, 2, 4, 3};

std::string TagLine(const THeaderTag& tag, const std::string& value) {
  return std::string(tag.Tag) + value + "]";
}

}  // namespace

std::optional<std::string> RewriteLrcHeaders(std::string_view bytes, const TLrcTags& values) {
  if (!IsLrcText(bytes)) return std::nullopt;
  TLrcTags trimmed;
  for (const THeaderTag& t : kTags) trimmed.*t.Field = TrimSpaces(values.*t.Field);

  const TLrcFile file = ReadLrcFile(bytes);
  const size_t count = file.Lines.size();
  std::vector<std::string> out;
  out.reserve(count + kTagCount);
  // For each line of the file: how many lines the new file holds up to and
  // including it, so that a place after a removed line is still known.
  std::vector<size_t> placeAfter(count, 0);
  std::optional<size_t> foundAt[kTagCount];

  for (size_t k = 0; k < count; ++k) {
    std::string line = file.Lines[k];
    bool changed = false, removed = false;
    for (size_t t = 0; t < kTagCount; ++t) {
      const THeaderTag& tag = kTags[t];
      if (!ContainsText(LowerAscii(line), tag.Tag)) continue;
      foundAt[t] = k;
      const std::string& value = trimmed.*tag.Field;
      if (value.empty()) {
        removed = true;
        break;
      }
      line = TagLine(tag, value);
      changed = true;
    }
    if (!removed) out.push_back(changed ? EncodeLrcText(line, file.Encoding) : file.RawLines[k]);
    placeAfter[k] = out.size();
  }

  // The title line, else the artist line, else the album line.
  const std::optional<size_t> anchor =
      foundAt[0] ? foundAt[0] : foundAt[1] ? foundAt[1] : foundAt[2];
  const size_t insertAt = anchor ? placeAfter[*anchor] : 0;
  std::vector<std::string> added;
  for (size_t t : kNewLineOrder) {
    const std::string& value = trimmed.*kTags[t].Field;
    if (!foundAt[t] && !value.empty())
      added.push_back(EncodeLrcText(TagLine(kTags[t], value), file.Encoding));
  }
  out.insert(out.begin() + static_cast<std::ptrdiff_t>(insertAt),
             std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
  return JoinLrcLines(out, file.Encoding);
}
