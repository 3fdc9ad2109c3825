#pragma once
// A byte source over bytes in memory (not owned: they must outlive it).

#include <string_view>

#include "core/tags/ByteSource.h"

class TMemoryByteSource : public TByteSource {
 public:
  explicit TMemoryByteSource(std::string_view Bytes) : FBytes(Bytes) {}

  uint64_t Size() override { return FBytes.size(); }
  bool ReadAt(uint64_t Offset, void* Buffer, size_t Count) override;

 private:
  std::string_view FBytes;
};
