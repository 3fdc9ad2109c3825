// The banner address of the dialogs: the state object's banner page, or with
// no Internet connection chosen the local page without a probe.
#include "dialogs/DialogCommon.h"

#include <gtest/gtest.h>

#include "core/LyricsInfo.h"
#include "tools/testsupport/TempFolder.h"

namespace {

int probes = 0;

DWORD WINAPI CountingSendEcho(HANDLE, ULONG, void*, WORD, void*, void*, DWORD, DWORD) {
  ++probes;
  return 0;
}

class DialogCommon : public testing::Test {
 protected:
  void SetUp() override {
    info.ModuleFile = plugin / "OrumaLyrics.dll";
    info.ProbeHost = "127.0.0.1";
    info.IcmpHandle = reinterpret_cast<HANDLE>(1);
    info.IcmpSendEcho = &CountingSendEcho;
    info.PlayerWnd = GetDesktopWindow();
    LyricsInfo = &info;
    probes = 0;
  }
  void TearDown() override { LyricsInfo = nullptr; }
  TTempFolder plugin;
  TLyricsInfo info;
};

}  // namespace

TEST_F(DialogCommon, BannerUsesTheLocalPageWithoutProbingWhenThereIsNoInternet) {
  info.UseInternetLink = 1;
  EXPECT_EQ(BannerAddress(), plugin / "AD\\Info.htm");
  EXPECT_EQ(probes, 0);
  EXPECT_FALSE(plugin.Read("AD\\Info.Gif").empty());
}

TEST_F(DialogCommon, BannerProbesFirstOtherwise) {
  info.UseInternetLink = 0;
  EXPECT_EQ(BannerAddress(), plugin / "AD\\Info.htm");  // the probe found no answer
  EXPECT_EQ(probes, 1);
}

TEST_F(DialogCommon, DialogsAreOwnedByThePlayerAndKeepTheirHandleField) {
  TDialogArgs args = PluginDialogArgs("下载歌词", 640, 480, &TSetInfo::DownloadWnd, true);
  EXPECT_EQ(args.Owner, GetDesktopWindow());
  EXPECT_EQ(args.HandleField, &info.DownloadWnd);
  EXPECT_TRUE(args.CloseBoxOnly);
  EXPECT_EQ(args.Caption, "下载歌词");
}
