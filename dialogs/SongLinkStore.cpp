#include "dialogs/SongLinkStore.h"

#include <utility>

#include "core/IniFiles.h"
#include "core/IniSections.h"
#include "core/Text.h"

namespace {

// Puts the rows' section and song in the state object for one link operation
// and gives the current ones back afterwards. Everything runs on the
// user-interface thread, so nothing sees the swapped values in between.
class TSongScope {
 public:
  TSongScope(TLyricsInfo& info, const std::string& section, const std::string& musicFile)
      : info_(info), section_(std::exchange(info.LinkSection, section)),
        musicFile_(std::exchange(info.MusicFile, musicFile)) {}
  ~TSongScope() {
    info_.LinkSection = std::move(section_);
    info_.MusicFile = std::move(musicFile_);
  }
  TSongScope(const TSongScope&) = delete;
  TSongScope& operator=(const TSongScope&) = delete;

 private:
  TLyricsInfo& info_;
  std::string section_;
  std::string musicFile_;
};

}  // namespace

TSongLinkStore::TSongLinkStore(TLyricsInfo& info, std::string musicFile)
    : info_(info), musicFile_(std::move(musicFile)) {}

std::string TSongLinkStore::LinkDb() const {
  const std::string folder = info_.PluginFolder();
  return folder.empty() ? std::string() : folder + "Link.db";
}

void TSongLinkStore::DemoteFirstLink(const std::string& section) {
  TSongScope scope(info_, section, musicFile_);
  info_.DemoteFirstLink();
}

void TSongLinkStore::SetLinkKind(const std::string& section, const std::string& key,
                                 const std::string& fileName, int32_t kind) {
  TSongScope scope(info_, section, musicFile_);
  info_.SetLinkKind(key, fileName, kind);
}

std::string TSongLinkStore::AddLink(const std::string& section, const std::string& fileName,
                                    int32_t kind) {
  TSongScope scope(info_, section, musicFile_);
  return info_.AddLink(fileName, kind);
}

void TSongLinkStore::UnlinkAll(const std::string& section) {
  TSongScope scope(info_, section, musicFile_);
  info_.UnlinkAll();
}

void TSongLinkStore::DeleteLink(const std::string& section, const std::string& key) {
  const std::string linkDb = LinkDb();
  if (linkDb.empty() || section.empty() || key.empty()) return;
  IniDeleteKey(linkDb, section, key);
}

void TSongLinkStore::SetLinkFile(const std::string& section, const std::string& key,
                                 const std::string& fileName) {
  const std::string linkDb = LinkDb();
  if (linkDb.empty() || section.empty() || key.empty()) return;
  // Only a link that is there follows; none is made.
  for (const std::string& existing : IniSectionKeys(linkDb, section)) {
    if (LowerAscii(existing) == LowerAscii(key)) {
      IniWriteString(linkDb, section, existing, fileName);
      return;
    }
  }
}
