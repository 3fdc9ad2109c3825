// A file's bytes, mapped or read: what a reader gets is the file, whatever the
// way, and nothing for a file that is missing, too large or not a file.
#include "core/FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "tools/testsupport/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

std::string Pattern(size_t size) {
  std::string s(size, '\0');
  for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>(i * 7 + i / 251);
  return s;
}

TEST(FileBytes, HoldsTheFileWhateverItsSize) {
  TScratchFolder folder;
  for (size_t size : {size_t{0}, size_t{1}, size_t{4095}, size_t{4096}, size_t{200000}}) {
    const std::string bytes = Pattern(size);
    std::optional<TFileBytes> file = TFileBytes::Open(folder.Write("f.dat", bytes), 1 << 20);
    ASSERT_TRUE(file) << size;
    EXPECT_EQ(file->View(), bytes) << size;
  }
}

TEST(FileBytes, GivesNothingForAMissingFileAFolderOrAFileAboveTheLimit) {
  TScratchFolder folder;
  EXPECT_FALSE(TFileBytes::Open(folder.Path("missing.dat"), 1 << 20));
  fs::create_directories(folder.Path("sub"));
  EXPECT_FALSE(TFileBytes::Open(folder.Path("sub"), 1 << 20));
  const std::string path = folder.Write("big.dat", Pattern(1001));
  EXPECT_FALSE(TFileBytes::Open(path, 1000));
  EXPECT_TRUE(TFileBytes::Open(path, 1001));
}

TEST(FileBytes, KeepsItsBytesWhenMovedMappedOrHeldInMemory) {
  TScratchFolder folder;
  const std::string bytes = Pattern(10000);
  TFileBytes mapped = std::move(*TFileBytes::Open(folder.Write("f.dat", bytes), 1 << 20));
  TFileBytes shortText(std::string("abc"));  // kept inside the string itself
  TFileBytes a(std::move(mapped)), b(std::move(shortText));
  EXPECT_EQ(a.View(), bytes);
  EXPECT_EQ(b.View(), "abc");
  EXPECT_EQ(mapped.Size(), 0u);
  a = std::move(b);
  EXPECT_EQ(a.View(), "abc");
  EXPECT_EQ(b.Size(), 0u);
  b = TFileBytes(std::string(bytes));
  EXPECT_EQ(b.View(), bytes);
}

}  // namespace
