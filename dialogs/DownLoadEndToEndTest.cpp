// The download dialog with the whole plug-in around it: the test player plays
// a song whose title and singer the catalogue in the plug-in folder holds, the
// lyrics window's download key D opens the dialog, Esc closes it, and the
// command opens it again. Leaves screenshots beside the test program.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "core/HostInterface.h"
#include "core/LyricsInfo.h"
#include "core/catalog/CatalogBuilder.h"
#include "dialogs/DialogOpeners.h"
#include "dialogs/LyricsDownLoad.h"
#include "forms/BannerPane.h"
#include "tools/testplayer/FakePlayer.h"
#include "tools/testplayer/PluginHost.h"
#include "tools/testplayer/Screenshot.h"
#include "tools/testsupport/TempFolder.h"

namespace {

BOOL CALLBACK CountDownloadDialogs(HWND hwnd, LPARAM count) {
  char title[64] = "";
  GetWindowTextA(hwnd, title, sizeof title);
  if (IsWindowVisible(hwnd) && std::string(title) == "下载歌词") ++*reinterpret_cast<int*>(count);
  return TRUE;
}

int DownloadDialogsOnScreen() {
  int count = 0;
  EnumWindows(CountDownloadDialogs, reinterpret_cast<LPARAM>(&count));
  return count;
}

// The lyrics window's "下载歌词(&D)..." command, by its key D; waits until the
// dialog is on the screen.
bool DownloadCommand(HWND lyrics) {
  SendMessageA(lyrics, WM_KEYDOWN, 'D', 0);
  return PumpUntil([] { return LyricsInfo->DownloadWnd && DownloadDialogsOnScreen() > 0; });
}

// Handles what is waiting (the paints above all), then takes the screenshot.
bool Photograph(const char* file) {
  PumpPending();
  return SaveScreenshot(file);
}

}  // namespace

TEST(DownLoadEndToEnd, TheCommandOpensOneDialogWithTheSongsHitsAndEscClosesIt) {
  TTempFolder folder;
  TCatalogBuilder catalogue;
  catalogue.Add(1001, "晨光", "演示乐队", "oruma");
  catalogue.Add(1002, "晨光", "演示乐队", "网友甲");
  catalogue.Add(2001, "另一首歌", "别的歌手", "小李");
  folder.Write("plugin\\db\\db1.dat", catalogue.Titles);
  folder.Write("plugin\\db\\db2.dat", catalogue.Singers);
  folder.Write("plugin\\db\\db3.dat", catalogue.By);
  folder.Write("plugin\\db\\db4.dat", catalogue.Index);
  folder.Write("plugin\\SetInfo\\Winamp28.ini",
               "[WindowPos]\r\nLeft=20\r\nTop=20\r\nWidth=300\r\nHeight=120\r\n");
  folder.Write("music\\演示乐队 - 晨光.mp3", std::string(256, '\0'));

  TFakePlayerOptions options;
  options.VersionText = "28";
  TFakePlayer player(options);
  const std::string module = folder / "plugin\\OrumaLyrics.dll";
  HostGetMainControl(player.MainWnd(), (folder / "plugin\\").c_str(), module.c_str(), "28", 1);
  HWND lyrics = HostDoInit();
  ASSERT_NE(lyrics, nullptr);
  player.Play(folder / "music\\演示乐队 - 晨光.mp3");
  PumpUntil([] { return LyricsInfo->TagTitle == "晨光"; });  // the track check read the song
  ASSERT_EQ(LyricsInfo->TagTitle, "晨光");

  ASSERT_TRUE(DownloadCommand(lyrics));
  ASSERT_NE(LyricsInfo->DownloadWnd, nullptr);
  ASSERT_NE(frmDownLoad, nullptr);
  EXPECT_EQ(DownloadDialogsOnScreen(), 1);
  EXPECT_EQ(frmDownLoad->ClientWidth(), 640);
  EXPECT_EQ(frmDownLoad->ClientHeight(), 480);
  EXPECT_EQ(GetWindow(LyricsInfo->DownloadWnd, GW_OWNER), player.MainWnd());
  EXPECT_EQ(frmDownLoad->vstLrcDownloadList().RowCount(), 2);
  EXPECT_EQ(frmDownLoad->vstLrcDownloadList().RowText(1, 2), "网友甲");
  EXPECT_TRUE(frmDownLoad->Item("webHead").Banner()->HasImage());
  SetForegroundWindow(LyricsInfo->DownloadWnd);
  EXPECT_TRUE(PumpUntil([] { return GetForegroundWindow() == LyricsInfo->DownloadWnd; }));
  EXPECT_TRUE(Photograph("DownLoadDialog.bmp"));

  HWND first = LyricsInfo->DownloadWnd;
  EXPECT_TRUE(DownloadCommand(lyrics));  // a second command only raises it
  EXPECT_EQ(LyricsInfo->DownloadWnd, first);
  EXPECT_EQ(DownloadDialogsOnScreen(), 1);

  frmDownLoad->txtLrcSinger().SetFocus();
  SendMessageA(GetFocus(), WM_CHAR, 27, 1);
  PumpUntil([] { return LyricsInfo->DownloadWnd == nullptr && DownloadDialogsOnScreen() == 0; });
  EXPECT_EQ(LyricsInfo->DownloadWnd, nullptr);
  EXPECT_EQ(DownloadDialogsOnScreen(), 0);

  EXPECT_TRUE(DownloadCommand(lyrics));
  EXPECT_NE(LyricsInfo->DownloadWnd, nullptr);
  EXPECT_EQ(DownloadDialogsOnScreen(), 1);
  EXPECT_EQ(frmDownLoad->txtLrcMusic().Text(), "晨光");
  frmDownLoad->vstLrcDownloadList().SelectRow(1);
  frmDownLoad->vstLrcDownloadList().SetFocus();
  EXPECT_TRUE(Photograph("DownLoadDialog-again.bmp"));

  CloseOpenDialogs();
  HostDoQuit();
  EXPECT_EQ(LyricsInfo->DownloadWnd, nullptr);
}
