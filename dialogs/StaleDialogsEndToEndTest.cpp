// The file-information and download dialogs with the whole plug-in around
// them, across a track change: the test player plays song A, both dialogs show
// it, then song B plays. A minimised player hides the windows it owns, so the
// dialogs miss the refill for B (hiding the owned windows stands in for the
// minimised player here); shown again they still show A, and "保存" and
// "下载" must act on A: B's lyrics file and B's links stay as they were.
// With the dialogs visible they are refilled for B and act on B.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/HostInterface.h"
#include "core/LyricsInfo.h"
#include "core/catalog/CatalogBuilder.h"
#include "dialogs/DialogOpeners.h"
#include "dialogs/DialogTestSupport.h"
#include "dialogs/LyricsDownLoad.h"
#include "forms/ScriptedDialogService.h"
#include "tools/lyricsd/LocalService.h"
#include "tools/testplayer/FakePlayer.h"
#include "tools/testplayer/PluginHost.h"
#include "tools/testsupport/TempFolder.h"

namespace {


// The files that "Link.db" links ("fl" and "lk" keys) to the song.
std::vector<std::string> LinksOf(const std::string& linkDb, const std::string& song) {
  std::vector<std::string> links;
  std::vector<char> names(64 * 1024);
  DWORD n = GetPrivateProfileSectionNamesA(names.data(), names.size(), linkDb.c_str());
  for (const char* section = names.data(); section < names.data() + n && *section;
       section += lstrlenA(section) + 1) {
    char music[MAX_PATH * 2] = "";
    GetPrivateProfileStringA(section, "MusicFile", "", music, sizeof music, linkDb.c_str());
    if (lstrcmpiA(music, song.c_str()) != 0) continue;
    std::vector<char> pairs(64 * 1024);
    DWORD m = GetPrivateProfileSectionA(section, pairs.data(), pairs.size(), linkDb.c_str());
    for (const char* pair = pairs.data(); pair < pairs.data() + m && *pair;
         pair += lstrlenA(pair) + 1) {
      const std::string text = pair;
      const std::string key = text.substr(0, 2);
      if ((lstrcmpiA(key.c_str(), "fl") == 0 || lstrcmpiA(key.c_str(), "lk") == 0) &&
          text.find('=') != std::string::npos)
        links.push_back(text.substr(text.find('=') + 1));
    }
  }
  return links;
}

// A song of the test: its file, its lyrics file beside it and the lyrics the
// service has for its catalogue hit.
struct TSong {
  std::string Music, Lyrics, Text, Downloaded;
};

class StaleDialogs : public testing::Test {
 protected:
  void SetUp() override {
    TCatalogBuilder catalogue;
    catalogue.Add(1001, "晨光", "演示乐队", "oruma");
    catalogue.Add(1002, "Song B", "Bee", "oruma");
    catalogue.Add(1003, "Song C", "Cee", "oruma");
    folder_.Write("plugin\\db\\db1.dat", catalogue.Titles);
    folder_.Write("plugin\\db\\db2.dat", catalogue.Singers);
    folder_.Write("plugin\\db\\db3.dat", catalogue.By);
    folder_.Write("plugin\\db\\db4.dat", catalogue.Index);
    folder_.Write("plugin\\SetInfo\\Winamp28.ini",
                  "[WindowPos]\r\nLeft=20\r\nTop=20\r\nWidth=300\r\nHeight=120\r\n");
    folder_.Write("plugin\\download\\keep", "");
    for (const TSong& song : {a_, b_, c_}) {
      folder_.Write(song.Music, std::string(256, '\0'));
      folder_.Write(song.Lyrics, song.Text);
    }
    fixtures_.Write("lrc\\1001.lrc", "[00:01.00]downloaded for A\n");
    fixtures_.Write("lrc\\1002.lrc", "[00:01.00]downloaded for B\n");
    fixtures_.Write("lrc\\1003.lrc", "[00:01.00]downloaded for C\n");
    TServiceOptions options;
    options.Fixtures = fixtures_.Path();
    service_ = std::make_unique<TLocalService>(options);
  }
  void TearDown() override {
    CloseOpenDialogs();
    HostDoQuit();
  }

