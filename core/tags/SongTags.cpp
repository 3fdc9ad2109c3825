#include "core/tags/SongTags.h"

#include "core/StringHelpers.h"
#include "core/Text.h"
#include "core/tags/ID3v1.h"
#include "core/tags/ID3v2.h"
#include "core/tags/TagText.h"
#include "core/tags/WmaInfo.h"

namespace {

// A tag value ends at its first NUL; what follows is padding or junk. A lead
// byte the NUL cut off from its character goes with the blanks before it.
std::string Clean(std::string_view s) { return TrimEx(WithoutPadding(CutAtNul(s)), TrimBoth); }

std::string Trim(std::string_view s) { return TrimEx(s, TrimBoth); }

void ReadMp3(TByteSource& song, TSongTags& tags) {
  TID3v2 v2;
  v2.ReadTag(song);
  tags = {Clean(v2.Artist), Clean(v2.Title), Clean(v2.Album), Clean(v2.Year)};
  if (!tags.Artist.empty() && !tags.Title.empty()) return;
  // The trailer only fills gaps: what ID3v2 gave is never replaced.
  TID3v1 v1;
  v1.ReadTag(song);
  auto fill = [](std::string& field, const std::string& value) {
    if (field.empty()) field = Clean(value);
  };
  fill(tags.Artist, v1.Artist);
  fill(tags.Title, v1.Title);
  fill(tags.Album, v1.Album);
  fill(tags.Year, v1.Year);
}

void ReadWma(TByteSource& song, TSongTags& tags) {
  TWMAfile wma;
  wma.ReadInfo(song);
  tags = {Clean(Utf16ToAnsi(wma.Artist)), Clean(Utf16ToAnsi(wma.Title)),
          Clean(Utf16ToAnsi(wma.Album)), Clean(Utf16ToAnsi(wma.Year))};
}

// Artist and title from a file name, split at its first " - ", else at its
// first "-"; whatever follows belongs to the title. Space and hyphen are never
// the trail byte of a double-byte character, so a byte search is safe here.
void SplitBaseName(std::string_view name, TSongTags& tags) {
  constexpr auto npos = std::string_view::npos;
  size_t sep = name.find(" - ");
  size_t hyphen = name.find('-');
  if (sep != npos) {
    if (sep + 3 < name.size()) {
      tags.Artist = Trim(name.substr(0, sep));
      tags.Title = Trim(name.substr(sep + 3));
    } else if (hyphen == sep + 1) {  // the name ends with the separator
      tags.Title = Trim(name.substr(0, hyphen));
    } else {  // ... and a bare hyphen stands before it
      tags.Artist = Trim(name.substr(0, hyphen));
      tags.Title = Trim(name.substr(hyphen + 1));
    }
  } else if (hyphen == npos) {
    tags.Title = std::string(name);
  } else if (hyphen == name.size() - 1) {
    tags.Title = Trim(name.substr(0, hyphen));
  } else if (std::string rest = Trim(name.substr(hyphen + 1)); !rest.empty()) {
    tags.Artist = Trim(name.substr(0, hyphen));
    tags.Title = rest;
  } else {
    tags.Title = Trim(name.substr(0, hyphen));
  }
  // Names such as "-" or " - " leave nothing to call the song; its name will do.
  if (tags.Title.empty()) tags.Title = std::string(name);
}

}  // namespace

bool HasTagReader(std::string_view Ext) { return Ext == ".mp3" || Ext == ".wma"; }

bool TagReaderLetsOthersWrite(std::string_view Ext) { return Ext != ".wma"; }

TSongTags IdentifySong(std::string_view Ext, std::string_view BaseName, TByteSource* Song) {
  TSongTags tags;
  if (Song && Ext == ".mp3") ReadMp3(*Song, tags);
  else if (Song && Ext == ".wma") ReadWma(*Song, tags);

  if (!tags.Artist.empty() || !tags.Title.empty()) {
    if (tags.Title.empty()) tags.Title = std::string(BaseName);
    return tags;
  }
  SplitBaseName(BaseName, tags);
  return tags;
}
