/*
 * Reads and writes whole files through Win32 handles that close themselves on each return. The
 * writing functions all end in WriteTo, which differs only in how the file is opened, and
 * WriteAll, which loops until the bytes are out and flushed. Replacing a file builds on the
 * temporary-file writer: the new content is complete on disk and its handle closed before the old
 * file is touched.
 */
#include "core/FileIo.h"

#include <windows.h>

#include "core/Text.h"

namespace {

// CreateFileA reports failure as INVALID_HANDLE_VALUE, not as null, so that is the value tested.
// Copying is deleted because a second owner would close the handle again.
class TFileHandle {
 public:
  explicit TFileHandle(HANDLE handle) : handle_(handle) {}
  ~TFileHandle() {
    if (Valid()) CloseHandle(handle_);
  }
  TFileHandle(const TFileHandle&) = delete;
  TFileHandle& operator=(const TFileHandle&) = delete;
  bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return handle_; }

 private:
  HANDLE handle_;
};

bool WriteAll(HANDLE file, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    DWORD put = 0;
    // A successful write of zero bytes also counts as failure; without that test the loop would
    // never end.
    if (!WriteFile(file, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &put,
                   nullptr) ||
        put == 0)
      return false;
    done += put;
  }
  // Flushing makes a late disk error show up here, before a caller swaps the file into place.
  return FlushFileBuffers(file) != FALSE;
}

bool WriteTo(const char* path, DWORD creation, const std::string& bytes) {
  // Share mode 0 keeps everyone else out while the content is incomplete. The handle closes on
  // return, so the file can then be renamed or deleted.
  TFileHandle file(
      CreateFileA(path, GENERIC_WRITE, 0, nullptr, creation, FILE_ATTRIBUTE_NORMAL, nullptr));
  return file.Valid() && WriteAll(file.Get(), bytes);
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path, size_t maxSize) {
  // Sharing writing lets this open a file that another program has open for writing.
  TFileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) return std::nullopt;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart < 0 ||
      static_cast<unsigned long long>(size.QuadPart) > maxSize)
    return std::nullopt;
  std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
  size_t done = 0;
  while (done < bytes.size()) {
    DWORD got = 0;
    if (!ReadFile(file.Get(), bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &got,
                  nullptr))
      return std::nullopt;
    if (got == 0) break;  // the file shrank meanwhile
    done += got;
  }
  // Cuts off the zero bytes that were never filled: if 100 bytes were expected and the file ended
  // after 60, the result has 60.
  bytes.resize(done);
  return bytes;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
  return WriteTo(path.c_str(), CREATE_ALWAYS, bytes);
}

std::string WriteTemporaryFile(const std::string& folder, const char* prefix,
                               const std::string& bytes) {
  char name[MAX_PATH];
  // With 0 as the unique number, GetTempFileNameA picks a free name and creates the empty file,
  // which is why TRUNCATE_EXISTING finds one below.
  if (GetTempFileNameA(folder.empty() ? "." : folder.c_str(), prefix, 0, name) == 0) return {};
  if (!WriteTo(name, TRUNCATE_EXISTING, bytes)) {
    DeleteFileA(name);
    return {};
  }
  return name;
}

bool ReplaceFileContent(const std::string& path, const std::string& bytes) {
  // Taken before the swap, because afterwards the path names the new file and the old attributes
  // may be gone.
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES ||
      (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
    return false;
  // Written in the target's own folder, so the swap stays on one volume and needs no copying.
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
