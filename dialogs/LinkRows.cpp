#include "dialogs/LinkRows.h"

#include <algorithm>

#include "core/Text.h"

namespace {

// Swaps the two-letter state prefix and keeps the rest of the key, so "ul5" becomes "lk5".
std::string WithPrefix(const std::string& key, const char* prefix) {
  return prefix + (key.size() > 2 ? key.substr(2) : std::string());
}

bool SamePath(const std::string& a, const std::string& b) { return LowerAscii(a) == LowerAscii(b); }

// Does "Link.db" hold the record as a link (first or other)? As the listing
// reads its keys.
bool Linked(const TLinkList& r) {
  const std::string key = LowerAscii(r.Key);
  return r.Kind == 1 && key.size() > 2 && (key.starts_with("fl") || key.starts_with("lk"));
}

}  // namespace

void TLinkRows::Fill(std::vector<TLinkList> list, std::string section) {
  rows_.clear();
  section_ = std::move(section);
  for (TLinkList& record : list) {
    if (record.Kind != 1) {
      rows_.push_back({std::move(record), false});
      continue;
    }
    // A lower-case copy, so "FL9" counts as a first link; it also stays readable after the record
    // has been moved into its row.
    const std::string key = LowerAscii(record.Key);
    if (key.size() <= 2) continue;
    if (key.starts_with("fl"))
      rows_.insert(rows_.begin(), {std::move(record), true});
    else
      rows_.push_back({std::move(record), key.starts_with("lk")});
  }
}

bool TLinkRows::ChangeCheck(size_t i, bool checked, TLinkStore& store) {
  if (i >= rows_.size()) return false;
  TLinkRow& row = rows_[i];
  TLinkList& r = row.Record;
  if (r.Kind == 1) {
    if (checked && r.Key.starts_with("ul")) {
      store.SetLinkKind(r.Section, r.Key, r.FileName, 2);
      r.Key = WithPrefix(r.Key, "lk");
    } else if (!checked && r.Key.starts_with("lk")) {
      store.SetLinkKind(r.Section, r.Key, r.FileName, 3);
      r.Key = WithPrefix(r.Key, "ul");
    }
    // A first link stays stored as it is: its box stays set.
  } else if (checked) {
    std::string key = store.AddLink(r.Section, r.FileName, 2);
    if (key.empty()) return row.Checked;
    r.Key = std::move(key);
    r.Kind = 1;
  }
  row.Checked = Linked(r);  // what the file holds now
  return row.Checked;
}

void TLinkRows::DemoteTop(TLinkStore& store) {
  if (rows_.empty()) return;
  TLinkList& top = rows_.front().Record;
  const std::string key = LowerAscii(top.Key);
  if (top.Kind != 1 || !key.starts_with("fl")) return;
  top.Key = WithPrefix(key, "lk");
  store.DemoteFirstLink(top.Section);
}

// A row whose new link could not be written stays where it is.
void TLinkRows::Promote(size_t i, TLinkStore& store) {
  TLinkList& r = rows_[i].Record;
  if (r.Kind == 1) {
    store.SetLinkKind(r.Section, r.Key, r.FileName, 1);
    r.Key = WithPrefix(r.Key, "fl");
  } else {
    std::string key = store.AddLink(r.Section, r.FileName, 1);
    if (key.empty()) return;
    r.Key = std::move(key);
    r.Kind = 1;
  }
  rows_[i].Checked = true;
  // Moves row i to the top and shifts the rows above it down by one: with i = 3, a b c d e becomes
  // d a b c e.
  std::rotate(rows_.begin(), rows_.begin() + static_cast<std::ptrdiff_t>(i),
              rows_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
}

void TLinkRows::MakeFirst(size_t i, TLinkStore& store) {
  if (i == 0 || i >= rows_.size()) return;
  // Demoting has to come first: the store turns every "fl" key of the section into "lk", which
  // would include the new first link. It moves no row, so i still names the same one.
  DemoteTop(store);
  Promote(i, store);
}

bool TLinkRows::LinkChosenFile(const std::string& path, TLinkStore& store) {
  // Every row with the path in turn, to the end of the list: the last one
  // becomes the first link. A row promoted moves to the top; the rows after
  // it keep their places.
  bool found = false;
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (!SamePath(rows_[i].Record.FileName, path)) continue;
    if (i == 0) return false;  // already the first link
    MakeFirst(i, store);
    found = true;
  }
  if (found) return true;
  DemoteTop(store);
  std::string key = store.AddLink(section_, path, 1);
  if (!key.empty()) rows_.insert(rows_.begin(), {TLinkList{1, section_, std::move(key), path}, true});
  return true;
}

void TLinkRows::RemoveDeleted(size_t i, TLinkStore& store) {
  if (i >= rows_.size()) return;
  const TLinkList& r = rows_[i].Record;
  // Files found in a folder carry a source code, not a key of the file.
  if (r.Kind == 1) store.DeleteLink(r.Section, r.Key);
  // Comes last, because r refers into the row that is erased here.
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(i));
}

void TLinkRows::FollowRename(size_t i, const std::string& newPath, TLinkStore& store) {
  if (i >= rows_.size()) return;
  TLinkList& r = rows_[i].Record;
  if (r.Kind == 1) store.SetLinkFile(r.Section, r.Key, newPath);
  r.FileName = newPath;
}
