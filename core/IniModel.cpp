/*
 * Turns INI text into sections with their entries, then answers reads and applies edits in memory,
 * without touching a file. Parse puts each entry under the section started last; lookups go
 * through firstSection_, whose indexes stay valid because sections are only appended, never
 * removed. Values are stored as the file has them, and ReadForm takes off quotes and cuts the
 * length only when one is read.
 */
#include "core/IniModel.h"

#include "core/IniLines.h"
#include "core/Text.h"

namespace {

// The UTF-8 mark would pass IsPlainCodePageText before a "[": EF BB counts as one double-byte
// character, and BF takes the "[" (0x5B) as its trail byte.
bool HasByteOrderMark(std::string_view s) {
  return s.starts_with("\xEF\xBB\xBF") || s.starts_with("\xFF\xFE") || s.starts_with("\xFE\xFF");
}

std::string ReadForm(const std::string& value) {
  std::string_view v = value;
  // Only the outer pair goes, so "a"b" reads as a"b; a lone quote is too short to be a pair and
  // stays.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  if (v.size() > kMaxIniText) {
    // The cut falls between characters: a double-byte one starting at offset 2046 would end at
    // 2048, so the text stops at 2046 bytes.
    size_t end = 0;
    while (end < v.size() && end + CharLength(v, end) <= kMaxIniText) end += CharLength(v, end);
    v = v.substr(0, end);
  }
  return std::string(v);
}

// Names are compared with ASCII letters folded only, as the profile functions
// compare them (a full-width or Greek capital is not its small letter there).
std::string FoldedName(std::string_view s) { return LowerAscii(s); }

}  // namespace

std::optional<TIniModel> TIniModel::Parse(std::string_view text) {
  if (HasByteOrderMark(text) || !IsPlainCodePageText(text)) return std::nullopt;
  TIniModel m;
  // Gives entries before any header a place to go, so that back() below is valid from the first
  // line.
  m.sections_.push_back({});
  for (size_t pos = 0; pos < text.size();) {
    const TIniLine line = ReadIniLine(text, pos);
    pos = line.Next;
    if (line.Kind == TIniLine::TKind::Blank) continue;
    if (line.Kind == TIniLine::TKind::Section) {
      m.AddSection(std::string(line.Name));
      continue;
    }
    TEntry e;
    e.Name = std::string(line.Name);
    if (line.Value) e.Value = std::string(*line.Value);
    std::vector<TEntry>& entries = m.sections_.back().Entries;
    // A line "=value" is kept (it ends the key list when it comes first, see
    // Listed), but never one straight after another.
    if (e.Name.empty() && !entries.empty() && entries.back().Name.empty()) continue;
    e.Lower = FoldedName(e.Name);
    entries.push_back(std::move(e));
  }
  return m;
}

void TIniModel::AddSection(std::string name) {
  TSection s;
  s.Lower = FoldedName(name);
  s.Name = std::move(name);
  // The size before push_back is the new section's index. emplace leaves an earlier entry alone,
  // so with [a], [b], [A] the name "a" keeps index 1.
  if (!s.Name.empty()) firstSection_.emplace(s.Lower, sections_.size());
  sections_.push_back(std::move(s));
}

// The pointer leads into sections_ and holds only until a section is added.
const TIniModel::TSection* TIniModel::Find(std::string_view section) const {
  section = IniTrimmed(section);
  if (section.empty()) return nullptr;
  auto it = firstSection_.find(FoldedName(section));
  return it == firstSection_.end() ? nullptr : &sections_[it->second];
}

std::vector<std::string> TIniModel::SectionNames() const {
  std::vector<std::string> names;
  for (const TSection& s : sections_)
    if (!s.Name.empty()) names.push_back(s.Name);
  return names;
}

std::vector<const TIniModel::TEntry*> TIniModel::Listed(const TSection& s) {
  std::vector<const TEntry*> listed;
  for (const TEntry& e : s.Entries) {
    if (!e.Value || (!e.Name.empty() && e.Name[0] == ';')) continue;
    // The key list is answered as NUL-separated names; one that starts with
    // an empty name reads as no list at all.
    if (e.Name.empty()) {
      // Comments and bare lines were skipped above, so an empty name after nothing but those also
      // ends the list.
      if (listed.empty()) return listed;
      continue;
    }
    listed.push_back(&e);
  }
  return listed;
}

std::vector<std::string> TIniModel::SectionKeys(std::string_view section) const {
  std::vector<std::string> keys;
  if (const TSection* s = Find(section))
    for (const TEntry* e : Listed(*s)) keys.push_back(e->Name);
  return keys;
}

TIniPairs TIniModel::SectionValues(std::string_view section) const {
  TIniPairs pairs;
  const TSection* s = Find(section);
  if (!s) return pairs;
  // A read of a repeated key gives the first one's value.
  std::unordered_map<std::string_view, const TEntry*> first;
  // Unlisted entries count here too: after a bare line "k", the entry k="q" is listed but paired
  // with empty text.
  for (const TEntry& e : s->Entries) first.emplace(e.Lower, &e);
  for (const TEntry* e : Listed(*s)) {
    const TEntry* answering = first[e->Lower];
    pairs.emplace_back(e->Name, answering->Value ? ReadForm(*answering->Value) : std::string());
  }
  return pairs;
}

std::optional<std::string> TIniModel::Value(std::string_view section, std::string_view key) const {
  const TSection* s = Find(section);
  key = IniTrimmed(key);
  if (!s || key.empty()) return std::nullopt;
  const std::string lower = FoldedName(key);
  // The first entry of the name decides even without "=": the result is then nothing, though a
  // later one may have a value.
  for (const TEntry& e : s->Entries)
    if (!e.Name.empty() && e.Lower == lower) return e.Value ? std::optional(ReadForm(*e.Value)) : std::nullopt;
  return std::nullopt;
}

bool TIniModel::Write(std::string_view section, std::string_view key, std::string_view value) {
  // Refused before anything changes, so the model still holds the state before the write.
  if (!IsPlainIniWrite(section, key, value)) return false;
  auto it = firstSection_.find(FoldedName(section));
  if (it == firstSection_.end()) {
    AddSection(std::string(section));
    it = firstSection_.find(sections_.back().Lower);
  }
  TSection& s = sections_[it->second];
  const std::string lower = FoldedName(key);
  for (TEntry& e : s.Entries) {
    // The entry keeps its place and the spelling of its name; a bare line gains a value this way.
    if (e.Lower == lower) {
      e.Value = std::string(value);
      return true;
    }
  }
  s.Entries.push_back(TEntry{std::string(key), lower, std::string(value)});
  return true;
}

void TIniModel::Delete(std::string_view section, std::string_view key) {
  const std::string sectionLower = FoldedName(section), keyLower = FoldedName(key);
  // Unlike Value and Write, this goes on to later sections of the same name until one has the key.
  // A section left without entries stays, which keeps the indexes in firstSection_ right.
  for (TSection& s : sections_) {
    if (s.Name.empty() || s.Lower != sectionLower) continue;
    for (auto e = s.Entries.begin(); e != s.Entries.end(); ++e) {
      if (e->Lower == keyLower) {
        s.Entries.erase(e);
        return;
      }
    }
  }
}
