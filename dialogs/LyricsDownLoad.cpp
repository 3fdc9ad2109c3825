/*
 * Builds and runs the dialog that looks up lyrics for the current song and downloads the selected
 * hit. Filling it copies the song into song_, sets the text fields and runs the offline search
 * from them. The online search and the download share request_, so one can't start while the other
 * is out. Their answers arrive as a window message, and the callback zeroes request_ before it
 * looks at the buttons. The list keeps a hit's id as a fourth text without a column, and the
 * download reads it back from there.
 */
#include "dialogs/LyricsDownLoad.h"

#include "core/HttpClient.h"
#include "core/LyricsInfo.h"
#include "core/OnlineSteps.h"
#include "core/StringHelpers.h"
#include "core/catalog/LyricsReader.h"
#include "dialogs/DialogCommon.h"
#include "dialogs/DialogOpeners.h"
#include "forms/MessageBox.h"
#include "window/TrackChange.h"

TfrmDownLoad* frmDownLoad = nullptr;

namespace {

// Tab positions 6, 9 and 11 belonged to controls without a function.
const TDlgItem kLayout[] = {
    // name                   kind                 left top  width height text     tab flags
    {"webHead", TDlgKind::Banner, 16, 8, 609, 65, "", 13},
    {"lblLrcFileName", TDlgKind::Label, 16, 89, 73, 13, "文件名:"},
    {"txtMusicFileName", TDlgKind::Edit, 96, 86, 529, 18, "", 0, dfReadOnly},
    {"lblLrcSinger", TDlgKind::Label, 16, 117, 73, 13, "歌手:"},
    {"txtLrcSinger", TDlgKind::Edit, 96, 114, 201, 18, "", 1},
    {"btnLrcConvert", TDlgKind::Button, 312, 111, 313, 24, "歌手与歌名互换", 3},
    {"lblLrcMusic", TDlgKind::Label, 16, 145, 73, 13, "歌名:"},
    {"txtLrcMusic", TDlgKind::Edit, 96, 142, 201, 18, "", 2},
    {"btnLrcOffLineSearch", TDlgKind::Button, 312, 142, 153, 25, "离线搜索", 4},
    {"btnLrcOnLineSearch", TDlgKind::Button, 472, 142, 153, 25, "在线搜索", 5},
    {"lblLrcInfo1", TDlgKind::Label, 16, 180, 449, 16, "在线搜索可以搜索到最近上传的歌词."},
    {"lblLrcInfo2", TDlgKind::Label, 16, 202, 609, 19, "可下载歌词列表(请优先选择前面的歌词下载)"},
    {"vstLrcDownloadList", TDlgKind::ListView, 16, 222, 609, 163, "", 7, dfRowsOnDemand},
    {"chkLrcAutoLink", TDlgKind::CheckBox, 16, 394, 609, 19, "歌词下载完之后自动和当前歌曲关联", 8},
    {"btnLrcDownload", TDlgKind::Button, 88, 440, 105, 25, "下载", 10},
    {"btnLrcCancel", TDlgKind::Button, 432, 440, 105, 25, "取消", 12},
};

// The two edit fields have no entry, so typing or swapping their texts searches nothing until a
// search button is pressed.
const TDlgBinding<TfrmDownLoad> kBindings[] = {
    {"btnLrcConvert", TDlgEvent::Click, &TfrmDownLoad::btnLrcConvertClick},
    {"btnLrcOffLineSearch", TDlgEvent::Click, &TfrmDownLoad::btnLrcOffLineSearchClick},
    {"btnLrcOnLineSearch", TDlgEvent::Click, &TfrmDownLoad::btnLrcOnLineSearchClick},
    {"vstLrcDownloadList", TDlgEvent::Click, &TfrmDownLoad::vstLrcDownloadListClick},
    {"btnLrcDownload", TDlgEvent::Click, &TfrmDownLoad::btnLrcDownloadClick},
    {"chkLrcAutoLink", TDlgEvent::Click, &TfrmDownLoad::chkLrcAutoLinkClick},
    {"btnLrcCancel", TDlgEvent::Click, &TfrmDownLoad::btnLrcCancelClick},
};

constexpr char kCaption[] = "下载歌词";

// Failures of the network are reported once, and the dialog stays as it was;
// a server that did not answer in time is named as such.
void ReportFailure(HWND owner, const char* text) {
  // The timeout text replaces the caller's. Both request handlers clear OnlineTimedOut before they
  // start, so an old timeout doesn't colour a later failure.
  if (LyricsInfo && LyricsInfo->OnlineTimedOut) text = OnlineTimeoutMessage;
  ShowMessageBox(owner, text, kCaption, MB_OK | MB_ICONWARNING);
}

}  // namespace

