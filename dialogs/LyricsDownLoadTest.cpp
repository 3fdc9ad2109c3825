// The download dialog over a catalogue in memory and the local lyrics service.
#include "dialogs/LyricsDownLoad.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/LyricsInfo.h"
#include "core/catalog/CatalogBuilder.h"
#include "core/catalog/LyricsReader.h"
#include "dialogs/DialogOpeners.h"
#include "dialogs/DialogTestSupport.h"
#include "forms/BannerPane.h"
#include "forms/ScriptedDialogService.h"
#include "tools/lyricsd/LocalService.h"
#include "tools/testsupport/TempFolder.h"
#include "window/TrackChange.h"

namespace {

using TRow = std::vector<std::string>;

// A character as the host's message loop delivers it: to the focused window.
void Type(char key) { SendMessageA(GetFocus(), WM_CHAR, static_cast<unsigned char>(key), 1); }

// Reads four cells per row, so comparisons also cover the id at index 3, which has no column of
// its own.
std::vector<TRow> Rows(TDialogControl& list) {
  std::vector<TRow> rows;
  for (int r = 0; r < list.RowCount(); ++r)
    rows.push_back({list.RowText(r, 0), list.RowText(r, 1), list.RowText(r, 2), list.RowText(r, 3)});
  return rows;
}

// Gives each test a new TLyricsInfo, temporary folders and a catalogue of three songs. A test that
// needs another song or flag changes info before Open(), because the dialog copies those values
// into its controls while it is being built.
class DownLoadDialog : public testing::Test {
 protected:
  void SetUp() override {
    info = new TLyricsInfo();  // never freed, as the library's own
    // Must be set before a dialog opens: the constructor creates no window while LyricsInfo is
    // null.
    LyricsInfo = info;
    info->ModuleFile = plugin / "OrumaLyrics.dll";
    info->ChiefLrcSavePath = plugin / "download\\";
    // The file's content is irrelevant; it brings the download folder into being before anything
    // is saved there.
    plugin.Write("download\\keep", "");
    info->UseInternetLink = 1;  // the banner without a probe
    info->MusicFile = plugin / "music\\演示乐队 - 晨光.mp3";
    info->TagArtist = "演示乐队";
    info->TagTitle = "晨光";
    TCatalogBuilder catalogue;
    catalogue.Add(1001, "晨光", "演示乐队", "oruma");
    catalogue.Add(2001, "另一首歌", "别的歌手", "小李");
    // A title made of parent-folder steps, used to check where a download of it ends up.
    catalogue.Add(3001, "..\\..\\x", "坏人", "坏人");
    info->LyricsReader = new TLyricsReader(plugin / "db\\");
    // The catalogue comes from the builder's memory, so the tests need no database files under db.
    info->LyricsReader->Assign(catalogue.Index, catalogue.Titles, catalogue.Singers, catalogue.By);
  }
  void TearDown() override {
    // The dialogs go first and their pending messages are handled while LyricsInfo still points to
    // an object, since the dialog's handlers dereference it.
    CloseOpenDialogs();
    Pump();
    LyricsInfo = nullptr;
  }

  // Opens the dialog the way the program does and handles the queued messages before returning.
  // The reference is good only until that dialog closes; afterwards a test has to call Open()
  // again.
  TfrmDownLoad& Open() {
    OpenDialog(TDialogKind::DownLoad);
    Pump();
    EXPECT_NE(frmDownLoad, nullptr);
    return *frmDownLoad;
  }

  // Starts the local service with the given search reply and points info at it. Lyrics exist for
  // ids 1001 and 3001 only, both from the offline catalogue; the ids in kTwoHits serve for
  // listing, not for downloading.
  void StartService(const std::string& searchReply) {
    fixtures.Write("search\\default.xml", searchReply);
    fixtures.Write("lrc\\1001.lrc", "[ti:晨光]\n[00:01.00]窗外的天慢慢亮了\n");
    fixtures.Write("lrc\\3001.lrc", "[00:01.00]x\n");
    TServiceOptions options;
    options.Fixtures = fixtures.Path();
    service = std::make_unique<TLocalService>(options);
    ASSERT_NE(service->Port(), 0) << service->StartError();
    info->LyricsServiceUrl = service->BaseUrl();
  }

