#include "core/IniFileCache.h"

#include <windows.h>

#include <list>
#include <mutex>
#include <optional>
#include <utility>

#include "core/FileIo.h"
#include "core/IniEdit.h"
#include "core/IniFiles.h"
#include "core/IniSections.h"
#include "core/LowerCase.h"

namespace {

// Larger files are read through the profile functions.
constexpr size_t kMaxModelledFile = 64u << 20;
constexpr size_t kCachedFiles = 4;

struct TStamp {
  uint64_t Time = 0, Size = 0;
  bool operator==(const TStamp&) const = default;
};

std::optional<TStamp> StampOf(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return std::nullopt;
  return TStamp{(static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                    data.ftLastWriteTime.dwLowDateTime,
                (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow};
}

struct TCachedFile {
  std::string Key;  // the path lower-cased
  std::optional<TStamp> Stamp;  // nothing: read again next time
  std::shared_ptr<TIniModel> Model;  // null: read through the profile functions
  std::shared_ptr<const std::string> Text;  // the bytes the model was read from
};

std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

// Most recently used first.
std::list<TCachedFile>& Files() {
  static std::list<TCachedFile> files;
  return files;
}

std::list<TCachedFile>::iterator Cached(const std::string& key) {
  std::list<TCachedFile>& files = Files();
  for (auto it = files.begin(); it != files.end(); ++it)
    if (it->Key == key) return it;
  return files.end();
}

// The model of the file as it is now (read again when its date or size
// changed); null for a missing file (missing) or one not modelled.
std::shared_ptr<TIniModel> ModelOf(const std::string& path, bool& missing) {
  const std::string key = AnsiLowerCase(path);
  std::list<TCachedFile>& files = Files();
  auto it = Cached(key);
  const std::optional<TStamp> stamp = StampOf(path);
  missing = !stamp;
  if (missing) {
    if (it != files.end()) files.erase(it);
    return nullptr;
  }
  if (it != files.end() && it->Stamp == stamp) {
    files.splice(files.begin(), files, it);
    return files.front().Model;
  }
  if (it != files.end()) files.erase(it);
  TCachedFile file{key, stamp, nullptr, nullptr};
  if (stamp->Size <= kMaxModelledFile) {
    std::optional<std::string> bytes = ReadWholeFile(path, kMaxModelledFile);
    std::optional<TIniModel> model = bytes ? TIniModel::Parse(*bytes) : std::nullopt;
    // A file that changed while it was read is read again next time.
    if (!bytes || StampOf(path) != stamp) file.Stamp.reset();
    if (model) {
      file.Model = std::make_shared<TIniModel>(std::move(*model));
      file.Text = std::make_shared<const std::string>(std::move(*bytes));
    }
  }
  files.push_front(std::move(file));
  if (files.size() > kCachedFiles) files.pop_back();
  return files.front().Model;
}

// A change to a modelled file made by our own edit of its text: the new text
// replaces the file whole (so a failure leaves it as it was) and the copy
// follows. The profile functions would rewrite the whole file too, once for
// every key, and on some systems read it all again first. False when the
// change cannot be made so; the caller then goes through the profile functions.
template <typename Edit, typename Change>
bool ChangeByOwnEdit(const std::string& path, Edit edit, Change change) {
  bool missing;
  ModelOf(path, missing);
  auto it = Cached(AnsiLowerCase(path));
  if (it == Files().end() || !it->Model || !it->Text || !it->Stamp) return false;
  // A read-only file is the profile functions' to refuse, and a hidden or
  // system one theirs to handle.
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES ||
      (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)))
    return false;
  std::optional<std::string> text = edit(*it->Text);
  if (!text) return false;
  if (*text == *it->Text) return true;
  if (!ReplaceFileContent(path, *text)) return false;
  // A reader may still hold this copy: it keeps the file as it was.
  if (it->Model.use_count() > 1) it->Model = std::make_shared<TIniModel>(*it->Model);
  it->Stamp = StampOf(path);
  if (!it->Stamp || !change(*it->Model)) {
    Files().erase(it);
    return true;
  }
  it->Text = std::make_shared<const std::string>(std::move(*text));
  return true;
}

// After a write through the profile functions the file is read again.
void Forget(const std::string& path) {
  auto it = Cached(AnsiLowerCase(path));
  if (it != Files().end()) Files().erase(it);
}

}  // namespace

TIniReader::TIniReader(std::string FileName) : file_(std::move(FileName)) {
  if (file_.empty()) {
    missing_ = true;
    return;
  }
  std::lock_guard<std::mutex> hold(Lock());
  model_ = ModelOf(file_, missing_);
}

std::vector<std::string> TIniReader::SectionNames() const {
  if (model_) return model_->SectionNames();
  return missing_ ? std::vector<std::string>{} : IniSectionNames(file_);
}

std::vector<std::string> TIniReader::SectionKeys(const std::string& Section) const {
  if (model_) return model_->SectionKeys(Section);
  return missing_ ? std::vector<std::string>{} : IniSectionKeys(file_, Section);
}

TIniPairs TIniReader::SectionValues(const std::string& Section) const {
  if (model_) return model_->SectionValues(Section);
  TIniPairs pairs;
  if (missing_) return pairs;
  for (const std::string& key : IniSectionKeys(file_, Section))
    pairs.emplace_back(key, IniReadString(file_, Section, key, ""));
  return pairs;
}

std::string TIniReader::ReadString(const std::string& Section, const std::string& Ident,
                                   const std::string& Default) const {
  // The profile functions' own treatment of a default text (its blanks) and
  // of empty names is theirs to give.
  if (model_ && !Section.empty() && !Ident.empty()) {
    std::optional<std::string> value = model_->Value(Section, Ident);
    if (value) return *value;
    if (Default.empty()) return Default;
  }
  if (missing_ && Default.empty()) return Default;
  return IniReadString(file_, Section, Ident, Default);
}

bool CachedIniWriteString(const std::string& FileName, const std::string& Section,
                          const std::string& Ident, const std::string& Value) {
  std::lock_guard<std::mutex> hold(Lock());
  if (ChangeByOwnEdit(
          FileName,
          [&](const std::string& text) { return IniTextWithValue(text, Section, Ident, Value); },
          [&](TIniModel& m) { return m.Write(Section, Ident, Value); }))
    return true;
  const bool written = IniWriteString(FileName, Section, Ident, Value);
  Forget(FileName);
  return written;
}

void CachedIniDeleteKey(const std::string& FileName, const std::string& Section,
                        const std::string& Ident, TAttributesAfterDelete After) {
  std::lock_guard<std::mutex> hold(Lock());
  if (ChangeByOwnEdit(
          FileName,
          [&](const std::string& text) {
            return std::optional<std::string>(IniTextWithoutKey(text, Section, Ident));
          },
          [&](TIniModel& m) {
            m.Delete(Section, Ident);
            return true;
          }))
    return;
  IniDeleteKey(FileName, Section, Ident, After);
  Forget(FileName);
}

bool CachedIniMoveKey(const std::string& FileName, const std::string& Section,
                      const std::string& Ident, const std::string& NewIdent,
                      const std::string& Value) {
  std::lock_guard<std::mutex> hold(Lock());
  return ChangeByOwnEdit(
      FileName,
      [&](const std::string& text) {
        return IniTextWithValue(IniTextWithoutKey(text, Section, Ident), Section, NewIdent, Value);
      },
      [&](TIniModel& m) {
        m.Delete(Section, Ident);
        return m.Write(Section, NewIdent, Value);
      });
}
