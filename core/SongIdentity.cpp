// Song identification: the state object's tag fields from the song's tags or
// its file name.
#include <optional>

#include "core/FileByteSource.h"
#include "core/LyricsInfo.h"
#include "core/tags/SongTags.h"

void TLyricsInfo::ReadMusicTags() {
  // Only files with a tag reader are opened; the others are named by their file name.
  std::optional<TFileByteSource> song;
  if (HasTagReader(MusicExt)) song.emplace(MusicFile, TagReaderLetsOthersWrite(MusicExt));
  TSongTags tags =
      IdentifySong(MusicExt, MusicBaseName, song && song->IsOpen() ? &*song : nullptr);
  TagArtist = std::move(tags.Artist);
  TagTitle = std::move(tags.Title);
  TagAlbum = std::move(tags.Album);
  TagYear = std::move(tags.Year);
}
