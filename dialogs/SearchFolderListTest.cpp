/*
 * Checks the folder list without touching the disk: Exists answers from a fixed set in place of a
 * real directory test. Folders flattens the items to text, "+" for checked and "-" for unchecked,
 * so one comparison covers order, folder and state.
 */
#include "dialogs/SearchFolderList.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Folders that exist, for the fixture values below.
const std::set<std::string> kExisting = {"C:\\Lyrics", "D:\\歌词", "E:\\Old"};
bool Exists(const std::string& folder) { return kExisting.count(folder) > 0; }

std::vector<std::string> Folders(const TSearchFolderList& list) {
  std::vector<std::string> out;
  for (const TSearchFolderItem& item : list.Items())
    out.push_back(item.Folder + (item.Checked ? " +" : " -"));
  return out;
}

}  // namespace

TEST(SearchFolderList, FillsFromTheValuesInFileOrderSkippingWhatCannotBeShown) {
  TSearchFolderList list;
  // Five values drop out: "" and "N" are too short, "X" and "Q" are not modes, and F:\Gone does
  // not exist. E:\Old is refused under "Q" but accepted under "s".
  list.Fill({"SC:\\Lyrics", "", "X:\\nowhere", "N", "nD:\\歌词", "QE:\\Old", "NF:\\Gone",
             "sE:\\Old"},
            Exists);
  EXPECT_EQ(Folders(list), (std::vector<std::string>{"C:\\Lyrics +", "D:\\歌词 -", "E:\\Old +"}));
  EXPECT_EQ(list.Selected(), 0);
}

TEST(SearchFolderList, AnEmptySectionSelectsNothing) {
  TSearchFolderList list;
  list.Fill({"NF:\\Gone"}, Exists);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Selected(), -1);
}

TEST(SearchFolderList, AppendsANewFolderUncheckedButNotOneDifferingOnlyInCase) {
  TSearchFolderList list;
  list.Fill({"SC:\\Lyrics"}, Exists);
  EXPECT_FALSE(list.Append("c:\\LYRICS"));
  EXPECT_FALSE(list.Append("C:\\Lyrics"));
  // A folder below a listed one is new, since whole paths are compared.
  EXPECT_TRUE(list.Append("C:\\Lyrics\\More"));
  EXPECT_TRUE(list.Append("E:\\Old"));
  EXPECT_FALSE(list.Append(""));
  EXPECT_EQ(Folders(list),
            (std::vector<std::string>{"C:\\Lyrics +", "C:\\Lyrics\\More -", "E:\\Old -"}));
}

TEST(SearchFolderList, ChecksUnchecksAndRemovesByIndex) {
  TSearchFolderList list;
  list.Fill({"SC:\\Lyrics", "ND:\\歌词", "NE:\\Old"}, Exists);
  list.SetChecked(1, true);
  list.SetChecked(0, false);
  // Past the end, so it must change nothing.
  list.SetChecked(7, true);
  EXPECT_EQ(Folders(list), (std::vector<std::string>{"C:\\Lyrics -", "D:\\歌词 +", "E:\\Old -"}));

  list.Select(2);
  list.Remove(2);
  // Two items are left, so the selection moves from 2 to the last index, 1.
  EXPECT_EQ(list.Selected(), 1);
  list.Remove(0);
  EXPECT_EQ(Folders(list), (std::vector<std::string>{"D:\\歌词 +"}));
  EXPECT_EQ(list.Selected(), 0);
  list.Remove(5);
  list.Remove(0);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Selected(), -1);
}
