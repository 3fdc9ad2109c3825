// The lyrics file of the current song: loading its lines, the title line,
// its header tags and writing the user's time shift back.
#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>

#include "core/LrcParser.h"
#include "core/LyricsInfo.h"
#include "core/Text.h"

namespace {

// Closes a file handle when it goes out of scope.
class TFileHandle {
 public:
  explicit TFileHandle(HANDLE handle) : handle_(handle) {}
  ~TFileHandle() {
    if (valid()) CloseHandle(handle_);
  }
  TFileHandle(const TFileHandle&) = delete;
  TFileHandle& operator=(const TFileHandle&) = delete;
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

// The whole file; nothing when it cannot be read or is too large for lyrics.
std::optional<std::string> ReadWholeFile(const std::string& path) {
  TFileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return std::nullopt;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.get(), &size) || size.QuadPart < 0 ||
      size.QuadPart > static_cast<LONGLONG>(kMaxLyricsFileSize))
    return std::nullopt;
  std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
  size_t done = 0;
  while (done < bytes.size()) {
    DWORD got = 0;
    if (!ReadFile(file.get(), bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &got,
                  nullptr))
      return std::nullopt;
    if (got == 0) break;  // the file shrank meanwhile
    done += got;
  }
  bytes.resize(done);
  return bytes;
}

bool WriteAll(HANDLE file, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    DWORD put = 0;
    if (!WriteFile(file, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &put,
                   nullptr) ||
        put == 0)
      return false;
    done += put;
  }
  return FlushFileBuffers(file) != FALSE;
}

// Replaces the file's content as a whole: the new bytes go into a temporary
// file beside it, which then takes its place, so a failure at any step leaves
// the old file as it was. A read-only file is not replaced.
bool ReplaceFileContent(const std::string& path, const std::string& bytes) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES ||
      (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
    return false;
  std::string folder = ExtractFilePath(path);
  char temp[MAX_PATH];
  if (GetTempFileNameA(folder.empty() ? "." : folder.c_str(), "lrc", 0, temp) == 0) return false;
  bool written;
  {
    TFileHandle file(CreateFileA(temp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    written = file.valid() && WriteAll(file.get(), bytes);
  }
  if (!written) {
    DeleteFileA(temp);
    return false;
  }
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
  std::optional<std::string> bytes = ReadWholeFile(path);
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
  std::optional<std::string> bytes = ReadWholeFile(LyricsFile);
  if (!bytes) return false;
  return ReplaceFileContent(LyricsFile, RewriteLrcOffset(*bytes, TimeOffset));
}