TfrmDownLoad::TfrmDownLoad() {
  TLyricsInfo* info = LyricsInfo;
  if (!info) return;
  // Key preview, the window in DownloadWnd, the icon: the dialog form's own steps.
  if (!CreateDialogForm(PluginDialogArgs(kCaption, 640, 480, &TSetInfo::DownloadWnd, true),
                        kLayout))
    return;
  // The old procedure has to be kept before WindowProc is replaced, because DownloadWindowProc
  // passes on to it.
  FOldWindowProc = WindowProc;
  WindowProc = [this](TMessage& message) { DownloadWindowProc(message); };
  ShowBanner(*this);
  Bind(this, kBindings);
  TDialogControl& list = vstLrcDownloadList();
  list.AddColumn("歌曲", 255);
  list.AddColumn("歌手", 150, LVCFMT_CENTER);
  list.AddColumn("上传者", 150, LVCFMT_CENTER);
  FillDownloadForm();
  // The flag is stored inverted: 1 clears the box, and any other value, such as 7, sets it. Ready
  // follows last, so an event raised while filling can't write the flag.
  chkLrcAutoLink().SetChecked(info->AutoLinkToMusic != 1);
  Ready = true;
}

TfrmDownLoad::~TfrmDownLoad() {
  DropOnlineRequest(request_);  // its answer would find nothing to fill
  // Leaves the pointer alone when it already names another dialog.
  if (frmDownLoad == this) frmDownLoad = nullptr;
}

void TfrmDownLoad::DownloadWindowProc(TMessage& message) {
  if (message.Msg == OnlineAnswerMessage) {
    // The answer may close the dialog, so the method returns at once and touches nothing
    // afterwards.
    DeliverOnlineAnswer(message.WParam);
    return;
  }
  FOldWindowProc(message);
  if (message.Msg == WM_LRC_CHANGED && Alive()) {
    // Only a search is dropped; a download goes on for the song it captured. request_ must be 0
    // before the refill, or ShowHits would leave the download button disabled.
    if (request_ && searching_) {  // its hits were for the song before
      DropOnlineRequest(request_);
      request_ = 0;
      ShowWaiting(false);
    }
    TNotReady refilling(*this);
    FillDownloadForm();
  }
}

void TfrmDownLoad::FillDownloadForm() {
  const TLyricsInfo& info = *LyricsInfo;
  // A later download uses this copy rather than the song playing at that time. The texts are set
  // before the offline search, which reads them from the controls.
  song_ = info.CurrentSongLinks();
  txtMusicFileName().SetText(song_.MusicFile);
  txtLrcSinger().SetText(info.TagArtist);
  txtLrcMusic().SetText(info.TagTitle);
  btnLrcOffLineSearchClick(Item("btnLrcOffLineSearch"));
}

void TfrmDownLoad::ShowHits(const std::vector<TSearchInfo>& hits) {
  TDialogControl& list = vstLrcDownloadList();
  // Disabled first, so that the early return for an empty list leaves nothing to download.
  btnLrcDownload().SetEnabled(false);
  std::vector<std::vector<std::string>> rows;
  rows.reserve(hits.size());
  for (const TSearchInfo& hit : hits) rows.push_back({hit.Title, hit.Singer, hit.By, hit.Id});
  list.SetRows(std::move(rows));
  if (hits.empty()) return;
  list.SelectRow(0);
  // While a download is out the button stays disabled, even with fresh hits; ShowWaiting(false)
  // enables it later.
  btnLrcDownload().SetEnabled(request_ == 0);
}

void TfrmDownLoad::ShowWaiting(bool waiting) {
  TDialogControl& search = Item("btnLrcOnLineSearch");
  TDialogControl& download = btnLrcDownload();
  // A disabled control keeps no focus, and Esc must still reach the dialog.
  if (waiting && (search.Focused() || download.Focused())) vstLrcDownloadList().SetFocus();
  search.SetEnabled(!waiting);
  // The end of a wait is not enough to enable the button: with an empty list SelectedRow() is
  // below 0 and it stays disabled.
  download.SetEnabled(!waiting && vstLrcDownloadList().SelectedRow() >= 0);
}

void TfrmDownLoad::btnLrcConvertClick(TDialogControl&) {
  const std::string singer = txtLrcSinger().Text();
  txtLrcSinger().SetText(txtLrcMusic().Text());
  txtLrcMusic().SetText(singer);
}

void TfrmDownLoad::btnLrcOffLineSearchClick(TDialogControl&) {
  // Without a reader the search counts as one with no hits and empties the list.
  TLyricsReader* reader = LyricsInfo->LyricsReader;
  ShowHits(reader ? reader->Search(TrimEx(txtLrcMusic().Text(), TrimBoth),
                                   TrimEx(txtLrcSinger().Text(), TrimBoth))
                  : std::vector<TSearchInfo>());
}

