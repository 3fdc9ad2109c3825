/*
 * Runs the editing and loading of search folders against a real settings file and real folders in
 * a temporary directory. The fixture builds a small tree and points the global LyricsInfo at its
 * own object; most tests then store a folder with EditSearchFolder, change its flag and rebuild
 * the list with LoadSearchFolders. Results are checked on both sides, as raw values in the file
 * and as the expanded SearchFolders. Edit modes 1 and 2 set the flags S and N, 3 adds an entry and
 * 4 deletes. Scripted random draws make the key names predictable where a test depends on them.
 */
#include "core/SearchFolders.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/IniFiles.h"
#include "core/IniSections.h"
#include "core/LyricsInfo.h"
#include "core/RandomSource.h"
#include "tools/testsupport/TempFolder.h"

namespace {

// Installs a scripted random source for one scope and puts the previous one back at its end. The
// source keeps a pointer to this object, so it must not outlive it.
class TScopedRandom {
 public:
  explicit TScopedRandom(std::vector<uint32_t> draws)
      : old_(SetRandomSource([this, draws = std::move(draws)](uint32_t) {
          // Once the list is used up its last number repeats: {5, 5, 9} gives 5, 5, 9, 9 and so
          // on, and {5} collides for ever once key 5 exists. The bound is ignored, so the list
          // needs at least one number and only numbers below the caller's bound.
          return draws[next_ < draws.size() ? next_++ : draws.size() - 1];
        })) {}
  ~TScopedRandom() { SetRandomSource(std::move(old_)); }

 private:
  size_t next_ = 0;
  TRandomSource old_;
};

// The plug-in in "plugin\" with its settings file not yet written; the search
// folder "歌词库" (a GBK name) holds A\A1, B, a hidden folder and a system folder.
class SearchFolders : public testing::Test {
 protected:
  SearchFolders() {
    saved_ = LyricsInfo;
    LyricsInfo = &info_;
    Setup(info_);
    // H contains a visible sub-folder, so the walk must not merely leave H out of the list but
    // also not enter it.
    for (const char* sub : {"A\\A1\\", "B\\", "H\\deep\\", "Y\\"}) CreatePath(Lib() + sub);
    SetFileAttributesA((Lib() + "H").c_str(), FILE_ATTRIBUTE_HIDDEN);
    SetFileAttributesA((Lib() + "Y").c_str(), FILE_ATTRIBUTE_SYSTEM);
  }
  ~SearchFolders() override {
    // The destructor body runs before the members are destroyed, so both folders have ordinary
    // attributes again by the time folder_ goes away.
    SetFileAttributesA((Lib() + "H").c_str(), FILE_ATTRIBUTE_NORMAL);
    SetFileAttributesA((Lib() + "Y").c_str(), FILE_ATTRIBUTE_NORMAL);
    LyricsInfo = saved_;
  }

  void Setup(TLyricsInfo& info) const {
    info.ModuleFile = folder_ / "plugin\\OrumaLyrics.dll";
    info.MainIniFile = folder_ / "plugin\\SetInfo\\OrumaLyrics.ini";
  }
  static void CreatePath(const std::string& path) {
    // Each backslash closes one folder to create, and i > 2 passes over the one of the drive root.
    // "C:\a\b\" makes "C:\a" at index 4 and "C:\a\b" at index 6. Text after the last backslash is
    // not created, so paths must end with one; folders that already exist just make the call fail
    // harmlessly.
    for (size_t i = 0; i < path.size(); ++i)
      if (path[i] == '\\' && i > 2) CreateDirectoryA(path.substr(0, i).c_str(), nullptr);
  }
  std::string Lib() const { return folder_ / "歌词库\\"; }
  std::string LibNoSlash() const { return folder_ / "歌词库"; }
  static bool IsLink(const std::string& path) {
    DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) &&
           (a & FILE_ATTRIBUTE_REPARSE_POINT);
  }
  static bool UnderWine() {
    // Wine's ntdll exports this function and the one of Windows does not.
    return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
  }
  // Starts a Unix program in folder and waits until done() holds; a Unix
  // process gives Wine no handle to wait on.
  static bool RunUnix(const char* program, std::string command, const std::string& folder,
                      const std::function<bool()>& done) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(program, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &process))
      return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    for (int i = 0; i < 400 && !done(); ++i) Sleep(25);  // ten seconds bound a hang
    // The condition is asked once more, so a program that finished during the last sleep still
    // counts.
    return done();
  }
  // Makes folder + "loop", a directory link to the folder's parent. Under Wine
  // a Unix symbolic link is what shows as a directory reparse point (its own
  // CreateSymbolicLink makes nothing a listing shows); elsewhere
  // CreateSymbolicLink, which may lack the privilege.
  static bool MakeLinkToParent(const std::string& folder) {
    const std::string link = folder + "loop";
    if (!UnderWine())
      return CreateSymbolicLinkA(link.c_str(), "..", SYMBOLIC_LINK_FLAG_DIRECTORY) && IsLink(link);
    return RunUnix("Z:\\bin\\ln", "/bin/ln -s .. loop", folder, [&] { return IsLink(link); });
  }
  static void RemoveLink(const std::string& folder) {
    const std::string link = folder + "loop";
    if (!UnderWine()) {
      // On a directory link this removes the link itself and leaves the folder it points to.
      RemoveDirectoryA(link.c_str());
      return;
    }
    RunUnix("Z:\\bin\\rm", "/bin/rm -f loop", folder,
            [&] { return GetFileAttributesA(link.c_str()) == INVALID_FILE_ATTRIBUTES; });
  }
  // Gives the raw values, flag letter included, in the order of the keys in the file; an entry
  // without a value stays in the list as "".
  std::vector<std::string> Values() const {
    std::vector<std::string> values;
    for (const std::string& key : IniSectionKeys(info_.MainIniFile, "SearchList"))
      values.push_back(IniReadString(info_.MainIniFile, "SearchList", key, ""));
    return values;
  }

  TTempFolder folder_;
  TLyricsInfo info_;
  TLyricsInfo* saved_ = nullptr;
};

}  // namespace

