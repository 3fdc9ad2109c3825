// The download dialog over a catalogue in memory and the local lyrics service.
#include "dialogs/LyricsDownLoad.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/LyricsInfo.h"
#include "core/OnlineRequests.h"
#include "core/catalog/CatalogBuilder.h"
#include "core/catalog/LyricsReader.h"
#include "dialogs/DialogOpeners.h"
#include "dialogs/DialogTestSupport.h"
#include "forms/BannerPane.h"
#include "forms/ScriptedDialogService.h"
#include "tools/lyricsd/LocalService.h"
#include "tools/testplayer/LoopHoldMeter.h"
#include "tools/testplayer/PluginHost.h"
#include "tools/testsupport/TempFolder.h"
#include "window/TrackChange.h"

namespace {

using TRow = std::vector<std::string>;

// A character as the host's message loop delivers it: to the focused window.
void Type(char key) { SendMessageA(GetFocus(), WM_CHAR, static_cast<unsigned char>(key), 1); }

// The player's loop runs while the dialog's request is out; this one until its
// answer came (a silent server's after the request's limit).
void WaitForTheAnswer() {
  // Waits on the count of requests, not on a fixed time. The 30000 ms bound ends the wait with a
  // failed expectation if an answer never comes; the Pump after it handles messages the answer
  // left behind, such as those of a closing dialog.
  EXPECT_TRUE(PumpUntil([] { return OnlineRequestsOut() == 0; }, 30000));
  Pump();
}

// Reads four texts a row although the list has three columns: the last is the hit's id, which
// tells a catalogue hit (1001) from an online one (5001) with the same title and singer.
std::vector<TRow> Rows(TDialogControl& list) {
  std::vector<TRow> rows;
  for (int r = 0; r < list.RowCount(); ++r)
    rows.push_back({list.RowText(r, 0), list.RowText(r, 1), list.RowText(r, 2), list.RowText(r, 3)});
  return rows;
}

// Gives a test its own plugin folder, a current song and a catalogue of three entries. The lyrics
// service runs only when the test calls StartService, and message boxes are collected in
// dialogs.Boxes instead of waiting for a user.
class DownLoadDialog : public testing::Test {
 protected:
  void SetUp() override {
    info = new TLyricsInfo();  // never freed, as the library's own
    // Has to be set before a dialog is made, as the TfrmDownLoad constructor returns without a
    // window when LyricsInfo is null.
    LyricsInfo = info;
    info->ModuleFile = plugin / "OrumaLyrics.dll";
    info->ChiefLrcSavePath = plugin / "download\\";
    plugin.Write("download\\keep", "");
    info->UseInternetLink = 1;  // the banner without a probe
    info->MusicFile = plugin / "music\\演示乐队 - 晨光.mp3";
    info->TagArtist = "演示乐队";
    info->TagTitle = "晨光";
    TCatalogBuilder catalogue;
    catalogue.Add(1001, "晨光", "演示乐队", "oruma");
    catalogue.Add(2001, "另一首歌", "别的歌手", "小李");
    // The title holds path steps, for the test that downloads it and checks in which folder the
    // file ends up.
    catalogue.Add(3001, "..\\..\\x", "坏人", "坏人");
    info->LyricsReader = new TLyricsReader(plugin / "db\\");
    info->LyricsReader->Assign(catalogue.Index, catalogue.Titles, catalogue.Singers, catalogue.By);
  }
  void TearDown() override {
    // The dialogs go first, while LyricsInfo is still set: their handlers use it without a null
    // check.
    CloseOpenDialogs();
    Pump();
    LyricsInfo = nullptr;
  }

  // The reference is good only while the dialog is open. Tests that close it look at
  // info->DownloadWnd and frmDownLoad afterwards, not at the dialog.
  TfrmDownLoad& Open() {
    OpenDialog(TDialogKind::DownLoad);
    Pump();
    EXPECT_NE(frmDownLoad, nullptr);
    return *frmDownLoad;
  }

  // Writes the search reply and the lyrics of ids 1001 and 3001; a test that downloads another id
  // has to add its file, as the one with 4001 does. The failed ASSERT leaves only this helper, so
  // the caller would go on without a service address.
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
  // Declared after the folders and so destroyed before them: the service stops before the fixtures
  // it serves are removed.
  std::unique_ptr<TLocalService> service;
  TScriptedDialogService dialogs;
};

// The ids 5001 and 5002 are not in the catalogue, so the rows show which search filled the list.
const char kTwoHits[] =
    "<?xml version=\"1.0\" encoding=\"gb2312\"?><result>"
    "<info id=\"5001\" title=\"晨光\" singer=\"演示乐队\" by=\"网友甲\"/>"
    "<info id=\"5002\" title=\"晨光(现场)\" singer=\"演示乐队\" by=\"网友乙\"/></result>";

}  // namespace

