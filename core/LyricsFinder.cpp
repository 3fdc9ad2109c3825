// The lyrics-file finder and the association file "Link.db": which lyrics
// files belong to the current song, the preferred one first, and the changes
// the association dialog and the download make to those associations.
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/FileNames.h"
#include "core/IniFileCache.h"
#include "core/LowerCase.h"
#include "core/Folders.h"
#include "core/LyricsInfo.h"
#include "core/RandomSource.h"
#include "core/StringHelpers.h"
#include "core/Text.h"

namespace {

constexpr uint32_t kLinkNumbers = 200000;  // section and link numbers lie below this
constexpr const char* kMusicFileKey = "MusicFile";
constexpr const char* kLinkPrefixes[] = {"fl", "lk", "ul"};


// A read-only association file is left alone. The profile functions would not
// always refuse it (a key delete clears the attribute for a moment, and an
// administrator's writes pass), and a change of prefix deletes before it writes.
bool Writable(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_READONLY);
}

bool SameText(std::string_view a, std::string_view b) { return AnsiLowerCase(a) == AnsiLowerCase(b); }

bool HasKey(const std::vector<std::string>& keys, std::string_view key) {
  return std::any_of(keys.begin(), keys.end(),
                     [&](const std::string& k) { return SameText(k, key); });
}

// Key with its first two characters replaced by prefix.
std::string WithPrefix(const std::string& key, std::string_view prefix) {
  return std::string(prefix) + (key.size() > 2 ? key.substr(2) : std::string());
}

// A link number that no link of the section uses under any prefix, so that a
// later change of prefix cannot land on another link either.
std::optional<std::string> FreeLinkNumber(const std::vector<std::string>& keys) {
  std::optional<uint32_t> n = DrawFreeNumber(kLinkNumbers, [&](uint32_t candidate) {
    std::string digits = std::to_string(candidate);
    for (const char* prefix : kLinkPrefixes)
      if (HasKey(keys, prefix + digits)) return true;
    return false;
  });
  if (!n) return std::nullopt;
  return std::to_string(*n);
}

// Spaced and joined names of a song from its tags, each safe as a file name.
struct TSongNames {
  std::string Spaced, Joined;
};

TSongNames NamesFromTags(const std::string& title, const std::string& artist,
                         const std::string& baseName) {
  TSongNames names;
  if (!title.empty() && !artist.empty()) {
    names.Spaced = artist + " - " + title;
    names.Joined = artist + "-" + title;
  } else if (!title.empty()) {
    names.Spaced = title;
  }
  names.Spaced = SanitizeFileName(names.Spaced);
  names.Joined = SanitizeFileName(names.Joined);
  // The base-name candidate already covers a name equal to it.
  if (SameText(names.Spaced, baseName)) names.Spaced.clear();
  if (SameText(names.Joined, baseName)) names.Joined.clear();
  return names;
}

// Writes the link under newKey (with value, or its present value) at the end
// of the section and removes key. The new key never lands on another link: if
// it is taken, the link gets a fresh number. When the key stays the same it is
// written again, which moves it to the end.
void MoveLink(const std::string& linkDb, const std::string& section, const std::string& key,
              std::string newKey, const std::string* value = nullptr) {
  if (!Writable(linkDb)) return;
  std::string text;
  std::vector<std::string> keys;
  {
    // Let go before the writes, which would otherwise copy the file's model.
    const TIniReader file(linkDb);
    text = value ? *value : file.ReadString(section, key, "");
    keys = file.SectionKeys(section);
  }
  if (SameText(newKey, key)) {
    if (CachedIniMoveKey(linkDb, section, key, newKey, text)) return;
    CachedIniDeleteKey(linkDb, section, key, TAttributesAfterDelete::Restored);
    CachedIniWriteString(linkDb, section, newKey, text);
    return;
  }
  if (HasKey(keys, newKey)) {
    std::optional<std::string> number = FreeLinkNumber(keys);
    if (!number) return;
    newKey = newKey.substr(0, 2) + *number;
  }
  // One change of the file; else written before the old key goes, so a
  // failed write loses nothing.
  if (CachedIniMoveKey(linkDb, section, key, newKey, text)) return;
  if (CachedIniWriteString(linkDb, section, newKey, text))
    CachedIniDeleteKey(linkDb, section, key, TAttributesAfterDelete::Restored);
}

