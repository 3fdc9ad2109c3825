// A file held on a fixed disk is mapped, and while it is held nobody can
// write to it or put another file in its place; once let go, they can.
#include <windows.h>

#include <gtest/gtest.h>

#include "core/FileBytes.h"
#include "tools/testsupport/TempFolder.h"

namespace {

// Shares reading and writing itself, so a handle that is already open without write sharing makes
// this fail.
bool OpensForWriting(const std::string& path) {
  HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  CloseHandle(h);
  return true;
}

TEST(FileBytesWin, AFileOnAFixedDiskIsMappedAndKeptFromWritersWhileHeld) {
  TTempFolder folder;
  ASSERT_TRUE(folder.Write("db1.dat", std::string(100000, 'x')));
  ASSERT_TRUE(folder.Write("new.dat", "other"));
  const std::string path = folder / "db1.dat";
  // Only a fixed disk takes the mapping path in Open, so the test first makes sure the temporary
  // folder is on one.
  char root[] = {path[0], ':', '\\', '\0'};
  ASSERT_EQ(GetDriveTypeA(root), static_cast<UINT>(DRIVE_FIXED)) << path;
  {
    std::optional<TFileBytes> file = TFileBytes::Open(path, 1 << 20);
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->Mapped());
    // The held handle shares reading and deleting but not writing.
    EXPECT_FALSE(OpensForWriting(path));
    EXPECT_FALSE(MoveFileExA((folder / "new.dat").c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(file->View(), std::string(100000, 'x'));
  }
  // The block has ended and the file object with it, so its handle no longer bars writers.
  EXPECT_TRUE(OpensForWriting(path));
}

TEST(FileBytesWin, AFileAnotherProgramWritesIsReadInstead) {
  TTempFolder folder;
  ASSERT_TRUE(folder.Write("db1.dat", "catalogue"));
  const std::string path = folder / "db1.dat";
  // An open writer makes the first CreateFileA in Open fail, since that call does not share
  // writing. Open then falls back to ReadWholeFile, which does share it.
  HANDLE writer = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  std::optional<TFileBytes> file = TFileBytes::Open(path, 1 << 20);
  // Closed before the assertions, because a failing ASSERT leaves the test at once and would leave
  // the handle open.
  CloseHandle(writer);
  ASSERT_TRUE(file);
  EXPECT_FALSE(file->Mapped());
  EXPECT_EQ(file->View(), "catalogue");
}

}  // namespace
