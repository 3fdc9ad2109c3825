#pragma once
// A byte source over bytes in memory that counts the reads made of it and the
// bytes they ask for, for the tests of how much a reader reads.

#include <cstdint>

#include "core/tags/MemoryByteSource.h"

class TCountingSource : public TMemoryByteSource {
 public:
  using TMemoryByteSource::TMemoryByteSource;
  bool ReadAt(uint64_t Offset, void* Buffer, size_t Count) override {
    ++Reads;
    BytesRead += Count;
    return TMemoryByteSource::ReadAt(Offset, Buffer, Count);
  }
  int Reads = 0;
  uint64_t BytesRead = 0;
};