void TfrmDownLoad::btnLrcOnLineSearchClick(TDialogControl&) {
  if (request_) return;
  try {
    LyricsInfo->OnlineTimedOut = false;
    THttpGet search = SearchRequest(*LyricsInfo, TrimSpaces(txtLrcMusic().Text()),
                                    TrimSpaces(txtLrcSinger().Text()));
    // The request works on its own copy of search and not on the dialog. The answer callback does
    // use the dialog, which is why the destructor drops the request.
    request_ = StartOnlineRequest<THttpReply>(
        Handle(), [search] { return search.Run(); },
        [this](THttpReply& reply) { SearchAnswered(reply); });
  } catch (...) {
    // An exception and a request that did not start both end with request_ at 0 and share the
    // report below.
    request_ = 0;
  }
  if (!request_) {
    ReportFailure(Handle(), "在线搜索失败，请检查网络连接后再试。");
    return;
  }
  searching_ = true;
  ShowWaiting(true);
}

void TfrmDownLoad::SearchAnswered(const THttpReply& reply) {
  request_ = 0;
  ShowWaiting(false);
  std::vector<TSearchInfo> hits;
  // A reply that can't be read returns before ShowHits, so the former rows stay. A readable reply
  // without hits empties the list and shows no message.
  if (!ReadSearchReply(*LyricsInfo, reply, hits)) {
    ReportFailure(Handle(), "在线搜索失败，请检查网络连接后再试。");
    return;
  }
  ShowHits(hits);
}

void TfrmDownLoad::vstLrcDownloadListClick(TDialogControl&) {
  btnLrcDownload().SetEnabled(request_ == 0 && vstLrcDownloadList().SelectedRow() >= 0);
}

void TfrmDownLoad::btnLrcDownloadClick(TDialogControl&) {
  TDialogControl& list = vstLrcDownloadList();
  const int row = list.SelectedRow();
  if (row < 0 || request_) return;
  try {
    // Copied now, because the list may hold other rows when the answer comes.
    const std::string title = list.RowText(row, 0), singer = list.RowText(row, 1);
    LyricsInfo->OnlineTimedOut = false;
    // Without a request to send, request_ stays 0 and the failure is reported below.
    if (std::optional<THttpGet> fetch = FetchRequest(*LyricsInfo, list.RowText(row, 3)))
      request_ = StartOnlineRequest<THttpReply>(
          Handle(), [fetch = *fetch] { return fetch.Run(); },
          [this, title, singer, song = song_](THttpReply& reply) {
            DownloadAnswered(title, singer, song, reply);
          });
  } catch (...) {
    request_ = 0;
  }
  if (!request_) {
    ReportFailure(Handle(), "歌词下载失败，请检查网络连接后再试。");
    return;
  }
  // The user's choice: an automatic lookup of the song asked for before it
  // leaves the song's lyrics alone from now on.
  LyricsInfo->LyricsChoices.Chosen(song_.MusicFile);
  // Marks the request as a download, which a new song must not drop.
  searching_ = false;
  ShowWaiting(true);
}

// The download goes to the song the dialog showed when it was asked for, also
// when another one plays by now.
void TfrmDownLoad::DownloadAnswered(const std::string& title, const std::string& singer,
                                    const TSongLinks& song, const THttpReply& reply) {
  request_ = 0;
  ShowWaiting(false);
  using TResult = TLyricsInfo::TDownloadResult;
  TResult result = TResult::NotFetched;
  try {
    // The captured song is passed, not song_, which a refill may have changed. An exception here
    // counts as a failed fetch.
    result = LyricsInfo->SaveDownloadedLyrics(song, title, singer,
                                              ReadFetchReply(*LyricsInfo, reply));
  } catch (...) {
    result = TResult::NotFetched;
  }
  switch (result) {
    case TResult::Saved:
      LyricsInfo->LyricsChoices.Chosen(song.MusicFile);
      Close();
      return;
    case TResult::NotSaved:
      ShowMessageBox(Handle(), "歌词文件保存失败。", kCaption, MB_OK | MB_ICONWARNING);
      return;
    case TResult::NotFetched:
      ReportFailure(Handle(), "歌词下载失败，请检查网络连接后再试。");
      return;
  }
}

void TfrmDownLoad::chkLrcAutoLinkClick(TDialogControl&) {
  if (!Ready) return;
  // Writes 0 for a set box and 1 for a cleared one, so another value such as 7 is lost with the
  // first click.
  LyricsInfo->AutoLinkToMusic = chkLrcAutoLink().Checked() ? 0 : 1;
}

void TfrmDownLoad::btnLrcCancelClick(TDialogControl&) { Close(); }

HWND CreateDownLoadDialog() {
  TfrmDownLoad* dialog = ShowNewDialog<TfrmDownLoad>();
  if (!dialog) return nullptr;
  frmDownLoad = dialog;
  return dialog->Handle();
}
