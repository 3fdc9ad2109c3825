#pragma once
// The download dialog: the song's file, singer and title, the hits of the
// offline catalogue (at once) or of the online service (on demand), and the
// download of the chosen hit. Single-instance and modeless (DownloadWnd);
// every new song while it is visible refills it (WM_LRC_CHANGED). A download
// is saved and linked for the song the dialog shows, also when it missed a
// refill while hidden and another song plays by now. The online search and the
// download never hold the player's loop: the request goes off
// (core/OnlineRequests.h) and its answer comes back to the dialog, whose
// search and download buttons wait for it disabled; a dialog closed meanwhile
// drops the answer.
#include <string>
#include <vector>

#include "core/OnlineRequests.h"
#include "core/Records.h"
#include "core/SongLinks.h"
#include "forms/DialogForm.h"

class TfrmDownLoad : public TDialogForm {
 public:
  // Creates the window and fills it; Handle() is null when Windows refused.
  TfrmDownLoad();
  ~TfrmDownLoad() override;

  // The controls the handlers work with (the window must exist).
  TDialogControl& txtMusicFileName() const { return Item("txtMusicFileName"); }
  TDialogControl& txtLrcSinger() const { return Item("txtLrcSinger"); }
  TDialogControl& txtLrcMusic() const { return Item("txtLrcMusic"); }
  TDialogControl& vstLrcDownloadList() const { return Item("vstLrcDownloadList"); }
  TDialogControl& chkLrcAutoLink() const { return Item("chkLrcAutoLink"); }
  TDialogControl& btnLrcDownload() const { return Item("btnLrcDownload"); }

  // The window procedure in place before ours, to which ours passes on.
  TWndMethod FOldWindowProc;

  void DownloadWindowProc(TMessage& message);
  void FillDownloadForm();
  void btnLrcConvertClick(TDialogControl& sender);
  void btnLrcOffLineSearchClick(TDialogControl& sender);
  void btnLrcOnLineSearchClick(TDialogControl& sender);
  void vstLrcDownloadListClick(TDialogControl& sender);
  void btnLrcDownloadClick(TDialogControl& sender);
  void chkLrcAutoLinkClick(TDialogControl& sender);
  void btnLrcCancelClick(TDialogControl& sender);

 private:
  void ShowHits(const std::vector<TSearchInfo>& hits);
  // The buttons while a request is out, and again once its answer came.
  void ShowWaiting(bool waiting);
  void SearchAnswered(const struct THttpReply& reply);
  void DownloadAnswered(const std::string& title, const std::string& singer,
                        const TSongLinks& song, const struct THttpReply& reply);

  TSongLinks song_;  // the song shown in txtMusicFileName, with its links
  TRequestId request_ = 0;  // the online search or download out, 0 when none
  bool searching_ = false;  // request_ is a search: a new song drops it
};

// The dialog the opener made last, null once it is gone.
extern TfrmDownLoad* frmDownLoad;