  TLyricsInfo* info = nullptr;
  TTempFolder plugin, fixtures;
  // Declared after the folders, so it is destroyed before them and never outlives the fixtures it
  // serves.
  std::unique_ptr<TLocalService> service;
  // Collects message boxes in Boxes, where tests count them and read their captions and texts.
  TScriptedDialogService dialogs;
};

// These ids do not occur in the offline catalogue, so the rows show which of the two searches
// filled the list.
const char kTwoHits[] =
    "<?xml version=\"1.0\" encoding=\"gb2312\"?><result>"
    "<info id=\"5001\" title=\"晨光\" singer=\"演示乐队\" by=\"网友甲\"/>"
    "<info id=\"5002\" title=\"晨光(现场)\" singer=\"演示乐队\" by=\"网友乙\"/></result>";

}  // namespace

TEST_F(DownLoadDialog, ShowsTheSongAndItsOfflineHitsAtOnce) {
  TfrmDownLoad& dialog = Open();
  EXPECT_EQ(info->DownloadWnd, dialog.Handle());
  EXPECT_EQ(dialog.Caption(), "下载歌词");
  EXPECT_EQ(dialog.ClientWidth(), 640);
  EXPECT_EQ(dialog.ClientHeight(), 480);
  EXPECT_EQ(GetWindow(dialog.Handle(), GW_OWNER), nullptr);  // no player window in this test
  EXPECT_EQ(dialog.txtMusicFileName().Text(), info->MusicFile);
  EXPECT_EQ(dialog.txtLrcSinger().Text(), "演示乐队");
  EXPECT_EQ(dialog.txtLrcMusic().Text(), "晨光");
  // One of the three catalogue songs matches both singer and title, and it is listed without a
  // click on a search button.
  EXPECT_EQ(Rows(dialog.vstLrcDownloadList()),
            (std::vector<TRow>{{"晨光", "演示乐队", "oruma", "1001"}}));
  EXPECT_EQ(dialog.vstLrcDownloadList().SelectedRow(), 0);
  EXPECT_TRUE(dialog.btnLrcDownload().Enabled());
  EXPECT_TRUE(dialog.chkLrcAutoLink().Checked());
  EXPECT_EQ(dialog.Item("webHead").Banner()->Address(), plugin / "AD\\Info.htm");
}

TEST_F(DownLoadDialog, WithoutHitsShowsAnEmptyListAndNoDownload) {
  // Changed before opening, because the search that fills the list runs inside the constructor.
  info->TagArtist = "无名氏";
  info->TagTitle = "没有这首歌";
  TfrmDownLoad& dialog = Open();
  EXPECT_EQ(dialog.vstLrcDownloadList().RowCount(), 0);
  EXPECT_FALSE(dialog.btnLrcDownload().Enabled());
}

TEST_F(DownLoadDialog, OpeningAgainRaisesTheSameWindowWithItsTypedText) {
  TfrmDownLoad& dialog = Open();
  HWND first = dialog.Handle();
  dialog.txtLrcSinger().SetFocus();
  // Selects the whole text, so the typed Z replaces the singer instead of being added to it.
  SendMessageA(dialog.txtLrcSinger().Handle(), EM_SETSEL, 0, -1);
  Type('Z');
  // Calls the opener directly for the second time. Had it rebuilt or refilled the dialog, the
  // singer from info would have replaced the typed Z.
  OpenDialog(TDialogKind::DownLoad);
  Pump();
  EXPECT_EQ(info->DownloadWnd, first);
  EXPECT_EQ(frmDownLoad, &dialog);
  EXPECT_EQ(dialog.txtLrcSinger().Text(), "Z");
}

