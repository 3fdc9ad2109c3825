// A song with its lyrics beside it, taken over as the track check does, then
// the association, file-information and upload dialogs opened as the lyrics
// window's menu opens them. Each dialog leaves a screenshot (dialog-*.bmp
// beside the test programs).
#include <windows.h>

#include <gtest/gtest.h>

#include "dialogs/DialogOpeners.h"
#include "dialogs/DialogTestSupport.h"
#include "tools/testplayer/Screenshot.h"
#include "window/TrackChange.h"

namespace {

// The title bytes are "歌" in GBK, unlike the "Song" of the file name, so a test can tell the
// lyrics side of a dialog from the song side.
constexpr const char* kLyrics =
    "[ti:\xB8\xE8]\r\n[ar:Singer]\r\n[by:Oruma]\r\n[00:01.00]\xB8\xE8\xB4\xCA\r\n";  // 歌, 歌词

class DialogsEndToEnd : public TDialogTest {
 protected:
  // The files and the song's name must be in place before the track check runs, because the check
  // takes the lyrics path from them. Both closing assertions are fatal: if the lyrics were not
  // found, the test body does not run.
  void SetUp() override {
    info_.ChiefLrcSavePath = folder_ / "download\\";
    info_.MainIniFile = folder_ / "plugin\\OrumaLyrics.ini";
    info_.PlayerKind = 2;
    info_.CanAutoDownloadLyrics = 1;  // no network anywhere
    // The 64 zero bytes hold no tags, so the title "Song" expected later can only come from the
    // file name.
    folder_.Write("\xD2\xF4\xC0\xD6\\Singer - Song.mp3", std::string(64, '\0'));  // 音乐
    folder_.Write("\xD2\xF4\xC0\xD6\\Singer - Song.lrc", kLyrics);
    song_ = folder_ / "\xD2\xF4\xC0\xD6\\Singer - Song.mp3";
    lyrics_ = folder_ / "\xD2\xF4\xC0\xD6\\Singer - Song.lrc";
    info_.HostFileName.Set(song_);
    TTrackCheckHost host;
    ASSERT_TRUE(CheckTrackChange(host));
    ASSERT_EQ(info_.LyricsFile, lyrics_);
  }

  // Opens the dialog of that kind as the menu does; its window.
  HWND Open(TDialogKind kind, HWND TSetInfo::*field) {
    OpenDialog(kind);
    // OpenDialog returns nothing, so the window is read back from the state field that the dialog
    // fills while it is open.
    HWND hwnd = info_.*field;
    EXPECT_NE(hwnd, nullptr);
    SetForegroundWindow(hwnd);
    UpdateWindow(hwnd);
    Pump();
    return hwnd;
  }
  void Screenshot(HWND hwnd, const char* file) {
    // Repaints the window with its child controls at once, so that the picture does not catch a
    // half-drawn dialog.
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();
    EXPECT_TRUE(SaveScreenshot(file));
  }

  std::string song_, lyrics_;
};

}  // namespace

TEST_F(DialogsEndToEnd, AssociationDialogListsTheLyricsBesideTheSong) {
  HWND hwnd = Open(TDialogKind::Link, &TSetInfo::LinkWnd);
  EXPECT_EQ(FrameOf(hwnd), (TDialogFrame{"歌词关联", 640, 480}));
  TDialogControl& list = FormOf(hwnd)->Item("lstLinkList");
  // Fatal, because the next two lines read row 0.
  ASSERT_EQ(list.RowCount(), 1);
  EXPECT_EQ(list.RowText(0, 0), lyrics_);
  // The file was found beside the song and no link to it was stored, so its box is clear.
  EXPECT_FALSE(list.RowChecked(0));
  Screenshot(hwnd, "dialog-link.bmp");
  // Opening the dialog must leave the lyrics file byte for byte as it was.
  EXPECT_EQ(folder_.Read("\xD2\xF4\xC0\xD6\\Singer - Song.lrc"), kLyrics);
}

TEST_F(DialogsEndToEnd, FileInformationDialogComparesTheTags) {
  HWND hwnd = Open(TDialogKind::FileInfo, &TSetInfo::FileInfoWnd);
  EXPECT_EQ(FrameOf(hwnd), (TDialogFrame{"文件信息", 640, 377}));
  TDialogForm& form = *FormOf(hwnd);
  EXPECT_EQ(form.Item("txtMusicName").Text(), "Song");
  EXPECT_EQ(form.Item("txtLyricsMusicName").Text(), "\xB8\xE8");
  EXPECT_EQ(form.Item("txtLyricsEditor").Text(), "Oruma");
  Screenshot(hwnd, "dialog-fileinfo.bmp");
  EXPECT_EQ(folder_.Read("\xD2\xF4\xC0\xD6\\Singer - Song.lrc"), kLyrics);
}

TEST_F(DialogsEndToEnd, UploadDialogOpensWithNothingEnabled) {
  HWND hwnd = Open(TDialogKind::UpLoad, &TSetInfo::UploadWnd);
  EXPECT_EQ(WindowText(hwnd), "参数设置");
  for (const auto& item : FormOf(hwnd)->Items()) {
    // Items of other kinds may be enabled; the name in the message tells which control failed.
    if (item->Kind() == TDlgKind::Edit || item->Kind() == TDlgKind::Button) {
      EXPECT_FALSE(item->Enabled()) << item->Name();
    }
  }
  Screenshot(hwnd, "dialog-upload.bmp");
  EXPECT_EQ(folder_.Read("\xD2\xF4\xC0\xD6\\Singer - Song.lrc"), kLyrics);
}
