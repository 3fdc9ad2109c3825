#include "dialogs/SongLinkStore.h"

#include <utility>

#include "core/IniFileCache.h"
#include "core/Text.h"

TSongLinkStore::TSongLinkStore(TLyricsInfo& info, std::string musicFile)
    : info_(info), musicFile_(std::move(musicFile)) {}

std::string TSongLinkStore::LinkDb() const { return info_.LinkDbFile(); }

// Every change of the song's links is the user's choice of its lyrics: an
// automatic lookup of the song asked for before leaves them alone.
TSongLinks TSongLinkStore::Links(const std::string& section) {
  info_.LyricsChoices.Chosen(musicFile_);
  return {LinkDb(), section, musicFile_};
}

void TSongLinkStore::DemoteFirstLink(const std::string& section) {
  Links(section).DemoteFirstLink();
}

void TSongLinkStore::SetLinkKind(const std::string& section, const std::string& key,
                                 const std::string& fileName, int32_t kind) {
  Links(section).SetLinkKind(key, fileName, kind);
}

std::string TSongLinkStore::AddLink(const std::string& section, const std::string& fileName,
                                    int32_t kind) {
  return Links(section).AddLink(fileName, kind);
}

void TSongLinkStore::UnlinkAll(const std::string& section) { Links(section).UnlinkAll(); }

void TSongLinkStore::DeleteLink(const std::string& section, const std::string& key) {
  const std::string linkDb = LinkDb();
  if (linkDb.empty() || section.empty() || key.empty()) return;
  info_.LyricsChoices.Chosen(musicFile_);
  // A read-only, hidden or system "Link.db" is made writable for good, so the
  // dialog's later link changes reach it.
  CachedIniDeleteKey(linkDb, section, key, TAttributesAfterDelete::LeftCleared);
}

void TSongLinkStore::SetLinkFile(const std::string& section, const std::string& key,
                                 const std::string& fileName) {
  const std::string linkDb = LinkDb();
  if (linkDb.empty() || section.empty() || key.empty()) return;
  info_.LyricsChoices.Chosen(musicFile_);
  // Only a link that is there follows; none is made.
  const std::vector<std::string> keys = TIniReader(linkDb).SectionKeys(section);
  for (const std::string& existing : keys) {
    if (LowerAscii(existing) == LowerAscii(key)) {
      CachedIniWriteString(linkDb, section, existing, fileName);
      return;
    }
  }
}