TEST_F(DownLoadDialog, EscTheCloseBoxAndCancelClearTheFieldAndReopeningBuildsAfresh) {
  // Three ways to close: Esc typed into a focused edit field, the system close command, and the
  // cancel button. Each has to leave the same state behind.
  const std::function<void(TfrmDownLoad&)> ways[] = {
      [](TfrmDownLoad& d) {
        d.txtLrcMusic().SetFocus();
        Type(27);
      },
      [](TfrmDownLoad& d) { SendMessageA(d.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); },
      [](TfrmDownLoad& d) { Click(d.Item("btnLrcCancel")); },
  };
  for (const auto& close : ways) {
    TfrmDownLoad& dialog = Open();
    dialog.txtLrcMusic().SetText("改过的歌名");
    // Kept in a local because the dialog object must not be used once it has closed.
    HWND hwnd = dialog.Handle();
    close(dialog);
    Pump();
    EXPECT_EQ(info->DownloadWnd, nullptr);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(frmDownLoad, nullptr);
    // The edited title is gone and the one from info is back, which shows that a new dialog was
    // built.
    EXPECT_EQ(Open().txtLrcMusic().Text(), "晨光");
    CloseOpenDialogs();
    Pump();
  }
}

TEST_F(DownLoadDialog, TabMovesThroughTheControlsInTheirOrderAndWraps) {
  TfrmDownLoad& dialog = Open();
  dialog.txtMusicFileName().SetFocus();
  // Follows the tab numbers of the layout from 1 to 13, stepping over the unused 6, 9 and 11.
  // After the banner with 13 the focus wraps to the file name field with 0, where the walk began.
  const char* order[] = {"txtLrcSinger",        "txtLrcMusic",    "btnLrcConvert",
                         "btnLrcOffLineSearch", "btnLrcOnLineSearch", "vstLrcDownloadList",
                         "chkLrcAutoLink",      "btnLrcDownload", "btnLrcCancel",
                         "webHead",             "txtMusicFileName"};
  for (const char* name : order) {
    Type('\t');
    EXPECT_TRUE(dialog.Item(name).Focused()) << name;
  }
  // The tab characters moved the focus and were not entered into the field as text.
  EXPECT_EQ(dialog.txtLrcSinger().Text(), "演示乐队");
}

TEST_F(DownLoadDialog, SwapThenOfflineSearchLooksUpWithSingerAndTitleExchanged) {
  // Singer and title are stored the wrong way round, so the search on opening finds nothing until
  // they are swapped.
  info->TagArtist = "晨光";
  info->TagTitle = "演示乐队";
  TfrmDownLoad& dialog = Open();
  EXPECT_EQ(dialog.vstLrcDownloadList().RowCount(), 0);
  Click(dialog.Item("btnLrcConvert"));
  EXPECT_EQ(dialog.txtLrcSinger().Text(), "演示乐队");
  EXPECT_EQ(dialog.txtLrcMusic().Text(), "晨光");
  EXPECT_EQ(dialog.vstLrcDownloadList().RowCount(), 0);  // the swap alone searches nothing
  Click(dialog.Item("btnLrcOffLineSearch"));
  EXPECT_EQ(Rows(dialog.vstLrcDownloadList()),
            (std::vector<TRow>{{"晨光", "演示乐队", "oruma", "1001"}}));
  EXPECT_TRUE(dialog.btnLrcDownload().Enabled());
}

