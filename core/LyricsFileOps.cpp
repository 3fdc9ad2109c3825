// The lyrics file of the current song: loading its lines, the title line,
// its header tags and writing the user's time shift back.
#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>

#include "core/FileIo.h"
#include "core/LrcParser.h"
#include "core/LyricsInfo.h"
#include "core/Text.h"

namespace {

std::optional<TLrcFile> ReadLyricsFile(const std::string& path) {
  std::optional<std::string> bytes = ReadWholeFile(path, kMaxLyricsFileSize);
  if (!bytes) return std::nullopt;
  return ReadLrcFile(*bytes);
}

}  // namespace

void TLyricsInfo::ReadLyricsTags() {
  LrcTitle.clear();
  LrcArtist.clear();
  LrcAlbum.clear();
  LrcYear.clear();
  LrcBy.clear();
  std::optional<TLrcFile> file = ReadLyricsFile(LyricsFile);
  if (!file) return;
  TLrcTags tags = ReadLrcTags(file->Lines);
  LrcTitle = std::move(tags.Title);
  LrcArtist = std::move(tags.Artist);
  LrcAlbum = std::move(tags.Album);
  LrcYear = std::move(tags.Year);
  LrcBy = std::move(tags.By);
}

void TLyricsInfo::LoadLyrics() {
  std::optional<TLrcFile> file = ReadLyricsFile(LyricsFile);
  if (!file) return;  // an unreadable file changes nothing
  TLrcParse parse = ParseLrc(file->Lines, GetPlayTime(1));
  if (parse.Maker) LyricsMaker = std::move(*parse.Maker);
  MaxLineLength = std::max(MaxLineLength, parse.MaxLineLength);
  LyricsLines.insert(LyricsLines.end(), std::make_move_iterator(parse.Lines.begin()),
                     std::make_move_iterator(parse.Lines.end()));
  SortLyricsLines(LyricsLines);
}

void TLyricsInfo::AddTitleLines() {
  std::string title =
      LrcTitleText(LrcTitleShowStyle, TagArtist, TagTitle, MusicBaseName, LyricsMaker);
  MaxLineLength = std::max(MaxLineLength, InsertTitleLines(LyricsLines, std::move(title)));
}

// False when the file could not be read or replaced, or is not text that the
// rewrite can write back unharmed; it then keeps its old content.
bool TLyricsInfo::SaveLyricsOffset() {
  std::optional<std::string> bytes = ReadWholeFile(LyricsFile, kMaxLyricsFileSize);
  if (!bytes) return false;
  std::optional<std::string> rewritten = RewriteLrcOffset(*bytes, TimeOffset);
  return rewritten && ReplaceFileContent(LyricsFile, *rewritten);
}
