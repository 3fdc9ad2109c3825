/*
 * Opens a regular file of at most maxSize bytes and hands out its content, preferring a private
 * read-only memory mapping and falling back to reading it into a string when mmap fails. The
 * descriptor lives only inside Open. After that, the object rests on either the mapping or its own
 * string, and view_ records which, because only a mapping has to be undone in Release.
 */
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <new>

#include "core/FileBytes.h"

namespace {

// Closes the descriptor on each return path of Open. Copying is deleted because two owners would
// close the same number twice.
class TDescriptor {
 public:
  explicit TDescriptor(int fd) : fd_(fd) {}
  ~TDescriptor() {
    if (fd_ >= 0) close(fd_);
  }
  TDescriptor(const TDescriptor&) = delete;
  TDescriptor& operator=(const TDescriptor&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

// The first size bytes of the file, read; nothing when they cannot be.
std::optional<std::string> ReadAll(int fd, size_t size) {
  std::string bytes;
  try {
    bytes.resize(size);
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
  size_t done = 0;
  while (done < size) {
    // pread may deliver less than asked, so the loop asks again from the offset already reached.
    const ssize_t got = pread(fd, bytes.data() + done, size - done, static_cast<off_t>(done));
    if (got <= 0) return std::nullopt;  // an error, or the file shrank meanwhile
    done += static_cast<size_t>(got);
  }
  return bytes;
}

}  // namespace

std::optional<TFileBytes> TFileBytes::Open(const std::string& path, size_t maxSize) {
  const TDescriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info {};
  if (fd.Get() < 0 || fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode) ||
      info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > maxSize)
    return std::nullopt;
  const size_t size = static_cast<size_t>(info.st_size);
  // mmap refuses a length of zero, so an empty file becomes an empty string instead.
  if (size == 0) return TFileBytes(std::string());
  // The mapping outlives the descriptor, which closes when Open returns.
  void* view = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd.Get(), 0);
  if (view == MAP_FAILED) {
    std::optional<std::string> bytes = ReadAll(fd.Get(), size);
    if (!bytes) return std::nullopt;
    return TFileBytes(std::move(*bytes));
  }
  TFileBytes mapped;
  mapped.view_ = view;
  mapped.data_ = static_cast<const char*>(view);
  mapped.size_ = size;
  return mapped;
}

void TFileBytes::Release() noexcept {
  // munmap needs the mapped length, so size_ must still hold it when this runs.
  if (view_) munmap(view_, size_);
  view_ = nullptr;
}
