#pragma once
// What the tag readers read from: a song file or, in tests and fuzzers, bytes
// in memory. Reads are positional so a reader can pass over a picture frame by
// its size instead of reading it. Platform-free.

#include <cstddef>
#include <cstdint>

class TByteSource {
 public:
  virtual ~TByteSource() = default;

  // Size of the whole source in bytes.
  virtual uint64_t Size() = 0;

  // Reads exactly Count bytes from Offset into Buffer. False when fewer than
  // Count bytes lie there or the read fails; Buffer is then unspecified.
  virtual bool ReadAt(uint64_t Offset, void* Buffer, size_t Count) = 0;
};
