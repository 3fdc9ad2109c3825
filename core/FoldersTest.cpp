/*
 * Exercises ForceDirectories on real temporary folders: nested creation, double-byte names and
 * refusals. Results are checked through DirectoryExists as well as the return value.
 */
#include "core/Folders.h"

#include <gtest/gtest.h>

#include "tools/testsupport/TempFolder.h"

TEST(ForceDirectories, MakesEveryMissingParent) {
  TTempFolder folder;
  EXPECT_TRUE(ForceDirectories(folder / "a\\b\\c"));
  EXPECT_TRUE(DirectoryExists(folder / "a\\b\\c"));
  EXPECT_TRUE(ForceDirectories(folder / "d\\e\\"));
  EXPECT_TRUE(DirectoryExists(folder / "d\\e"));
  // The folder is there already, which counts as success.
  EXPECT_TRUE(ForceDirectories(folder / "a\\b"));
}

TEST(ForceDirectories, KeepsANameWhoseLastByteIsABackslashTrailByte) {
  TTempFolder folder;
  // "\xB1\x5C" is one GBK character; its second byte is not a separator.
  EXPECT_TRUE(ForceDirectories(folder / "\xB8\xE8\xB1\x5C\\x"));
  EXPECT_TRUE(DirectoryExists(folder / "\xB8\xE8\xB1\x5C"));
  // Splitting at the trail byte would have left a folder with this cut-off name.
  EXPECT_FALSE(DirectoryExists(folder / "\xB8\xE8\xB1"));
}

TEST(ForceDirectories, FailsBelowAFileAndForAnEmptyName) {
  TTempFolder folder;
  ASSERT_TRUE(folder.Write("file", "x"));
  // The parent exists but is a file, so nothing can be created below it.
  EXPECT_FALSE(ForceDirectories(folder / "file\\sub"));
  EXPECT_FALSE(ForceDirectories(""));
  EXPECT_FALSE(DirectoryExists(folder / "file"));
}
