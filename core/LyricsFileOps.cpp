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

// Replaces the file's content as a whole: the new bytes go into a temporary
// file beside it, which then takes its place, so a failure at any step leaves
// the old file as it was. A read-only file is not replaced.
bool ReplaceFileContent(const std::string& path, const std::string& bytes) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES ||
      (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
    return false;
  const std::string written = WriteTemporaryFile(ExtractFilePath(path), "lrc", bytes);
  if (written.empty()) return false;
  const char* temp = written.c_str();
  // ReplaceFile keeps the old file's attributes and security; where the file
  // system cannot do that, a plain replacing move still swaps it whole.
  if (ReplaceFileA(path.c_str(), temp, nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                   nullptr) ||
      MoveFileExA(temp, path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    // Not every file system carries the attributes over (Wine's does not).
    const DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
    if (attributes & kept) SetFileAttributesA(path.c_str(), attributes & kept);
    return true;
  }
  // A failed ReplaceFile may already have removed the old file; then the
  // temporary file is the only copy left and stays.
  if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) DeleteFileA(temp);
  return false;
}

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

// False when the file could not be read or replaced; it then keeps its old content.
bool TLyricsInfo::SaveLyricsOffset() {
  std::optional<std::string> bytes = ReadWholeFile(LyricsFile, kMaxLyricsFileSize);
  if (!bytes) return false;
  return ReplaceFileContent(LyricsFile, RewriteLrcOffset(*bytes, TimeOffset));
}