// No button is pressed here: the constructor fills the form and runs the offline search, which
// finds one of the three catalogue entries by title and singer.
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
  EXPECT_EQ(Rows(dialog.vstLrcDownloadList()),
            (std::vector<TRow>{{"晨光", "演示乐队", "oruma", "1001"}}));
  EXPECT_EQ(dialog.vstLrcDownloadList().SelectedRow(), 0);
  EXPECT_TRUE(dialog.btnLrcDownload().Enabled());
  EXPECT_TRUE(dialog.chkLrcAutoLink().Checked());
  EXPECT_EQ(dialog.Item("webHead").Banner()->Address(), plugin / "AD\\Info.htm");
}

// Covers both ways to an empty list. After the failed search ShowWaiting(false) runs, and the
// download button must still stay disabled because no row is selected.
TEST_F(DownLoadDialog, WithoutHitsShowsAnEmptyListAndNoDownload) {
  info->TagArtist = "无名氏";
  info->TagTitle = "没有这首歌";
  StartService(kTwoHits);
  TfrmDownLoad& dialog = Open();
  EXPECT_EQ(dialog.vstLrcDownloadList().RowCount(), 0);
  EXPECT_FALSE(dialog.btnLrcDownload().Enabled());

  // An online search that fails leaves the list empty and nothing to download.
  ASSERT_TRUE(service->SetMode("status", "500"));
  Click(dialog.Item("btnLrcOnLineSearch"));
  WaitForTheAnswer();
  EXPECT_EQ(dialog.vstLrcDownloadList().RowCount(), 0);
  EXPECT_TRUE(dialog.Item("btnLrcOnLineSearch").Enabled());
  EXPECT_FALSE(dialog.btnLrcDownload().Enabled());
}

TEST_F(DownLoadDialog, OpeningAgainRaisesTheSameWindowWithItsTypedText) {
  TfrmDownLoad& dialog = Open();
  HWND first = dialog.Handle();
  dialog.txtLrcSinger().SetFocus();
  // Selects the whole text, so the typed Z replaces it. Had the second opening refilled the form,
  // the field would show the tag's singer again instead of \"Z\".
  SendMessageA(dialog.txtLrcSinger().Handle(), EM_SETSEL, 0, -1);
  Type('Z');
  OpenDialog(TDialogKind::DownLoad);
  Pump();
  EXPECT_EQ(info->DownloadWnd, first);
  EXPECT_EQ(frmDownLoad, &dialog);
  EXPECT_EQ(dialog.txtLrcSinger().Text(), "Z");
}

TEST_F(DownLoadDialog, EscTheCloseBoxAndCancelClearTheFieldAndReopeningBuildsAfresh) {
  // Three ways to close. Character 27 is Esc and is sent to the focused edit field, so the first
  // way also shows that the key gets from a control to the dialog.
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
    HWND hwnd = dialog.Handle();
    close(dialog);
    Pump();
    EXPECT_EQ(info->DownloadWnd, nullptr);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(frmDownLoad, nullptr);
    // The edited title is gone: the new dialog takes its text from info->TagTitle.
    EXPECT_EQ(Open().txtLrcMusic().Text(), "晨光");
    CloseOpenDialogs();
    Pump();
  }
}

TEST_F(DownLoadDialog, TabMovesThroughTheControlsInTheirOrderAndWraps) {
  TfrmDownLoad& dialog = Open();
  dialog.txtMusicFileName().SetFocus();
  // Follows the tab numbers of the layout, not the places on screen: the swap button (3) comes
  // after the title field (2). The unused numbers 6, 9 and 11 are passed over, and after the
  // banner (13) the focus wraps to the file name (0).
  const char* order[] = {"txtLrcSinger",        "txtLrcMusic",    "btnLrcConvert",
                         "btnLrcOffLineSearch", "btnLrcOnLineSearch", "vstLrcDownloadList",
                         "chkLrcAutoLink",      "btnLrcDownload", "btnLrcCancel",
                         "webHead",             "txtMusicFileName"};
  for (const char* name : order) {
    Type('\t');
    EXPECT_TRUE(dialog.Item(name).Focused()) << name;
  }
  // The tab characters moved the focus and were not typed into the field.
  EXPECT_EQ(dialog.txtLrcSinger().Text(), "演示乐队");
}