TEST_F(DownLoadDialog, OnlineSearchListsTheServicesHitsAndAFailureKeepsThem) {
  StartService(kTwoHits);
  TfrmDownLoad& dialog = Open();
  // The spaces must not reach the server. The logged request has %B3%BF%B9%E2, the four GBK bytes
  // of the two characters, directly between musicname= and &singer=.
  dialog.txtLrcMusic().SetText("  晨光 ");
  Click(dialog.Item("btnLrcOnLineSearch"));
  const std::vector<TRow> online{{"晨光", "演示乐队", "网友甲", "5001"},
                                 {"晨光(现场)", "演示乐队", "网友乙", "5002"}};
  EXPECT_EQ(Rows(dialog.vstLrcDownloadList()), online);
  EXPECT_EQ(dialog.vstLrcDownloadList().SelectedRow(), 0);
  EXPECT_TRUE(dialogs.Boxes.empty());
  const std::vector<std::string> log = service->Log();
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().find("searchlrc.asp?musicname=%B3%BF%B9%E2&singer="), std::string::npos)
      << log.back();

  // The service now answers with status 500. The rows of the earlier search must stay, and exactly
  // one box must appear.
  ASSERT_TRUE(service->SetMode("status", "500"));
  Click(dialog.Item("btnLrcOnLineSearch"));
  EXPECT_EQ(Rows(dialog.vstLrcDownloadList()), online);
  ASSERT_EQ(dialogs.Boxes.size(), 1u);
  EXPECT_EQ(dialogs.Boxes[0].Caption, "下载歌词");
  EXPECT_EQ(dialogs.Boxes[0].Text, "在线搜索失败，请检查网络连接后再试。");

  // A server that takes the request and never answers: the search gives up
  // within its bound and says so.
  ASSERT_TRUE(service->SetMode("silent"));
  Click(dialog.Item("btnLrcOnLineSearch"));
  EXPECT_EQ(Rows(dialog.vstLrcDownloadList()), online);
  // The box from the 500 reply is still counted, so this failure adds the second. Its text differs
  // because ReportFailure found the timeout flag set.
  ASSERT_EQ(dialogs.Boxes.size(), 2u);
  EXPECT_EQ(dialogs.Boxes[1].Text, "连接歌词服务器超时，请稍后再试。");
}

TEST_F(DownLoadDialog, AutoLinkCheckBoxWritesItsInvertedFlagOnlyOnceReady) {
  info->AutoLinkToMusic = 7;  // not 1: checked, and filling must not write it
  TfrmDownLoad& dialog = Open();
  EXPECT_TRUE(dialog.chkLrcAutoLink().Checked());
  EXPECT_EQ(info->AutoLinkToMusic, 7);
  // The first click clears the box and stores 1, the second ticks it and stores 0; the original 7
  // does not come back.
  Click(dialog.chkLrcAutoLink());
  EXPECT_EQ(info->AutoLinkToMusic, 1);
  Click(dialog.chkLrcAutoLink());
  EXPECT_EQ(info->AutoLinkToMusic, 0);
  CloseOpenDialogs();
  // Set between two dialogs, since an open one does not read the flag again.
  info->AutoLinkToMusic = 1;
  EXPECT_FALSE(Open().chkLrcAutoLink().Checked());
  EXPECT_EQ(info->AutoLinkToMusic, 1);
}