bool Listed(const std::vector<TLinkList>& list, const std::string& path) {
  return std::any_of(list.begin(), list.end(),
                     [&](const TLinkList& e) { return SameText(e.FileName, path); });
}

bool IsKindOneWith(const TLinkList& e, std::string_view prefix) {
  return e.Kind == 1 && e.Key.starts_with(prefix);
}

// Linked entries go to the head, the last one recorded first; then the first
// "first link" goes in front of them.
void ApplyPreference(std::vector<TLinkList>& list) {
  auto others = std::stable_partition(list.begin(), list.end(),
                                      [](const TLinkList& e) { return IsKindOneWith(e, "lk"); });
  std::reverse(list.begin(), others);
  auto first = std::find_if(list.begin(), list.end(),
                            [](const TLinkList& e) { return IsKindOneWith(e, "fl"); });
  if (first != list.end()) std::rotate(list.begin(), first, first + 1);
}

}  // namespace

std::vector<TLinkList> TLyricsInfo::FindLyricsFiles(const std::string& Title,
                                                    const std::string& Artist) {
  // The saved search folders count from the first lookup after start-up on.
  if (!SearchFoldersLoaded) LoadSearchFolders();

  const TSongNames names = NamesFromTags(Title, Artist, MusicBaseName);
  LinkSection.clear();
  const std::string songKey =
      ReplaceAll(ReplaceAll(AnsiLowerCase(MusicBaseName), "=", "", false), " ", "", false);
  const std::string linkDb = LinkDbFile();
  const std::string musicFile = AnsiLowerCase(MusicFile);

  std::vector<TLinkList> list;
  const TIniReader file(linkDb);
  const std::vector<std::string> sections = file.SectionNames();
  for (const std::string& section : sections) {
    if (songKey.empty() || !ContainsText(AnsiLowerCase(section), songKey)) continue;
    if (AnsiLowerCase(file.ReadString(section, kMusicFileKey, "")) != musicFile) continue;
    LinkSection = section;
    for (auto& [key, path] : file.SectionValues(section)) {
      if (!(key.starts_with("fl") || key.starts_with("lk") || key.starts_with("ul"))) continue;
      if (FileExists(path)) list.push_back(TLinkList{1, section, key, std::move(path)});
    }
  }

  // A new section takes a name that no section of the file has yet.
  if (LinkSection.empty()) {
    std::optional<uint32_t> n = DrawFreeNumber(kLinkNumbers, [&](uint32_t candidate) {
      std::string name = songKey + std::to_string(candidate);
      return std::any_of(sections.begin(), sections.end(),
                         [&](const std::string& s) { return SameText(s, name); });
    });
    if (n) LinkSection = songKey + std::to_string(*n);
  }

  struct TCandidate {
    const std::string& Name;
    const char* Code;
  };
  const TCandidate songFolderNames[] = {
      {MusicBaseName, "dp10011"}, {names.Spaced, "dp20011"}, {names.Joined, "dp30011"}};
  const TCandidate searchFolderNames[] = {
      {MusicBaseName, "sp10011"}, {names.Spaced, "sp20011"}, {names.Joined, "sp30011"}};

  // Files beside the song and in the download folder go to the head. A folder
  // that is not known is skipped: a relative path would search the host's
  // working folder.
  for (const std::string& folder :
       {ExtractFilePath(ChiefLrcSavePath), ExtractFilePath(MusicFile)}) {
    if (folder.empty()) continue;
    for (size_t i = 0; i < std::size(songFolderNames); ++i) {
      const TCandidate& c = songFolderNames[i];
      if (i > 0 && c.Name.empty()) continue;
      std::string path = folder + c.Name + ".lrc";
      if (!Listed(list, path) && FileExists(path))
        list.insert(list.begin(), TLinkList{2, LinkSection, c.Code, std::move(path)});
    }
  }
  for (const std::string& folder : SearchFolders) {
    for (size_t i = 0; i < std::size(searchFolderNames); ++i) {
      const TCandidate& c = searchFolderNames[i];
      if (i > 0 && c.Name.empty()) continue;
      std::string path = folder + c.Name + ".lrc";
      if (!Listed(list, path) && FileExists(path))
        list.push_back(TLinkList{3, LinkSection, c.Code, std::move(path)});
    }
  }

  ApplyPreference(list);
  return list;
}

