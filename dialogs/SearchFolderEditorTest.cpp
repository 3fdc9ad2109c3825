/*
 * Runs the editor against a real settings file and real folders in a temporary directory. Each
 * test loads the list, makes a change, and then compares three views of it: the items shown, the
 * section read back from the file, and the folders in info_.SearchFolders.
 */
#include "dialogs/SearchFolderEditor.h"

#include <windows.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/IniFiles.h"
#include "core/IniSections.h"
#include "core/LyricsInfo.h"
#include "tools/testsupport/TempFolder.h"

namespace {

// The plug-in in "plugin\" with a [SearchList] of a checked folder with a
// sub-folder, a folder that is gone and an unchecked folder.
class SearchFolderEditor : public testing::Test {
 protected:
  SearchFolderEditor() {
    // The global points at this fixture's info_ while a test runs; the old pointer is kept for the
    // destructor.
    saved_ = LyricsInfo;
    LyricsInfo = &info_;
    info_.ModuleFile = folder_ / "plugin\\OrumaLyrics.dll";
    info_.MainIniFile = folder_ / "plugin\\SetInfo\\OrumaLyrics.ini";
    // The files are written only to bring their folders into being. "Gone" gets none, so its entry
    // names a missing folder.
    folder_.Write("歌词\\A\\keep.txt", "");
    folder_.Write("Other\\B\\keep.txt", "");
    folder_.Write("New\\keep.txt", "");
    folder_.Write("plugin\\SetInfo\\OrumaLyrics.ini",
                  "[SearchList]\r\nSearchPath11=S" + Dir("歌词") + "\r\nSearchPath12=N" +
                      Dir("Gone") + "\r\nSearchPath13=n" + Dir("Other") + "\r\n");
  }
  // Must run before info_ is destroyed, or the global would be left pointing at a dead member.
  ~SearchFolderEditor() override { LyricsInfo = saved_; }

  std::string Dir(const std::string& name) const { return folder_ / name; }
  std::map<std::string, std::string> Section() const {
    std::map<std::string, std::string> out;
    for (const std::string& key : IniSectionKeys(info_.MainIniFile, "SearchList"))
      out[key] = IniReadString(info_.MainIniFile, "SearchList", key, "");
    return out;
  }
  // Compares the whole string, so callers give the trailing backslash with which searched folders
  // are stored.
  bool Searched(const std::string& folder) const {
    const auto& f = info_.SearchFolders;
    return std::find(f.begin(), f.end(), folder) != f.end();
  }
  std::vector<std::string> Shown(TSearchFolderEditor& editor) const {
    std::vector<std::string> out;
    for (const TSearchFolderItem& item : editor.List().Items())
      out.push_back(item.Folder + (item.Checked ? " +" : " -"));
    return out;
  }

  TTempFolder folder_;
  TLyricsInfo info_;
  TLyricsInfo* saved_;
};

}  // namespace

TEST_F(SearchFolderEditor, ListsTheExistingFoldersAndKeepsTheMissingOneInTheFile) {
  TSearchFolderEditor editor(info_);
  editor.Load();
  EXPECT_EQ(Shown(editor), (std::vector<std::string>{Dir("歌词") + " +", Dir("Other") + " -"}));
  EXPECT_EQ(editor.List().Selected(), 0);

  editor.SetChecked(0, false);
  // Index 1 is SearchPath13, not SearchPath12: the missing folder has no place in the list, yet
  // its entry must survive both edits.
  editor.Remove(1);
  EXPECT_EQ(Section(), (std::map<std::string, std::string>{
                           {"SearchPath11", "N" + Dir("歌词")}, {"SearchPath12", "N" + Dir("Gone")}}));
}

TEST_F(SearchFolderEditor, AddsANewFolderButNotOneDifferingOnlyInCaseNorAMissingOne) {
  TSearchFolderEditor editor(info_);
  editor.Load();
  const auto before = Section();
  // Windows finds the directory under this spelling too, so it is the list's own comparison that
  // refuses it.
  EXPECT_FALSE(editor.Add(folder_ / "OTHER"));
  EXPECT_FALSE(editor.Add(Dir("Gone")));
  EXPECT_FALSE(editor.Add(""));
  EXPECT_EQ(Section(), before);
  EXPECT_EQ(editor.List().Count(), 2);

  ASSERT_TRUE(editor.Add(Dir("New")));
  EXPECT_EQ(Shown(editor).back(), Dir("New") + " -");
  auto after = Section();
  ASSERT_EQ(after.size(), 4u);
  // Taking out the old keys leaves just the new entry, so the test needs no fixed number for its
  // key.
  for (const auto& [key, value] : before) after.erase(key);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after.begin()->first.rfind("SearchPath", 0), 0u);
  EXPECT_EQ(after.begin()->second, "N" + Dir("New"));
  EXPECT_TRUE(Searched(Dir("New") + "\\"));
  // The test has not called LoadSearchFolders itself, so finding the sub-folder of a checked entry
  // shows that Add rebuilt the whole set.
  EXPECT_TRUE(Searched(Dir("歌词") + "\\A\\"));
}

TEST_F(SearchFolderEditor, CheckingAndUncheckingRewriteTheModeAndTheSearchedFolders) {
  TSearchFolderEditor editor(info_);
  editor.Load();
  editor.SetChecked(1, true);
  // The entry started with a small "n"; checking it writes a capital "S".
  EXPECT_EQ(Section()["SearchPath13"], "S" + Dir("Other"));
  EXPECT_TRUE(Searched(Dir("Other") + "\\B\\"));

  editor.SetChecked(0, false);
  EXPECT_EQ(Section()["SearchPath11"], "N" + Dir("歌词"));
  // An unchecked folder is still searched itself; only its sub-folders drop out.
  EXPECT_TRUE(Searched(Dir("歌词") + "\\"));
  EXPECT_FALSE(Searched(Dir("歌词") + "\\A\\"));
  EXPECT_EQ(Section()["SearchPath12"], "N" + Dir("Gone"));
}

TEST_F(SearchFolderEditor, DeletingAFolderStopsItsSearchAtOnce) {
  TSearchFolderEditor editor(info_);
  editor.Load();
  // Load fills the list but not the searched folders. Without this call the next assertion would
  // fail before anything was removed.
  info_.LoadSearchFolders();
  ASSERT_TRUE(Searched(Dir("歌词") + "\\A\\"));
  editor.Remove(0);
  EXPECT_EQ(Section().count("SearchPath11"), 0u);
  EXPECT_FALSE(Searched(Dir("歌词") + "\\"));
  EXPECT_FALSE(Searched(Dir("歌词") + "\\A\\"));
  EXPECT_EQ(Shown(editor), (std::vector<std::string>{Dir("Other") + " -"}));
  editor.Remove(3);  // nothing there
  EXPECT_EQ(editor.List().Count(), 1);
}

TEST_F(SearchFolderEditor, NoSettingsFileGivesAnEmptyList) {
  // The fixture has already written the file, so it is deleted before Load looks for it.
  DeleteFileA(info_.MainIniFile.c_str());
  TSearchFolderEditor editor(info_);
  editor.Load();
  EXPECT_EQ(editor.List().Count(), 0);
  EXPECT_EQ(editor.List().Selected(), -1);
}