TEST_F(DownLoadDialog, ClickingBesideTheRowsDisablesDownload) {
  TfrmDownLoad& dialog = Open();
  TDialogControl& list = dialog.vstLrcDownloadList();
  RECT rc{};
  GetClientRect(list.Handle(), &rc);
  // Ten pixels above the lower edge of the list, well below its single row.
  const LPARAM below = MAKELPARAM(100, rc.bottom - 10);
  SendMessageA(list.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, below);
  SendMessageA(list.Handle(), WM_LBUTTONUP, 0, below);
  Pump();
  EXPECT_EQ(list.SelectedRow(), -1);
  EXPECT_FALSE(dialog.btnLrcDownload().Enabled());
  RECT row{LVIR_BOUNDS, 0, 0, 0};  // left carries the part of the row asked for
  SendMessageA(list.Handle(), LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
  // Halfway down row 0, computed from the rectangle the list reports, so the click does not depend
  // on font or header height.
  const LPARAM onRow = MAKELPARAM(20, (row.top + row.bottom) / 2);
  SendMessageA(list.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, onRow);
  SendMessageA(list.Handle(), WM_LBUTTONUP, 0, onRow);
  Pump();
  EXPECT_EQ(list.SelectedRow(), 0);
  EXPECT_TRUE(dialog.btnLrcDownload().Enabled());
}

TEST_F(DownLoadDialog, DownloadOfAHitWithADangerousTitleStaysInsideTheDownloadFolder) {
  StartService(kTwoHits);
  info->TagArtist = "坏人";
  // Together with the singer this matches catalogue entry 3001, so the offline search lists it and
  // the service has lyrics for its id.
  info->TagTitle = "..\\..\\x";
  TfrmDownLoad& dialog = Open();
  ASSERT_EQ(Rows(dialog.vstLrcDownloadList()),
            (std::vector<TRow>{{"..\\..\\x", "坏人", "坏人", "3001"}}));
  Click(dialog.btnLrcDownload());
  Pump();
  EXPECT_EQ(info->DownloadWnd, nullptr) << "a finished download closes the dialog";
  EXPECT_EQ(info->LookupState, 2);
  ASSERT_FALSE(info->LyricsFile.empty());
  // Everything up to the last backslash has to equal the download folder, so no part of the title
  // may have turned into a folder step.
  const size_t slash = info->LyricsFile.find_last_of('\\');
  EXPECT_EQ(info->LyricsFile.substr(0, slash + 1), plugin / "download\\") << info->LyricsFile;
  EXPECT_FALSE(plugin.Read(info->LyricsFile.substr(plugin.Path().size())).empty());
  EXPECT_EQ(GetFileAttributesA((plugin / "x.lrc").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(DownLoadDialog, AFailedDownloadIsReportedOnceAndTheDialogStays) {
  StartService(kTwoHits);
  ASSERT_TRUE(service->SetMode("status", "500"));
  TfrmDownLoad& dialog = Open();
  // The list was filled offline, so the failing service is first needed by this click.
  Click(dialog.btnLrcDownload());
  Pump();
  EXPECT_EQ(info->DownloadWnd, dialog.Handle());
  ASSERT_EQ(dialogs.Boxes.size(), 1u);
  EXPECT_EQ(dialogs.Boxes[0].Text, "歌词下载失败，请检查网络连接后再试。");
  // A failed download must not leave the path of a lyrics file in info.
  EXPECT_TRUE(info->LyricsFile.empty());
}

TEST_F(DownLoadDialog, ANewSongRefillsItWithTheOfflineHitsAndDropsEdits) {
  StartService(kTwoHits);
  TfrmDownLoad& dialog = Open();
  // Puts two online rows in the list first, so the refill has something to replace besides the
  // edited singer.
  Click(dialog.Item("btnLrcOnLineSearch"));
  ASSERT_EQ(dialog.vstLrcDownloadList().RowCount(), 2);
  dialog.txtLrcSinger().SetText("随便");
  info->MusicFile = plugin / "music\\别的歌手 - 另一首歌.mp3";
  info->TagArtist = "别的歌手";
  info->TagTitle = "另一首歌";
  // Neither 0 nor 1, the two values the check box handler can store, so a write during the refill
  // would show.
  info->AutoLinkToMusic = 5;
  // Posted, not sent: the refill happens in the Pump that follows, after all fields of info have
  // been changed.
  PostMessageA(info->DownloadWnd, WM_LRC_CHANGED, 0, 0);
  Pump();
  EXPECT_TRUE(dialog.Ready);
  EXPECT_EQ(dialog.txtMusicFileName().Text(), info->MusicFile);
  EXPECT_EQ(dialog.txtLrcSinger().Text(), "别的歌手");
  EXPECT_EQ(Rows(dialog.vstLrcDownloadList()),
            (std::vector<TRow>{{"另一首歌", "别的歌手", "小李", "2001"}}));
  EXPECT_EQ(info->AutoLinkToMusic, 5);
}