void TSongLinks::DemoteFirstLink() const {
  if (LinkDb.empty() || Section.empty()) return;
  const std::vector<std::string> keys = TIniReader(LinkDb).SectionKeys(Section);
  for (const std::string& key : keys) {
    std::string lower = LowerAscii(key);
    if (lower.starts_with("fl")) MoveLink(LinkDb, Section, key, WithPrefix(lower, "lk"));
  }
}

void TSongLinks::SetLinkKind(const std::string& Key, const std::string& FileName,
                             int32_t Kind) const {
  if (LinkDb.empty() || Section.empty() || Key.size() < 2) return;
  const std::string newKey =
      Kind >= 1 && Kind <= 3 ? WithPrefix(Key, kLinkPrefixes[Kind - 1]) : Key;
  MoveLink(LinkDb, Section, Key, newKey, &FileName);
}

std::string TSongLinks::AddLink(const std::string& FileName, int32_t Kind) const {
  if (LinkDb.empty() || Section.empty() || !Writable(LinkDb)) return {};
  std::vector<std::string> keys;
  std::string songFile;
  {
    const TIniReader file(LinkDb);  // let go before the writes
    keys = file.SectionKeys(Section);
    songFile = file.ReadString(Section, kMusicFileKey, "");
  }
  std::string prefix = Kind == 1 ? "fl" : "lk";
  if (HasKey(keys, kMusicFileKey)) {
    // Never write into the section of another song.
    if (!SameText(songFile, MusicFile)) return {};
  } else {
    if (!CachedIniWriteString(LinkDb, Section, kMusicFileKey, MusicFile)) return {};
    prefix = "fl";  // the first link of a new section is the preferred one
  }
  std::optional<std::string> number = FreeLinkNumber(keys);
  if (!number) return {};
  std::string key = prefix + *number;
  if (!CachedIniWriteString(LinkDb, Section, key, FileName)) return {};
  return key;
}

void TSongLinks::UnlinkAll() const {
  if (LinkDb.empty() || Section.empty()) return;
  const std::vector<std::string> keys = TIniReader(LinkDb).SectionKeys(Section);
  for (const std::string& key : keys)
    if (!SameText(key, kMusicFileKey)) MoveLink(LinkDb, Section, key, WithPrefix(key, "ul"));
}

std::string TLyricsInfo::LinkDbFile() const {
  const std::string folder = PluginFolder();
  return folder.empty() ? std::string() : folder + "Link.db";
}

TSongLinks TLyricsInfo::CurrentSongLinks() const { return {LinkDbFile(), LinkSection, MusicFile}; }

void TLyricsInfo::DemoteFirstLink() { CurrentSongLinks().DemoteFirstLink(); }

void TLyricsInfo::SetLinkKind(const std::string& Key, const std::string& FileName, int32_t Kind) {
  CurrentSongLinks().SetLinkKind(Key, FileName, Kind);
}

std::string TLyricsInfo::AddLink(const std::string& FileName, int32_t Kind) {
  return CurrentSongLinks().AddLink(FileName, Kind);
}

void TLyricsInfo::UnlinkAll() { CurrentSongLinks().UnlinkAll(); }
