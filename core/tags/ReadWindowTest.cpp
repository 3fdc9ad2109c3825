/*
 * Checks the window against a plain source over the same bytes, then counts what it asks of a
 * counting source. The first tests compare contents and failures, the last two bound the number of
 * reads and bytes.
 */
#include "core/tags/ReadWindow.h"

#include <gtest/gtest.h>

#include <string>

#include "core/tags/CountingByteSource.h"
#include "core/tags/MemoryByteSource.h"

namespace {

// Without i / 256 the pattern would repeat every 256 bytes; with it, only after 65536.
std::string Numbered(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>(i * 7 + i / 256);
  return s;
}

}  // namespace

TEST(ReadWindow, GivesTheSameBytesAsTheSource) {
  const std::string file = Numbered(300000);
  TMemoryByteSource plain(file);
  TReadWindow window(plain);
  struct {
    uint64_t Offset;
    size_t Count;
  } reads[] = {{0, 10}, {5, 10}, {10, 100}, {4000, 1}, {3990, 20}, {100000, 70000},
               {299990, 10}, {0, 0}, {300000, 0}, {12, 0}};
  // 3990 steps back before the window at 4000, 70000 bytes exceed MaxSize, and a read of nothing
  // at the very end, 300000, succeeds.
  for (const auto& r : reads) {
    SCOPED_TRACE(r.Offset);
    std::string got(r.Count, '?');
    ASSERT_TRUE(window.ReadAt(r.Offset, got.data(), r.Count));
    EXPECT_EQ(got, file.substr(r.Offset, r.Count));
  }
}

TEST(ReadWindow, AReadPastTheEndFailsAndTheNextOneStillWorks) {
  const std::string file = Numbered(1000);
  TMemoryByteSource plain(file);
  TReadWindow window(plain);
  char b[16];
  EXPECT_FALSE(window.ReadAt(995, b, 10));
  EXPECT_FALSE(window.ReadAt(1001, b, 0));
  // Offset plus Count would wrap round to 1, so the range check has to subtract instead.
  EXPECT_FALSE(window.ReadAt(UINT64_MAX, b, 2));
  ASSERT_TRUE(window.ReadAt(990, b, 10));
  EXPECT_EQ(std::string(b, 10), file.substr(990, 10));
}

TEST(ReadWindow, AWalkInSmallStepsMakesOneReadPerWindow) {
  // 16 MB read 10 bytes at a time: windows grow to their largest size and stay there.
  const std::string file(16 << 20, 'A');
  TCountingSource counted(file);
  TReadWindow window(counted);
  char header[10];
  for (uint64_t pos = 0; pos + 10 <= file.size(); pos += 10)
    ASSERT_TRUE(window.ReadAt(pos, header, 10));
  // The 12 spare reads leave room for the ten smaller windows, 64 to 32768 bytes.
  EXPECT_LE(counted.Reads, (16 << 20) / 65536 + 12);
  EXPECT_LE(counted.BytesRead, file.size() + 65536);
}

TEST(ReadWindow, AJumpStartsSmallAgainSoWhatWasPassedOverIsNotRead) {
  const std::string file(1 << 20, 'P');
  TCountingSource counted(file);
  TReadWindow window(counted);
  char b[10];
  for (uint64_t pos = 0; pos < 4000; pos += 10) ASSERT_TRUE(window.ReadAt(pos, b, 10));
  const uint64_t before = counted.BytesRead;
  ASSERT_TRUE(window.ReadAt(500000, b, 10));  // past a picture
  // 500000 lies past the window's end, so the size falls back to FirstSize.
  EXPECT_EQ(counted.BytesRead - before, 64u);
}