TEST_F(DownLoadDialog, SwapThenOfflineSearchLooksUpWithSingerAndTitleExchanged) {
  // The tags start out exchanged, so the offline search at opening finds nothing. After the swap
  // the same search finds entry 1001.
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
  // The blanks around the title must not reach the service. The query expected below holds just
  // the four GBK bytes of the two characters, with no encoded space before or after them.
  dialog.txtLrcMusic().SetText("  晨光 ");
  Click(dialog.Item("btnLrcOnLineSearch"));
  WaitForTheAnswer();
  const std::vector<TRow> online{{"晨光", "演示乐队", "网友甲", "5001"},
                                 {"晨光(现场)", "演示乐队", "网友乙", "5002"}};
  // The online hits replace the catalogue's row, they are not added to it.
  EXPECT_EQ(Rows(dialog.vstLrcDownloadList()), online);
  EXPECT_EQ(dialog.vstLrcDownloadList().SelectedRow(), 0);
  EXPECT_TRUE(dialogs.Boxes.empty());
  const std::vector<std::string> log = service->Log();
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().find("searchlrc.asp?musicname=%B3%BF%B9%E2&singer="), std::string::npos)
      << log.back();

  ASSERT_TRUE(service->SetMode("status", "500"));
  Click(dialog.Item("btnLrcOnLineSearch"));
  WaitForTheAnswer();
  // The failed search returned before ShowHits, so the rows of the last good search are still
  // there.
  EXPECT_EQ(Rows(dialog.vstLrcDownloadList()), online);
  ASSERT_EQ(dialogs.Boxes.size(), 1u);
  EXPECT_EQ(dialogs.Boxes[0].Caption, "下载歌词");
  EXPECT_EQ(dialogs.Boxes[0].Text, "在线搜索失败，请检查网络连接后再试。");

  // A server that takes the request and never answers: the search gives up
  // within its bound and says so.
  ASSERT_TRUE(service->SetMode("silent"));
  Click(dialog.Item("btnLrcOnLineSearch"));
  WaitForTheAnswer();
  EXPECT_EQ(Rows(dialog.vstLrcDownloadList()), online);
  // The box count runs on from the failure above, so the timeout is the second box. Its text is
  // the one ReportFailure puts in place of the general search message.
  ASSERT_EQ(dialogs.Boxes.size(), 2u);
  EXPECT_EQ(dialogs.Boxes[1].Text, "连接歌词服务器超时，请稍后再试。");
}

TEST_F(DownLoadDialog, AutoLinkCheckBoxWritesItsInvertedFlagOnlyOnceReady) {
  info->AutoLinkToMusic = 7;  // not 1: checked, and filling must not write it
  TfrmDownLoad& dialog = Open();
  EXPECT_TRUE(dialog.chkLrcAutoLink().Checked());
  EXPECT_EQ(info->AutoLinkToMusic, 7);
  // The first click clears the box and stores 1, the second sets it and stores 0. The 7 does not
  // come back, since the handler writes only these two values.
  Click(dialog.chkLrcAutoLink());
  EXPECT_EQ(info->AutoLinkToMusic, 1);
  Click(dialog.chkLrcAutoLink());
  EXPECT_EQ(info->AutoLinkToMusic, 0);
  CloseOpenDialogs();
  // Changed after the first dialog is closed, because the flag is read when a dialog is built.
  info->AutoLinkToMusic = 1;
  EXPECT_FALSE(Open().chkLrcAutoLink().Checked());
  EXPECT_EQ(info->AutoLinkToMusic, 1);
}

