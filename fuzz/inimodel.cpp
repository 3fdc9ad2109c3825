// INI text: any bytes parse without a crash or give nothing; every listed key
// reads as the section's values say; and our own edit of the text, read again,
// gives what the model says after the same change.
//
// Input: one byte choosing the change, a section name, a key and a value each
// ended by "\x01", then the file's text.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/IniEdit.h"
#include "core/IniModel.h"
#include "fuzz/FuzzCheck.h"

namespace {

std::string_view Take(std::string_view& data) {
  const size_t end = data.find('\x01');
  std::string_view part = data.substr(0, end);
  data.remove_prefix(end == std::string_view::npos ? data.size() : end + 1);
  return part;
}

void CheckSameReads(const TIniModel& a, const TIniModel& b) {
  Check(a.SectionNames() == b.SectionNames());
  for (const std::string& s : a.SectionNames()) {
    Check(a.SectionValues(s) == b.SectionValues(s));
    for (const std::string& k : a.SectionKeys(s)) Check(a.Value(s, k) == b.Value(s, k));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  std::string_view data(reinterpret_cast<const char*>(bytes), size);
  if (data.empty()) return 0;
  const bool remove = data[0] & 1;
  data.remove_prefix(1);
  const std::string section(Take(data)), key(Take(data)), value(Take(data));
  std::optional<TIniModel> model = TIniModel::Parse(data);
  if (!model) return 0;

  for (const std::string& s : model->SectionNames()) {
    const TIniPairs pairs = model->SectionValues(s);
    const std::vector<std::string> keys = model->SectionKeys(s);
    Check(pairs.size() == keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
      Check(pairs[i].first == keys[i]);
      // A listed key may read as the default: a bare line of its name comes first.
      Check(model->Value(s, keys[i]).value_or("") == pairs[i].second);
      Check(pairs[i].second.size() <= kMaxIniText);
    }
  }

  std::optional<std::string> edited;
  if (remove) {
    edited = IniTextWithoutKey(data, section, key);
    model->Delete(section, key);
  } else {
    edited = IniTextWithValue(data, section, key, value);
    const bool followed = model->Write(section, key, value);
    Check(followed == edited.has_value());
    if (!followed) return 0;
    Check(model->Value(section, key).has_value());
  }
  std::optional<TIniModel> again = TIniModel::Parse(*edited);
  Check(again.has_value());
  CheckSameReads(*model, *again);
  return 0;
}
