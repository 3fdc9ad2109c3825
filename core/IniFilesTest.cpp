/*
 * Exercises the single-value INI functions on real files, in a temporary folder that each test
 * makes for itself. Writes and deletes are checked by reading back through IniReadString, so a
 * mistake there can fail their tests too, while the file's existence and attributes are asked of
 * Windows directly. The default passed to a read differs from the stored value, which tells a
 * found key from a missing one.
 */
#include "core/IniFiles.h"

#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "tools/testsupport/TempFolder.h"

TEST(IniReadString, GivesTheDefaultForAMissingFileSectionOrKey) {
  TTempFolder folder;
  ASSERT_TRUE(folder.Write("a.ini", "[S]\r\nK=value\r\nE=\r\n"));
  EXPECT_EQ(IniReadString(folder / "a.ini", "S", "K", "d"), "value");
  // The key is there with nothing after its "=", so it reads as empty text, not as the default.
  EXPECT_EQ(IniReadString(folder / "a.ini", "S", "E", "d"), "");
  EXPECT_EQ(IniReadString(folder / "a.ini", "S", "Missing", "d"), "d");
  EXPECT_EQ(IniReadString(folder / "a.ini", "Other", "K", "d"), "d");
  EXPECT_EQ(IniReadString(folder / "none.ini", "S", "K", "d"), "d");
  // A read must not create the file it fails to find.
  EXPECT_EQ(GetFileAttributesA((folder / "none.ini").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(IniReadString, ReadsGbkTextAndAtMost2047Bytes) {
  TTempFolder folder;
  const std::string longValue(3000, 'x');
  // The last trail byte of G is 0x5C, the code of an ASCII backslash, and has to come back as half
  // of a character.
  ASSERT_TRUE(folder.Write("a.ini", "[S]\r\nG=\xB8\xE8\xB1\x5C\r\nL=" + longValue + "\r\n"));
  EXPECT_EQ(IniReadString(folder / "a.ini", "S", "G", ""), "\xB8\xE8\xB1\x5C");
  EXPECT_EQ(IniReadString(folder / "a.ini", "S", "L", ""), std::string(2047, 'x'));
}

TEST(IniReadInteger, ReadsDecimalOrPrefixedHexadecimal) {
  TTempFolder folder;
  // 2147483648 is out of range and gives the default; $FFFFFFFF is the 32-bit pattern -1.
  ASSERT_TRUE(folder.Write("a.ini",
                           "[S]\r\na=12\r\nb= -3\r\nc=$1F\r\nd=0x1f\r\ne=1e3\r\nf=\r\n"
                           "g=2147483648\r\nh=$FFFFFFFF\r\n"));
  struct Case {
    const char* key;
    int32_t value;
  };
  // "$1F" is 1 * 16 + 15 = 31. "1e3" is neither plain decimal nor prefixed, f is empty and zz is
  // not in the file, so these take the default 77.
  const Case cases[] = {{"a", 12}, {"b", -3}, {"c", 31}, {"d", 31},  {"e", 77},
                        {"f", 77}, {"g", 77}, {"h", -1}, {"zz", 77}};
  for (const Case& c : cases)
    EXPECT_EQ(IniReadInteger(folder / "a.ini", "S", c.key, 77), c.value) << c.key;
}

TEST(IniWriteInteger, WritesSignedDecimal) {
  TTempFolder folder;
  // The folder is still empty, so this call also creates the file and its section.
  ASSERT_TRUE(IniWriteInteger(folder / "a.ini", "S", "K", -5));
  ASSERT_TRUE(IniWriteInteger(folder / "a.ini", "S", "C", 0x00FFFFFF));
  EXPECT_EQ(IniReadString(folder / "a.ini", "S", "K", ""), "-5");
  EXPECT_EQ(IniReadString(folder / "a.ini", "S", "C", ""), "16777215");
}

TEST(IniDeleteKey, DeletesOneKeyAndKeepsTheRest) {
  TTempFolder folder;
  ASSERT_TRUE(folder.Write("a.ini", "[S]\r\nA=1\r\nB=2\r\n[T]\r\nA=3\r\n"));
  IniDeleteKey(folder / "a.ini", "S", "A");
  EXPECT_EQ(IniReadString(folder / "a.ini", "S", "A", "gone"), "gone");
  EXPECT_EQ(IniReadString(folder / "a.ini", "S", "B", ""), "2");
  EXPECT_EQ(IniReadString(folder / "a.ini", "T", "A", ""), "3");
  IniDeleteKey(folder / "a.ini", "S", "Missing");
  IniDeleteKey(folder / "a.ini", "Missing", "A");
  EXPECT_EQ(IniReadString(folder / "a.ini", "S", "B", ""), "2");
}

TEST(IniDeleteKey, NeverCreatesAMissingFile) {
  TTempFolder folder;
  IniDeleteKey(folder / "none.ini", "S", "A");
  EXPECT_EQ(GetFileAttributesA((folder / "none.ini").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(IniDeleteKey, ClearsReadOnlyHiddenAndSystemForGoodUnlessAskedToRestore) {
  TTempFolder folder;
  // The checks mask with these bits because a file may carry others, such as archive.
  const DWORD blocking = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  constexpr auto kCleared = TAttributesAfterDelete::LeftCleared;
  constexpr auto kRestored = TAttributesAfterDelete::Restored;
  struct {
    const char* Name;
    DWORD Attributes;
    const char* Key;
    TAttributesAfterDelete After;
  } cases[] = {
      {"read-only", FILE_ATTRIBUTE_READONLY, "A", kCleared},
      {"hidden", FILE_ATTRIBUTE_HIDDEN, "A", kCleared},
      {"system", FILE_ATTRIBUTE_SYSTEM, "A", kCleared},
      {"all three", blocking, "A", kCleared},
      {"all three, the key missing", blocking, "Missing", kCleared},
      {"all three, restored", blocking, "A", kRestored},
      {"read-only, restored", FILE_ATTRIBUTE_READONLY, "A", kRestored},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_TRUE(folder.Write("a.ini", "[S]\r\nA=1\r\nB=2\r\n"));
    const std::string file = folder / "a.ini";
    ASSERT_TRUE(SetFileAttributesA(file.c_str(), c.Attributes));
    // If the attributes had not taken hold, the cleared cases would pass with nothing to clear.
    ASSERT_EQ(GetFileAttributesA(file.c_str()) & blocking, c.Attributes);
    // Leaves the last argument out, so that its default value is tested as well.
    if (c.After == kCleared)
      IniDeleteKey(file, "S", c.Key);  // what the association dialog's delete asks for
    else
      IniDeleteKey(file, "S", c.Key, c.After);
    // With the key "Missing", A must survive and still read 1.
    EXPECT_EQ(IniReadString(file, "S", "A", "gone"), std::string(c.Key) == "A" ? "gone" : "1");
    EXPECT_EQ(IniReadString(file, "S", "B", ""), "2");
    if (c.After == kRestored) {
      EXPECT_EQ(GetFileAttributesA(file.c_str()) & blocking, c.Attributes);
    } else {
      EXPECT_EQ(GetFileAttributesA(file.c_str()) & blocking, 0u);
      // Later writes reach the file.
      EXPECT_TRUE(IniWriteString(file, "S", "C", "3"));
      EXPECT_EQ(IniReadString(file, "S", "C", ""), "3");
    }
    // A restored case ends with a read-only file, which Windows refuses to overwrite or delete,
    // and the next round writes the same name.
    SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}