TEST_F(DownLoadDialog, ClickingBesideTheRowsDisablesDownload) {
  TfrmDownLoad& dialog = Open();
  TDialogControl& list = dialog.vstLrcDownloadList();
  RECT rc{};
  GetClientRect(list.Handle(), &rc);
  // The single row lies at the top of the list, so a point 10 pixels above the bottom edge hits
  // the empty part and clears the selection.
  const LPARAM below = MAKELPARAM(100, rc.bottom - 10);
  SendMessageA(list.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, below);
  SendMessageA(list.Handle(), WM_LBUTTONUP, 0, below);
  Pump();
  EXPECT_EQ(list.SelectedRow(), -1);
  EXPECT_FALSE(dialog.btnLrcDownload().Enabled());
  RECT row{LVIR_BOUNDS, 0, 0, 0};  // left carries the part of the row asked for
  SendMessageA(list.Handle(), LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
  const LPARAM onRow = MAKELPARAM(20, (row.top + row.bottom) / 2);
  SendMessageA(list.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, onRow);
  SendMessageA(list.Handle(), WM_LBUTTONUP, 0, onRow);
  Pump();
  EXPECT_EQ(list.SelectedRow(), 0);
  // The click handler looks at the selection after each click, so choosing the row again brings
  // the button back.
  EXPECT_TRUE(dialog.btnLrcDownload().Enabled());
}

TEST_F(DownLoadDialog, DownloadOfAHitWithADangerousTitleStaysInsideTheDownloadFolder) {
  StartService(kTwoHits);
  info->TagArtist = "坏人";
  // Matches catalogue entry 3001, so the offline search at opening already selects the hit to
  // download.
  info->TagTitle = "..\\..\\x";
  TfrmDownLoad& dialog = Open();
  ASSERT_EQ(Rows(dialog.vstLrcDownloadList()),
            (std::vector<TRow>{{"..\\..\\x", "坏人", "坏人", "3001"}}));
  Click(dialog.btnLrcDownload());
  WaitForTheAnswer();
  EXPECT_EQ(info->DownloadWnd, nullptr) << "a finished download closes the dialog";
  EXPECT_EQ(info->LookupState, 2);
  ASSERT_FALSE(info->LyricsFile.empty());
  // Splits at the last backslash. The folder part must be exactly the download folder, and the
  // title's own backslashes must have become underscores: ..\..\x gives .._.._x in the name.
  const size_t slash = info->LyricsFile.find_last_of('\\');
  EXPECT_EQ(info->LyricsFile.substr(0, slash + 1), plugin / "download\\") << info->LyricsFile;
  EXPECT_EQ(info->LyricsFile.substr(slash + 1), "坏人 - .._.._x.lrc") << "singer, then title";
  EXPECT_FALSE(plugin.Read(info->LyricsFile.substr(plugin.Path().size())).empty());
  EXPECT_EQ(GetFileAttributesA((plugin / "x.lrc").c_str()), INVALID_FILE_ATTRIBUTES);
}

// The server answers with an error status, so there is no text to save. DownloadAnswered ends in
// its NotFetched case: one box, the window still open and LyricsFile untouched.
TEST_F(DownLoadDialog, AFailedDownloadIsReportedOnceAndTheDialogStays) {
  StartService(kTwoHits);
  ASSERT_TRUE(service->SetMode("status", "500"));
  TfrmDownLoad& dialog = Open();
  Click(dialog.btnLrcDownload());
  WaitForTheAnswer();
  EXPECT_EQ(info->DownloadWnd, dialog.Handle());
  ASSERT_EQ(dialogs.Boxes.size(), 1u);
  EXPECT_EQ(dialogs.Boxes[0].Text, "歌词下载失败，请检查网络连接后再试。");
  EXPECT_TRUE(info->LyricsFile.empty());
}

TEST_F(DownLoadDialog, AFetchedTextThatCannotBeSavedIsReportedAsASaveFailure) {
  StartService(kTwoHits);
  // A title too long for a file name: the fetch works, the file cannot be made.
  const std::string title(250, 'x');
  // The service needs lyrics under this id, so that the fetch succeeds and only the save can fail.
  // The file name would take 4 characters of singer, 3 of separator, 250 of title and 4 of
  // extension, 261 in all, above the 255 that Windows file systems allow for one name.
  fixtures.Write("lrc\\4001.lrc", "[00:01.00]x\n");
  TCatalogBuilder catalogue;
  catalogue.Add(4001, title, "演示乐队", "oruma");
  // The catalogue must be replaced before Open, whose offline search reads it.
  info->LyricsReader->Assign(catalogue.Index, catalogue.Titles, catalogue.Singers, catalogue.By);
  info->TagTitle = title;
  TfrmDownLoad& dialog = Open();
  ASSERT_EQ(dialog.vstLrcDownloadList().RowCount(), 1);
  Click(dialog.btnLrcDownload());
  WaitForTheAnswer();
  ASSERT_EQ(dialogs.Boxes.size(), 1u);
  EXPECT_EQ(dialogs.Boxes[0].Text, "歌词文件保存失败。");
  EXPECT_EQ(info->DownloadWnd, dialog.Handle());
  EXPECT_TRUE(info->LyricsFile.empty());
  // Shows that the request did reach the service, so the box is about saving and not about the
  // network.
  EXPECT_EQ(service->Log().back().find("GetLrc.asp?lrcid=4001") != std::string::npos, true);
}

TEST_F(DownLoadDialog, ADownloadAfterAMissedRefillIsForTheSongShown) {
  StartService(kTwoHits);
  info->AutoLinkToMusic = 0;
  info->LinkSection = "songa1";
  TfrmDownLoad& dialog = Open();
  // Another song began while the dialog was hidden: no refill reached it.
  const std::string shown = info->MusicFile;
  // The song changes without a WM_LRC_CHANGED message, so the dialog's song_ still names the first
  // song and its link section songa1.
  info->MusicFile = plugin / "music\\别的歌手 - 另一首歌.mp3";
  info->LinkSection = "songb2";
  info->LyricsFile = plugin / "music\\别的歌手 - 另一首歌.lrc";
  Click(dialog.btnLrcDownload());
  WaitForTheAnswer();
  EXPECT_EQ(info->DownloadWnd, nullptr);
  const std::string saved = plugin / "download\\演示乐队 - 晨光.lrc";
  EXPECT_FALSE(plugin.Read("download\\演示乐队 - 晨光.lrc").empty());
  // The playing song keeps its own lyrics file and lookup state: the download was saved and linked
  // for the song shown, not loaded for the one playing.
  EXPECT_EQ(info->LyricsFile, plugin / "music\\别的歌手 - 另一首歌.lrc");
  EXPECT_EQ(info->LookupState, 0);
  const std::string linkDb = plugin / "Link.db";
  char value[MAX_PATH * 2] = "";
  GetPrivateProfileStringA("songa1", "MusicFile", "", value, sizeof value, linkDb.c_str());
  EXPECT_EQ(std::string(value), shown);
  char names[256] = "";
  GetPrivateProfileSectionNamesA(names, sizeof names, linkDb.c_str());
  EXPECT_EQ(std::string(names), "songa1");  // nothing for the song playing
}

TEST_F(DownLoadDialog, ANewSongRefillsItWithTheOfflineHitsAndDropsEdits) {
  StartService(kTwoHits);
  TfrmDownLoad& dialog = Open();
  Click(dialog.Item("btnLrcOnLineSearch"));
  WaitForTheAnswer();
  ASSERT_EQ(dialog.vstLrcDownloadList().RowCount(), 2);
  // An edit the user has not searched with; the refill overwrites it with the new song's singer.
  dialog.txtLrcSinger().SetText("随便");
  info->MusicFile = plugin / "music\\别的歌手 - 另一首歌.mp3";
  info->TagArtist = "别的歌手";
  info->TagTitle = "另一首歌";
  // Neither 0 nor 1, so any write by the check box handler during the refill would show.
  info->AutoLinkToMusic = 5;
  PostMessageA(info->DownloadWnd, WM_LRC_CHANGED, 0, 0);
  Pump();
  // The form must be ready again after the refill, or the check box would ignore clicks from then
  // on.
  EXPECT_TRUE(dialog.Ready);
  EXPECT_EQ(dialog.txtMusicFileName().Text(), info->MusicFile);
  EXPECT_EQ(dialog.txtLrcSinger().Text(), "别的歌手");
  EXPECT_EQ(Rows(dialog.vstLrcDownloadList()),
            (std::vector<TRow>{{"另一首歌", "别的歌手", "小李", "2001"}}));
  EXPECT_EQ(info->AutoLinkToMusic, 5);
}

TEST_F(DownLoadDialog, WhileTheServiceAnswersTheLoopRunsAndTheButtonsWait) {
  StartService(kTwoHits);
  ASSERT_TRUE(service->SetMode("delay", "2"));
  TfrmDownLoad& dialog = Open();
  // Measures how long the message loop is held. The server waits 2 seconds, so a request made on
  // the loop itself would show up as a hold of at least 2000 ms.
  TLoopHoldMeter meter;
  Click(dialog.Item("btnLrcOnLineSearch"));
  EXPECT_FALSE(dialog.Item("btnLrcOnLineSearch").Enabled());
  EXPECT_FALSE(dialog.btnLrcDownload().Enabled());
  Click(dialog.btnLrcDownload());  // nothing while the search is out
  // Still one: the click on the disabled download button started no second request.
  EXPECT_EQ(OnlineRequestsOut(), 1);
  WaitForTheAnswer();
  EXPECT_LT(meter.LongestMs(), 2000u) << "held less than the server's delay";
  EXPECT_EQ(dialog.vstLrcDownloadList().RowCount(), 2);
  EXPECT_TRUE(dialog.Item("btnLrcOnLineSearch").Enabled());
  EXPECT_TRUE(dialog.btnLrcDownload().Enabled());
  EXPECT_TRUE(dialogs.Boxes.empty());

  // The download likewise (of the catalogue's hit, which the service holds):
  // the dialog closes once the file is saved.
  Click(dialog.Item("btnLrcOffLineSearch"));
  // The offline search has just brought back entry 1001, for which StartService wrote lyrics.
  Click(dialog.btnLrcDownload());
  EXPECT_EQ(info->DownloadWnd, dialog.Handle());
  EXPECT_FALSE(dialog.btnLrcDownload().Enabled());
  WaitForTheAnswer();
  EXPECT_EQ(info->DownloadWnd, nullptr);
  EXPECT_EQ(info->LookupState, 2);
  EXPECT_LT(meter.LongestMs(), 2000u);
}

TEST_F(DownLoadDialog, EscOrCancelDuringTheWaitClosesItAndTheAnswerIsDropped) {
  StartService(kTwoHits);
  ASSERT_TRUE(service->SetMode("delay", "2"));
  const std::function<void(TfrmDownLoad&)> ways[] = {
      [](TfrmDownLoad& d) {
        // Puts the focus on a control that stays enabled during the wait. The second way leaves
        // the focus where the program moved it, which works because ShowWaiting hands it to the
        // list before it disables the buttons.
        d.txtLrcMusic().SetFocus();
        Type(27);
      },
      [](TfrmDownLoad&) { Type(27); },  // wherever the pressed button left the focus
      [](TfrmDownLoad& d) { Click(d.Item("btnLrcCancel")); },
  };
  for (const auto& close : ways) {
    // The log grows over the rounds, so each round compares with its own starting size.
    const size_t before = service->Log().size();
    TfrmDownLoad& dialog = Open();
    dialog.Item("btnLrcOnLineSearch").SetFocus();  // as a click leaves it
    Click(dialog.Item("btnLrcOnLineSearch"));
    // Without this wait the dialog might close before the request left, and no late answer would
    // be tested.
    ASSERT_TRUE(PumpUntil([&] { return service->Log().size() > before; }));  // the server has it
    close(dialog);
    Pump();
    EXPECT_EQ(info->DownloadWnd, nullptr);
    // A dropped request no longer counts as out, although the server is still holding its answer.
    EXPECT_EQ(OnlineRequestsOut(), 0);
    // Longer than the server's 2 seconds, so the answer has time to arrive before the checks that
    // nothing came of it.
    PumpMessages(2500);  // the server's answer comes and goes nowhere
    EXPECT_EQ(info->DownloadWnd, nullptr);
    EXPECT_EQ(frmDownLoad, nullptr);
    EXPECT_TRUE(dialogs.Boxes.empty());
  }
  // A download dropped so saves nothing.
  TfrmDownLoad& dialog = Open();
  Click(dialog.btnLrcDownload());
  // Looks for the fetch of id 1001 in the last log entry, so the cancel comes after the server
  // took the download.
  ASSERT_TRUE(PumpUntil([&] { return service->Log().back().find("lrcid=1001") != std::string::npos; }));
  Click(dialog.Item("btnLrcCancel"));
  PumpMessages(2500);
  EXPECT_TRUE(info->LyricsFile.empty());
  EXPECT_EQ(plugin.Read("download\\演示乐队 - 晨光.lrc"), "");
}

TEST_F(DownLoadDialog, AnEmptySearchReplyEmptiesTheListWithoutAMessage) {
  StartService(kTwoHits);
  TfrmDownLoad& dialog = Open();
  ASSERT_EQ(dialog.vstLrcDownloadList().RowCount(), 1);  // the catalogue's hit
  ASSERT_TRUE(dialog.btnLrcDownload().Enabled());
  // An empty reply is read as a search without hits, unlike a failed one: the catalogue's row goes
  // and no box appears.
  ASSERT_TRUE(service->SetMode("empty"));
  Click(dialog.Item("btnLrcOnLineSearch"));
  WaitForTheAnswer();
  EXPECT_EQ(dialog.vstLrcDownloadList().RowCount(), 0);
  EXPECT_FALSE(dialog.btnLrcDownload().Enabled());
  EXPECT_TRUE(dialog.Item("btnLrcOnLineSearch").Enabled());
  EXPECT_TRUE(dialogs.Boxes.empty());
}

TEST_F(DownLoadDialog, AFailedSearchRequestKeepsTheRowsAndSaysSo) {
  StartService(kTwoHits);
  TfrmDownLoad& dialog = Open();
  const std::vector<TRow> offline = Rows(dialog.vstLrcDownloadList());
  ASSERT_EQ(offline.size(), 1u);
  // Different ways for an exchange to fail, all of which must lead to the same message and leave
  // the rows alone.
  const struct {
    const char* mode;
    const char* arg;
  } failures[] = {{"close", ""}, {"garbage", ""}, {"status", "404"}, {"cut", ""}};
  size_t boxes = 0;
  for (const auto& f : failures) {
    SCOPED_TRACE(f.mode);
    ASSERT_TRUE(service->SetMode(f.mode, f.arg));
    Click(dialog.Item("btnLrcOnLineSearch"));
    WaitForTheAnswer();
    EXPECT_EQ(Rows(dialog.vstLrcDownloadList()), offline);
    // The old row is still selected, so the end of the wait enables the button again.
    EXPECT_TRUE(dialog.btnLrcDownload().Enabled());
    // Counts up inside the check: each failure must add exactly one box, giving 1, 2, 3 and 4 over
    // the loop.
    ASSERT_EQ(dialogs.Boxes.size(), ++boxes);
    EXPECT_EQ(dialogs.Boxes.back().Text, "在线搜索失败，请检查网络连接后再试。");
  }
}

TEST_F(DownLoadDialog, AnEmptyDownloadReplyIsReportedAndTheDialogStays) {
  StartService(kTwoHits);
  TfrmDownLoad& dialog = Open();
  // For a download an empty reply is a failure, while for a search it is a valid answer without
  // hits.
  ASSERT_TRUE(service->SetMode("empty"));
  Click(dialog.btnLrcDownload());
  WaitForTheAnswer();
  EXPECT_EQ(info->DownloadWnd, dialog.Handle());
  ASSERT_EQ(dialogs.Boxes.size(), 1u);
  EXPECT_EQ(dialogs.Boxes[0].Text, "歌词下载失败，请检查网络连接后再试。");
  EXPECT_TRUE(info->LyricsFile.empty());
  EXPECT_EQ(plugin.Read("download\\演示乐队 - 晨光.lrc"), "");
}

TEST_F(DownLoadDialog, HitsShownWhileADownloadIsOutWaitForItToo) {
  StartService(kTwoHits);
  ASSERT_TRUE(service->SetMode("delay", "2"));
  TfrmDownLoad& dialog = Open();
  Click(dialog.btnLrcDownload());
  ASSERT_EQ(OnlineRequestsOut(), 1);
  // The catalogue searched again, and the refill of a new song, meanwhile.
  Click(dialog.Item("btnLrcOffLineSearch"));
  // The offline search still works during a download. Its hit is shown and selected, but request_
  // is not 0, so ShowHits leaves the download button disabled.
  EXPECT_EQ(dialog.vstLrcDownloadList().RowCount(), 1);
  EXPECT_FALSE(dialog.btnLrcDownload().Enabled());
  info->MusicFile = plugin / "music\\别的歌手 - 另一首歌.mp3";
  info->TagArtist = "别的歌手";
  info->TagTitle = "另一首歌";
  PostMessageA(info->DownloadWnd, WM_LRC_CHANGED, 0, 0);
  Pump();
  // The new song did not drop the request: DownloadWindowProc does that only for a search. The
  // list already shows the new song while the download goes on for the old one.
  ASSERT_EQ(OnlineRequestsOut(), 1);
  EXPECT_EQ(Rows(dialog.vstLrcDownloadList()),
            (std::vector<TRow>{{"另一首歌", "别的歌手", "小李", "2001"}}));
  EXPECT_FALSE(dialog.btnLrcDownload().Enabled());
  WaitForTheAnswer();
  EXPECT_EQ(info->DownloadWnd, nullptr) << "the download was saved";
}

// The automatic lookup of the song is still out when the user downloads its
// lyrics here: its answer, before or after the user's is saved, leaves the
// user's file as downloaded, adds none beside it and links nothing.
TEST_F(DownLoadDialog, ALateAutomaticAnswerNeverTakesThePlaceOfTheUsersDownload) {
  StartService(kTwoHits);
  // What the saved file must hold: the service's text for id 1001, with its line ends turned from
  // \\n into \\r\\n.
  const std::string users = "[ti:晨光]\r\n[00:01.00]窗外的天慢慢亮了\r\n";
  struct Case {
    int32_t existsToDo;      // LrcExistsToDo
    bool whileUsersIsOut;    // the automatic answer comes before the user's is saved
  } cases[] = {{0, false}, {1, false}, {2, false}, {0, true}, {1, true}, {2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("LrcExistsToDo " + std::to_string(c.existsToDo) +
                 (c.whileUsersIsOut ? ", while the user's download is out" : ""));
    // The delay of 1 second keeps the user's download out long enough for the automatic answer to
    // be handed in before it.
    ASSERT_TRUE(service->SetMode(c.whileUsersIsOut ? "delay" : "normal", "1"));
    info->LrcExistsToDo = c.existsToDo;
    info->AutoLinkToMusic = 0;
    info->PlayerKind = 2;
    info->LyricsFile.clear();
    // With no current song, the next CheckTrackChange takes the host's file for a new song and
    // starts a lookup.
    info->MusicFile.clear();
    plugin.Write("music\\演示乐队 - 晨光.mp3", std::string(64, '\0'));
    info->HostFileName.Set(plugin / "music\\演示乐队 - 晨光.mp3");
    THeldLookup lookup;
    // 0 lets the automatic lookup go out. It is set back to 1 before the dialog opens, whose
    // banner then needs no probe.
    info->UseInternetLink = 0;
    CheckTrackChange(lookup);
    info->UseInternetLink = 1;
    // The lookup holds its fetch instead of performing it; calling Fetches[0] with a text later
    // delivers the automatic answer at the moment the test chooses.
    ASSERT_EQ(lookup.Fetches.size(), 1u) << "the automatic fetch is out";

    TfrmDownLoad& dialog = Open();
    Click(dialog.btnLrcDownload());
    if (c.whileUsersIsOut) {
      ASSERT_EQ(OnlineRequestsOut(), 1);
      lookup.Fetches[0]("[00:01.00]自动下载的歌词\n");
    }
    WaitForTheAnswer();
    ASSERT_EQ(info->DownloadWnd, nullptr) << "the user's download was saved";
    // In the other three cases the automatic answer comes only now, after the user's file was
    // saved and the dialog closed.
    if (!c.whileUsersIsOut) lookup.Fetches[0]("[00:01.00]自动下载的歌词\n");

    EXPECT_EQ(plugin.Read("download\\演示乐队 - 晨光.lrc"), users);
    EXPECT_EQ(GetFileAttributesA((plugin / "download\\演示乐队 - 晨光(1).lrc").c_str()),
              INVALID_FILE_ATTRIBUTES);
    // The next tick loads the user's lyrics; so does the next play of the song.
    CheckTrackChange(lookup);
    EXPECT_EQ(info->LyricsFile, plugin / "download\\演示乐队 - 晨光.lrc");
    // Makes the song count as new once more, so the lyrics have to be found again as on a second
    // play.
    info->MusicFile.clear();
    CheckTrackChange(lookup);
    EXPECT_EQ(info->LyricsFile, plugin / "download\\演示乐队 - 晨光.lrc");
    // Still the one fetch from the start: both checks found the user's file and asked the service
    // for nothing.
    EXPECT_EQ(lookup.Fetches.size(), 1u);
    bool shown = false;
    for (const TLyricsList& line : info->LyricsLines) shown |= line.Text == "窗外的天慢慢亮了";
    EXPECT_TRUE(shown);
    // The next case must begin without the file and its link, or the lookup would find them and
    // send no fetch.
    DeleteFileA((plugin / "download\\演示乐队 - 晨光.lrc").c_str());
    DeleteFileA((plugin / "Link.db").c_str());
  }
}

// A new song while the online search is out: the search's hits were for the
// song before, so they are dropped, the refill shows the new song's, and both
// buttons work again at once.
TEST_F(DownLoadDialog, ANewSongDuringAnOnlineSearchDropsItAndFreesTheButtons) {
  StartService(kTwoHits);
  ASSERT_TRUE(service->SetMode("delay", "2"));
  TfrmDownLoad& dialog = Open();
  const size_t before = service->Log().size();
  Click(dialog.Item("btnLrcOnLineSearch"));
  // The search must have reached the server, so that its answer really comes after the new song.
  ASSERT_TRUE(PumpUntil([&] { return service->Log().size() > before; }));  // the server has it
  ASSERT_FALSE(dialog.Item("btnLrcOnLineSearch").Enabled());
  info->MusicFile = plugin / "music\\别的歌手 - 另一首歌.mp3";
  info->TagArtist = "别的歌手";
  info->TagTitle = "另一首歌";
  PostMessageA(info->DownloadWnd, WM_LRC_CHANGED, 0, 0);
  Pump();
  // The server would answer only after 2 seconds, so the request is gone because the new song
  // dropped it, not because it was finished.
  EXPECT_EQ(OnlineRequestsOut(), 0);
  const std::vector<TRow> refill{{"另一首歌", "别的歌手", "小李", "2001"}};
  EXPECT_EQ(Rows(dialog.vstLrcDownloadList()), refill);
  EXPECT_TRUE(dialog.Item("btnLrcOnLineSearch").Enabled());
  // Enabled although the search never answered: request_ was set to 0 before the refill, so
  // ShowHits could enable the button with the new row.
  EXPECT_TRUE(dialog.btnLrcDownload().Enabled());
  // Waits past the 2 seconds of the delay. Had the dropped answer been delivered, the rows of
  // kTwoHits would replace the refill.
  PumpMessages(2500);  // the old search's answer comes and goes nowhere
  EXPECT_EQ(Rows(dialog.vstLrcDownloadList()), refill);
  EXPECT_TRUE(dialogs.Boxes.empty());
}