TEST_F(SearchFolders, AnAddedFolderIsStoredWithFlagNAndSearchedAlone) {
  TScopedRandom random({123});
  info_.EditSearchFolder(LibNoSlash(), 3);  // creates the settings file
  EXPECT_EQ(IniSectionKeys(info_.MainIniFile, "SearchList"),
            std::vector<std::string>{"SearchPath123"});
  EXPECT_EQ(Values(), std::vector<std::string>{"N" + LibNoSlash()});
  info_.LoadSearchFolders();
  // The folder is stored as it was given, and the trailing backslash is added only on loading.
  EXPECT_EQ(info_.SearchFolders, std::vector<std::string>{Lib()});
}

TEST_F(SearchFolders, CheckingTheBoxAddsTheSubFoldersDepthFirstWithoutHiddenOnes) {
  info_.EditSearchFolder(LibNoSlash(), 3);
  info_.EditSearchFolder(LibNoSlash(), 1);
  EXPECT_EQ(Values(), std::vector<std::string>{"S" + LibNoSlash()});
  info_.LoadSearchFolders();
  // Sibling order is the listing's; each folder comes before its own sub-folders.
  const std::vector<std::string> aFirst = {Lib(), Lib() + "A\\", Lib() + "A\\A1\\", Lib() + "B\\"};
  const std::vector<std::string> bFirst = {Lib(), Lib() + "B\\", Lib() + "A\\", Lib() + "A\\A1\\"};
  EXPECT_TRUE(info_.SearchFolders == aFirst || info_.SearchFolders == bFirst)
      << testing::PrintToString(info_.SearchFolders);

  info_.EditSearchFolder(LibNoSlash(), 2);
  EXPECT_EQ(Values(), std::vector<std::string>{"N" + LibNoSlash()});
}

TEST_F(SearchFolders, AFolderStoredTwiceInAnotherCaseChangesBothEntries) {
  CreatePath(folder_ / "Music\\");
  CreatePath(folder_ / "other\\");
  // The file is written by hand because EditSearchFolder would not produce a lower-case flag, an
  // unknown flag or an empty value.
  ASSERT_TRUE(folder_.Write("plugin\\SetInfo\\OrumaLyrics.ini",
                            "[SearchList]\r\nSearchPath1=N" + (folder_ / "Music") +
                                "\r\nSearchPath2=n" + (folder_ / "MUSIC") +
                                "\r\nSearchPath3=\r\nSearchPath4=X" + (folder_ / "other") +
                                "\r\nSearchPath5=N" + (folder_ / "gone") + "\r\n"));
  info_.EditSearchFolder(folder_ / "music", 1);
  // Both entries match without regard to case and are rewritten in the spelling of the call,
  // "music". They remain two entries, so the loaded list holds the folder twice.
  EXPECT_EQ(Values(),
            (std::vector<std::string>{"S" + (folder_ / "music"), "S" + (folder_ / "music"), "",
                                      "X" + (folder_ / "other"), "N" + (folder_ / "gone")}));
  info_.LoadSearchFolders();  // empty, unknown-flag and missing entries are skipped
  EXPECT_EQ(info_.SearchFolders,
            (std::vector<std::string>{folder_ / "music\\", folder_ / "music\\"}));

  // Mode 4 reloads the list itself, which is why no LoadSearchFolders call follows.
  info_.EditSearchFolder(folder_ / "Music", 4);  // deletes both and rebuilds the list
  EXPECT_EQ(Values(),
            (std::vector<std::string>{"", "X" + (folder_ / "other"), "N" + (folder_ / "gone")}));
  EXPECT_TRUE(info_.SearchFolders.empty());
}