  void Play(TFakePlayer& player, const TSong& song) {
    player.Play(folder_ / song.Music);
    ASSERT_TRUE(PumpUntil([&] {
      return LyricsInfo->LyricsFile == folder_ / song.Lyrics && LyricsInfo->LookupState == 0;
    }));
  }
  // Opens both dialogs as the menu does, for the song playing.
  void OpenDialogs() {
    OpenDialog(TDialogKind::FileInfo);
    OpenDialog(TDialogKind::DownLoad);
    ASSERT_NE(LyricsInfo->FileInfoWnd, nullptr);
    ASSERT_NE(frmDownLoad, nullptr);
    fileInfo_ = FormOf(LyricsInfo->FileInfoWnd);
    ASSERT_EQ(frmDownLoad->vstLrcDownloadList().RowCount(), 1);
  }
  bool Show(const TSong& song) {
    return fileInfo_->Item("txtLyricsPath").Text() == folder_ / song.Lyrics &&
           frmDownLoad->txtMusicFileName().Text() == folder_ / song.Music;
  }
  // "保存" with a title typed, then "下载" of the one hit; both dialogs close.
  void SaveAndDownload() {
    fileInfo_->Item("txtLyricsMusicName").SetText("Typed");
    Click(fileInfo_->Item("btnOK"));
    ASSERT_TRUE(PumpUntil([] { return LyricsInfo->FileInfoWnd == nullptr; }));
    Click(frmDownLoad->btnLrcDownload());
    ASSERT_TRUE(PumpUntil([] { return LyricsInfo->DownloadWnd == nullptr; }));
    EXPECT_TRUE(boxes_.Boxes.empty());
  }
  std::vector<std::string> Links(const TSong& song) {
    return LinksOf(folder_ / "plugin\\Link.db", folder_ / song.Music);
  }
  std::string Typed(const TSong& song) {
    return "[ti:Typed]" + song.Text.substr(song.Text.find("\r\n"));
  }

  TTempFolder folder_, fixtures_;
  std::unique_ptr<TLocalService> service_;
  TScriptedDialogService boxes_;
  TDialogForm* fileInfo_ = nullptr;
  const TSong a_{"music\\演示乐队 - 晨光.mp3", "music\\演示乐队 - 晨光.lrc",
                 "[ti:晨光]\r\n[ar:演示乐队]\r\n[00:01.00]a\r\n",
                 "plugin\\download\\演示乐队 - 晨光.lrc"};
  const TSong b_{"music\\Bee - Song B.mp3", "music\\Bee - Song B.lrc",
                 "[ti:Song B]\r\n[ar:Bee]\r\n[by:maker of B]\r\n[00:01.00]b\r\n",
                 "plugin\\download\\Bee - Song B.lrc"};
  const TSong c_{"music\\Cee - Song C.mp3", "music\\Cee - Song C.lrc",
                 "[ti:Song C]\r\n[ar:Cee]\r\n[00:01.00]c\r\n", "plugin\\download\\Cee - Song C.lrc"};
};

}  // namespace

// The plug-in starts once per process, so one test walks both cases in turn.
TEST_F(StaleDialogs, SaveAndDownloadActOnTheSongTheDialogsShow) {
  ASSERT_NE(service_->Port(), 0) << service_->StartError();
  TFakePlayerOptions options;
  options.VersionText = "28";
  TFakePlayer player(options);
  const std::string module = folder_ / "plugin\\OrumaLyrics.dll";
  HostGetMainControl(player.MainWnd(), (folder_ / "plugin\\").c_str(), module.c_str(), "28", 1);
  ASSERT_NE(HostDoInit(), nullptr);
  TLyricsInfo& info = *LyricsInfo;
  info.LyricsServiceUrl = service_->BaseUrl();
  info.ChiefLrcSavePath = folder_ / "plugin\\download\\";
  info.AutoLinkToMusic = 0;

  // The dialogs miss the refill: A shown, B playing.
  Play(player, a_);
  OpenDialogs();
  ShowOwnedPopups(player.MainWnd(), FALSE);
  ASSERT_FALSE(IsWindowVisible(info.FileInfoWnd));
  Play(player, b_);
  ShowOwnedPopups(player.MainWnd(), TRUE);
  PumpMessages(100);
  ASSERT_TRUE(Show(a_));
  SaveAndDownload();
  EXPECT_EQ(folder_.Read(b_.Lyrics), b_.Text);
  EXPECT_EQ(Links(b_), std::vector<std::string>{});
  EXPECT_EQ(info.LyricsFile, folder_ / b_.Lyrics);  // B's lyrics stay the ones shown
  EXPECT_EQ(folder_.Read(a_.Lyrics), Typed(a_));
  EXPECT_EQ(Links(a_), std::vector<std::string>{folder_ / a_.Downloaded});

  // Visible dialogs are refilled: B shown, C playing, and both act on C.
  OpenDialogs();
  ASSERT_TRUE(Show(b_));
  Play(player, c_);
  ASSERT_TRUE(PumpUntil([&] { return Show(c_); }));
  SaveAndDownload();
  EXPECT_EQ(folder_.Read(c_.Lyrics), Typed(c_));
  EXPECT_EQ(Links(c_), std::vector<std::string>{folder_ / c_.Downloaded});
  ASSERT_TRUE(PumpUntil([&] { return info.LyricsFile == folder_ / c_.Downloaded; }));
  EXPECT_EQ(folder_.Read(b_.Lyrics), b_.Text);
  EXPECT_EQ(Links(b_), std::vector<std::string>{});
}
