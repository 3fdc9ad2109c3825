#pragma once
// A byte source read through a window: a reader that walks a file in small
// steps (frame headers, object headers) makes one read of the file per window,
// not one per step. The window starts small, doubles while the reads go on
// where it ends, and starts small again after a jump, so data passed over by
// its size (a picture) is not read. Platform-free.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/tags/ByteSource.h"

class TReadWindow : public TByteSource {
 public:
  static constexpr size_t FirstSize = 64;
  static constexpr size_t MaxSize = 64 * 1024;

  // Source must outlive the window; its size is taken once, here.
  explicit TReadWindow(TByteSource& Source) : FSource(Source), FSourceSize(Source.Size()) {}

  uint64_t Size() override { return FSourceSize; }
  bool ReadAt(uint64_t Offset, void* Buffer, size_t Count) override;

 private:
  TByteSource& FSource;
  uint64_t FSourceSize;
  std::vector<char> FBytes;  // the window: FBytes.size() bytes from FStart
  uint64_t FStart = 0;
  size_t FNextSize = FirstSize;
};