TEST_F(SearchFolders, ANewKeyIsDrawnAgainWhileItExists) {
  {
    // The first folder takes 5; the second draws 5 again, finds it taken and gets 9.
    TScopedRandom random({5, 5, 9});
    info_.EditSearchFolder(folder_ / "one", 3);
    info_.EditSearchFolder(folder_ / "two", 3);
  }
  {
    TScopedRandom random({5});  // every draw collides: the next free number is used
    info_.EditSearchFolder(folder_ / "three", 3);
  }
  EXPECT_EQ(IniSectionKeys(info_.MainIniFile, "SearchList"),
            (std::vector<std::string>{"SearchPath5", "SearchPath9", "SearchPath6"}));
  EXPECT_EQ(Values(), (std::vector<std::string>{"N" + (folder_ / "one"), "N" + (folder_ / "two"),
                                                "N" + (folder_ / "three")}));
}

TEST_F(SearchFolders, ConfiguredFoldersAreSearchedFromTheFirstLookupAfterARestart) {
  info_.EditSearchFolder(LibNoSlash(), 3);
  ASSERT_TRUE(folder_.Write("歌词库\\B\\My Song.lrc", "[00:01.00]x"));
  info_.EditSearchFolder(LibNoSlash(), 1);

  // A second object on the same settings file stands for the restarted plug-in. Its
  // SearchFoldersLoaded is still false and the test does not load the list, so FindLyricsFiles has
  // to see to that. The song lies in B, so it is found only if the S flag was stored and the
  // sub-folders were walked.
  TLyricsInfo restarted;
  Setup(restarted);
  restarted.MusicFile = folder_ / "My Song.mp3";
  restarted.MusicBaseName = "My Song";
  std::vector<TLinkList> found = restarted.FindLyricsFiles("", "");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].Kind, 3);
  EXPECT_EQ(found[0].Key, "sp10011");
  EXPECT_EQ(found[0].FileName, Lib() + "B\\My Song.lrc");
}

TEST_F(SearchFolders, NothingIsChangedWithoutASettingsFile) {
  // Only mode 3 may create the settings file; the other modes return when it is missing.
  info_.EditSearchFolder(LibNoSlash(), 1);
  info_.EditSearchFolder(LibNoSlash(), 4);
  info_.LoadSearchFolders();
  EXPECT_EQ(GetFileAttributesA(info_.MainIniFile.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(info_.SearchFolders.empty());
  // The flag is set before the early returns, so a missing file also counts as loaded.
  EXPECT_TRUE(info_.SearchFoldersLoaded);
}

TEST_F(SearchFolders, ADeepTreeIsWalkedToABoundedDepth) {
  std::string deep = Lib() + "B\\";
  for (int i = 0; i < kMaxSearchDepth + 8; ++i) deep += "d\\";
  CreatePath(deep);
  info_.EditSearchFolder(LibNoSlash(), 3);
  info_.EditSearchFolder(LibNoSlash(), 1);
  info_.LoadSearchFolders();
  size_t deepest = 0;
  // Every folder below the root has a one-letter name, so a level adds two characters: "B\" is
  // level 1 and "B\d\" level 2. The tree has 41 levels, and the walk must stop at 32.
  for (const std::string& f : info_.SearchFolders)
    deepest = std::max(deepest, (f.size() - Lib().size()) / 2);  // each level adds "x\"
  EXPECT_EQ(deepest, static_cast<size_t>(kMaxSearchDepth));
}

TEST_F(SearchFolders, ALinkBackUpTheTreeIsNotFollowed) {
  if (!MakeLinkToParent(Lib() + "A\\")) GTEST_SKIP() << "no directory links here";
  info_.EditSearchFolder(LibNoSlash(), 3);
  info_.EditSearchFolder(LibNoSlash(), 1);
  info_.LoadSearchFolders();
  for (const std::string& f : info_.SearchFolders)
    EXPECT_EQ(f.find("loop"), std::string::npos) << f;
  // The root, A, A\A1 and B remain: skipping the link must not cost any of its real neighbours.
  EXPECT_EQ(info_.SearchFolders.size(), 4u);
  // The link goes before the temporary folder is cleaned up, as it points back to the search
  // folder.
  RemoveLink(Lib() + "A\\");
}
