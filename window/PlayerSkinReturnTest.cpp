// A Winamp 5 host wearing a classic skin, end to end with its watch thread: the
// lyrics window's frame leaves the theme built from the player's "pledit.bmp"
// for another look and comes back to the player's skin. Coming back builds
// that theme again, and the passes that follow keep it.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "core/HostInterface.h"
#include "core/LyricsInfo.h"
#include "skin/ThemeStore.h"
#include "tools/testplayer/FakePlayer.h"
#include "tools/testplayer/FakePlayerSkin.h"
#include "tools/testplayer/PluginHost.h"
#include "tools/testsupport/TempFolder.h"
#include "window/LyricsMain.h"

namespace {

BOOL WINAPI NoShell(DWORD, PNOTIFYICONDATAA) { return TRUE; }

// The frame shows the theme built from the fixture skin's bitmaps.
testing::AssertionResult ShowsThePlayersSkin() {
  const TVyUIStyle style = frmOrumaLyrics->VyForm1->UIStyle();
  if (style != TVyUIStyle::Winamp2Skin)
    return testing::AssertionFailure() << "UIStyle " << static_cast<int>(style);
  if (CurrentTheme.ThemeName != "WINAMP2SKIN")
    return testing::AssertionFailure() << "theme " << CurrentTheme.ThemeName;
  if (ThemeBitmap.Width() == 0 || ThemeBitmap.Pixel(4, 4) != PixelFromColorRef(kFixtureSkinColor))
    return testing::AssertionFailure() << "the bitmap is not the skin's";
  return testing::AssertionSuccess();
}

// A few watch passes have run: with the skin followed, every pass steps the
// skin bitmap's countdown.
void WaitPasses(int n) {
  for (int i = 0; i < n; ++i) {
    const int32_t from = SkinBitmapCheckCount;
    PumpUntil([&] { return SkinBitmapCheckCount != from; }, 3000);
  }
}

}  // namespace

TEST(PlayerSkinReturn, ComingBackToThePlayersClassicSkinBuildsItsThemeAgain) {
  ShellNotifyIcon = &NoShell;
  TTempFolder folder;
  ASSERT_TRUE(WriteFixtureSkin(folder / "skin"));
  TFakePlayerOptions options;
  options.VersionText = "50";
  options.SkinKind = 1;  // a classic skin
  TFakePlayer player(options);
  player.SetSkinFolder(folder / "skin");
  const std::string module = folder / "plugin\\OrumaLyrics.dll";
  LyricsInfo = nullptr;
  HostGetMainControl(player.MainWnd(), (folder / "plugin\\").c_str(), module.c_str(), "50", 1);
  ASSERT_NE(HostDoInit(), nullptr);
  TLyricsInfo& info = *LyricsInfo;
  TfrmOrumaLyrics& form = *frmOrumaLyrics;
  ASSERT_TRUE(form.mnuWinampCreateSkin->Visible);

  // "用Winamp自建皮肤" unchecked: floating, in a frame built from the player's skin.
  if (info.WinampCreateSkin != 1) form.mnuMenuClick(*form.mnuWinampCreateSkin);
  ASSERT_EQ(info.WinampCreateSkin, 1);
  ASSERT_TRUE(PumpUntil([&] { return info.PlayerSkinBitmap == folder / "skin\\pledit.bmp"; }));
  ASSERT_TRUE(ShowsThePlayersSkin());

  // Checked (inside the player's frame, with the built-in look), then unchecked again.
  form.mnuMenuClick(*form.mnuWinampCreateSkin);
  ASSERT_EQ(info.WinampCreateSkin, 0);
  EXPECT_EQ(form.VyForm1->UIStyle(), TVyUIStyle::Winamp2);
  form.mnuMenuClick(*form.mnuWinampCreateSkin);
  ASSERT_EQ(info.WinampCreateSkin, 1);
  EXPECT_TRUE(ShowsThePlayersSkin());
  WaitPasses(3);
  EXPECT_TRUE(ShowsThePlayersSkin()) << "after some watch passes";

  // An own skin, "Winamp5 Default", then "使用播放器皮肤" again.
  form.mnuMenuClick(*form.mnuWinamp5Skin);
  EXPECT_EQ(form.VyForm1->UIStyle(), TVyUIStyle::Winamp5);
  form.mnuMenuClick(*form.mnuPlayerSkin);
  EXPECT_TRUE(ShowsThePlayersSkin());
  WaitPasses(3);
  EXPECT_TRUE(ShowsThePlayersSkin()) << "after some watch passes";

  HostDoQuit();
  ShellNotifyIcon = &Shell_NotifyIconA;
}
