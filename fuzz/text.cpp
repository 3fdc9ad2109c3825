// Trimming, cutting and replacing over arbitrary bytes: no read past the end,
// trims and cuts return a part of their input and are idempotent, and nothing
// grows unless text is inserted.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "core/StringHelpers.h"

namespace {


void CheckTrim(const std::string& s, const std::string& trimmed, const std::string& again) {
  Check(trimmed.size() <= s.size());
  Check(s.find(trimmed) != std::string::npos);
  Check(again == trimmed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  bool caseSensitive = in.ConsumeBool();
  std::string find = in.ConsumeRandomLengthString(8);
  std::string replace = in.ConsumeRandomLengthString(8);
  std::string s = in.ConsumeRemainingBytesAsString();

  std::string spaces = TrimSpaces(s);
  CheckTrim(s, spaces, TrimSpaces(spaces));
  for (uint8_t flags = 0; flags <= TrimBoth; ++flags) {
    std::string trimmed = TrimEx(s, flags);
    CheckTrim(s, trimmed, TrimEx(trimmed, flags));
  }
  std::string cut = CutAtNul(s);
  Check(s.compare(0, cut.size(), cut) == 0);
  Check(CutAtNul(cut) == cut);
  Check(cut.find('\0') == std::string::npos);

  std::string replaced = ReplaceAll(s, find, replace, caseSensitive);
  if (replace.size() <= find.size()) Check(replaced.size() <= s.size());
  Check(ReplaceAll(s, find, find, true) == s);
  Check(ReplaceAll(s, find, "", caseSensitive).size() <= s.size());

  if (std::optional<int32_t> v = ParseInt32(s)) Check(ParseInt32(std::to_string(*v)) == v);
  IsHex(s);
  ParseColor(s, 0);
  ParseIniInteger(s, 0);
  return 0;
}
