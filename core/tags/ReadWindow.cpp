/*
 * Serves a read from the window when it lies wholly inside, and otherwise refills the window at
 * the read's offset or, above MaxSize, passes it straight to the source.
 */
#include "core/tags/ReadWindow.h"

#include <algorithm>
#include <cstring>

bool TReadWindow::ReadAt(uint64_t Offset, void* Buffer, size_t Count) {
  if (Offset > FSourceSize || Count > FSourceSize - Offset) return false;
  const uint64_t end = FStart + FBytes.size();
  if (Offset >= FStart && Offset <= end && Count <= end - Offset) {
    if (Count > 0) std::memcpy(Buffer, FBytes.data() + (Offset - FStart), Count);
    return true;
  }
  const bool readingOn = !FBytes.empty() && Offset >= FStart && Offset <= end;
  FNextSize = readingOn ? std::min(FNextSize * 2, MaxSize) : FirstSize;
  if (Count > MaxSize) return FSource.ReadAt(Offset, Buffer, Count);

  // At least Count, at most what the source has left: 10 bytes wanted at 990 of 1000 give 10,
  // though FNextSize is 64.
  const size_t want =
      static_cast<size_t>(std::min<uint64_t>(std::max(Count, FNextSize), FSourceSize - Offset));
  FBytes.resize(want);
  if (!FSource.ReadAt(Offset, FBytes.data(), want)) {
    FBytes.clear();
    return false;
  }
  FStart = Offset;
  if (Count > 0) std::memcpy(Buffer, FBytes.data(), Count);
  return true;
}
