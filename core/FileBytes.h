#pragma once
// The bytes of a file, read-only, for as long as the object lives. Where it
// is safe they are the system's own cached pages of the file, mapped into
// memory: nothing is copied, and only the pages looked at are ever touched.
// Otherwise the file is read whole into memory.
//   Windows: mapped when the file lies on a fixed disk and can be opened
//            shared for reading only, so that nobody writes to it or cuts it
//            short while it is mapped; a page of a network or removable
//            drive that could not be read would fault, so such files are read.
//   POSIX:   mapped privately (the native tests, fuzzers and benchmarks).
// The header needs no <windows.h>.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class TFileBytes {
 public:
  TFileBytes() = default;
  // Bytes in memory already.
  explicit TFileBytes(std::string bytes);
  ~TFileBytes();
  TFileBytes(TFileBytes&& other) noexcept;
  TFileBytes& operator=(TFileBytes&& other) noexcept;
  TFileBytes(const TFileBytes&) = delete;
  TFileBytes& operator=(const TFileBytes&) = delete;

  // The file's bytes; nothing when it cannot be read or is larger than maxSize.
  static std::optional<TFileBytes> Open(const std::string& path, size_t maxSize);

  std::string_view View() const { return {data_, size_}; }
  size_t Size() const { return size_; }
  bool Mapped() const { return view_ != nullptr; }

 private:
  void Release() noexcept;  // unmaps a mapped file; by platform
  void Take(TFileBytes& other) noexcept;

  std::string owned_;  // the bytes, unless mapped
  const char* data_ = owned_.data();
  size_t size_ = 0;
  void* view_ = nullptr;  // the mapped view
  void* file_ = nullptr;  // Windows: the file's handle, held while it is mapped
};
