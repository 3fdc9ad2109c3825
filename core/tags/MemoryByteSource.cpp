/*
 * Copies a requested range out of the bytes in memory, all of it or none.
 */
#include "core/tags/MemoryByteSource.h"

#include <cstring>

bool TMemoryByteSource::ReadAt(uint64_t Offset, void* Buffer, size_t Count) {
  if (Offset > FBytes.size() || Count > FBytes.size() - Offset) return false;
  if (Count > 0) std::memcpy(Buffer, FBytes.data() + Offset, Count);
  return true;
}
