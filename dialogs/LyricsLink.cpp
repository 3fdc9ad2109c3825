// The association dialog: which lyrics files belong to the playing song. It
// lists the finder's candidates with a check mark for every linked file and
// changes "Link.db" at once as the user sets marks, links a file chosen on
// disk, makes a file the first link or unlinks everything; it also deletes,
// renames and edits the lyrics files themselves.
#include <memory>
#include <string>

#include "core/Folders.h"
#include "core/LyricsInfo.h"
#include "core/Text.h"
#include "dialogs/DialogCommon.h"
#include "dialogs/DialogOpeners.h"
#include "window/NotepadLauncher.h"
#include "dialogs/LinkRows.h"
#include "dialogs/LyricsFileActions.h"
#include "dialogs/LyricsRename.h"
#include "dialogs/SongLinkStore.h"
#include "forms/DialogService.h"
#include "forms/MessageBox.h"
#include "window/TrackChange.h"

namespace {

constexpr const char* kCaption = "歌词关联";

// name                  kind                      left top   w    h   text         tab flags
const TDlgItem kLayout[] = {
    {"webHead", TDlgKind::Banner, 16, 8, 609, 65, "", 12},
    {"lblLinkFileName", TDlgKind::Label, 16, 98, 80, 13, "文件名:"},
    {"txtLinkFileName", TDlgKind::Edit, 104, 94, 521, 18, "", 0, dfReadOnly},
    {"lblLinkMusicName", TDlgKind::Label, 16, 125, 80, 13, "歌曲名:"},
    {"txtLinkMusicName", TDlgKind::Edit, 104, 122, 209, 18, "", 1},
    {"lblLinkSinger", TDlgKind::Label, 328, 125, 80, 13, "歌手:"},
    {"txtLinkSinger", TDlgKind::Edit, 416, 122, 209, 18, "", 2},
    {"lstLinkList", TDlgKind::CheckListView, 16, 152, 473, 313, "", 3, dfNoHeader | dfFormFont},
    {"btnLinkSearch", TDlgKind::Button, 504, 152, 121, 25, "搜索", 4},
    {"btnLinkBrowse", TDlgKind::Button, 504, 193, 121, 25, "浏览", 5},
    {"btnLinkDeleteFile", TDlgKind::Button, 504, 234, 121, 25, "删除文件", 6},
    {"btnLinkReName", TDlgKind::Button, 504, 275, 121, 25, "重命名", 7},
    {"btnLinkEdit", TDlgKind::Button, 504, 316, 121, 25, "编辑", 8},
    {"btnLinkLink", TDlgKind::Button, 504, 357, 121, 25, "首关联", 9},
    {"btnLinkUnLink", TDlgKind::Button, 504, 398, 121, 25, "全不关联", 10},
    {"btnLinkCancel", TDlgKind::Button, 504, 439, 121, 25, "取消", 11},
};

// Turns the check that refused a new name into the text of the warning box. Ok breaks out of the
// switch to the empty string, because there is nothing to report. With no default label, a
// compiler that warns about unhandled values can point at a newly added one.
const char* RefusedNameText(TNameCheck check) {
  switch (check) {
    case TNameCheck::Empty:
      return "新文件名不能为空。";
    case TNameCheck::DotName:
      return "新文件名不能是 \".\" 或 \"..\"。";
    case TNameCheck::ReservedChar:
      return "文件名不能包含下列字符: \\ / : * ? \" < > |";
    case TNameCheck::DeviceName:
      return "新文件名是系统保留的设备名，不能使用。";
    case TNameCheck::TooLong:
      return "新文件名太长。";
    case TNameCheck::Ok:
      break;
  }
  return "";
}

class TfrmLink : public TDialogForm {
 public:
  TfrmLink();

  void btnLinkSearchClick(TDialogControl&) { Search(); }
  void btnLinkBrowseClick(TDialogControl&);
  void btnLinkDeleteFileClick(TDialogControl&);
  void btnLinkReNameClick(TDialogControl&);
  void btnLinkEditClick(TDialogControl&);
  void btnLinkLinkClick(TDialogControl&);
  void btnLinkUnLinkClick(TDialogControl&);
  void btnLinkCancelClick(TDialogControl&) { Close(); }
  void lstLinkListClick(TDialogControl&);
  void lstLinkListClickCheck(TDialogControl&);

 protected:
  // A new song or new lyrics: the message is passed on first, then the rows
  // are filled again.
  void Dispatch(TMessage& m) override {
    TDialogForm::Dispatch(m);
    // Alive() is asked after the base class has handled the message, so a form closed during that
    // handling is not filled.
    if (m.Msg == WM_LRC_CHANGED && Alive()) Fill();
  }

 private:
  void Fill();
  void Search();
  void ShowRows(int select);
  // Negative when no row is selected; the handlers test for that before they use it as an index.
  int Selected() const { return Item("lstLinkList").SelectedRow(); }
  void Report(const std::string& text) {
    ShowMessageBox(Handle(), text, kCaption, MB_OK | MB_ICONWARNING);
  }

  static const TDlgBinding<TfrmLink> kBindings[];
  TLinkRows rows_;
  std::string musicFile_;                  // the song the rows were found for
  std::unique_ptr<TSongLinkStore> store_;  // its links
};

const TDlgBinding<TfrmLink> TfrmLink::kBindings[] = {
    {"btnLinkSearch", TDlgEvent::Click, &TfrmLink::btnLinkSearchClick},
    {"btnLinkBrowse", TDlgEvent::Click, &TfrmLink::btnLinkBrowseClick},
    {"btnLinkDeleteFile", TDlgEvent::Click, &TfrmLink::btnLinkDeleteFileClick},
    {"btnLinkReName", TDlgEvent::Click, &TfrmLink::btnLinkReNameClick},
    {"btnLinkEdit", TDlgEvent::Click, &TfrmLink::btnLinkEditClick},
    {"btnLinkLink", TDlgEvent::Click, &TfrmLink::btnLinkLinkClick},
    {"btnLinkUnLink", TDlgEvent::Click, &TfrmLink::btnLinkUnLinkClick},
    {"btnLinkCancel", TDlgEvent::Click, &TfrmLink::btnLinkCancelClick},
    {"lstLinkList", TDlgEvent::Select, &TfrmLink::lstLinkListClick},
    {"lstLinkList", TDlgEvent::Check, &TfrmLink::lstLinkListClickCheck},
};

TfrmLink::TfrmLink() {
  // On failure the form has no controls to bind or fill, so Ready stays unset.
  if (!CreateDialogForm(PluginDialogArgs(kCaption, 640, 480, &TSetInfo::LinkWnd, true), kLayout))
    return;
  Bind(this, kBindings);
  ShowBanner(*this);
  // The column has to exist before Fill() adds rows. Its title is empty because the layout gives
  // the list no header.
  Item("lstLinkList").AddColumn("", 450);
  Fill();
  Ready = true;
}

void TfrmLink::Fill() {
  const TLyricsInfo& info = *LyricsInfo;
  Item("txtLinkMusicName").SetText(info.TagTitle);
  Item("txtLinkSinger").SetText(info.TagArtist);
  Search();
}

// The candidates of the current song, always by the tags of the state object.
// The song searched for is the one the dialog shows and whose links it changes
// from now on, also after another song began meanwhile.
void TfrmLink::Search() {
  TLyricsInfo& info = *LyricsInfo;
  std::vector<TLinkList> list = info.FindLyricsFiles(info.TagTitle, info.TagArtist);
  rows_.Fill(std::move(list), info.LinkSection);
  musicFile_ = info.MusicFile;
  store_ = std::make_unique<TSongLinkStore>(info, musicFile_);
  Item("txtLinkFileName").SetText(musicFile_);
  ShowRows(-1);
}

// Rebuilds the list view from rows_. A select of -1, or one past the last row, leaves no row
// selected.
void TfrmLink::ShowRows(int select) {
  TDialogControl& list = Item("lstLinkList");
  list.ClearRows();
  for (const TLinkRow& row : rows_.Rows()) {
    const int at = list.AddRow({row.Record.FileName});
    list.SetRowChecked(at, row.Checked);
  }
  if (select >= 0 && select < list.RowCount()) list.SelectRow(select);
}

void TfrmLink::lstLinkListClick(TDialogControl&) {
  const int row = Selected();
  // The button is off for row 0, which is already at the top, and on for the others. With no
  // selection it keeps its last state.
  if (row >= 0) Item("btnLinkLink").SetEnabled(row != 0);
}

void TfrmLink::lstLinkListClickCheck(TDialogControl& sender) {
  const int row = sender.EventItem;
  if (row < 0 || static_cast<size_t>(row) >= rows_.Size()) return;
  const bool checked = sender.RowChecked(row);
  // The list view already shows the new mark here. ChangeCheck() works on the store and returns
  // the mark the row has to show; if that differs, the box is set back. Nothing is reordered, so
  // the list is not rebuilt.
  const bool shown = rows_.ChangeCheck(static_cast<size_t>(row), checked, *store_);
  if (shown != checked) sender.SetRowChecked(row, shown);
}

void TfrmLink::btnLinkBrowseClick(TDialogControl&) {
  // The lyrics file named after the song shown, beside it.
  const std::string name = ExtractFileName(musicFile_);
  std::string file = ExtractFilePath(musicFile_) +
                     name.substr(0, name.size() - ExtractFileExt(name).size()) + ".lrc";
  const HWND self = Handle();
  if (!DialogService().PickOpenFile(self, "歌词文件(*.lrc)|*.lrc", file)) return;
  if (!IsWindow(self)) return;  // closed from outside meanwhile
  if (file.empty() || !FileExists(file) || LowerAscii(ExtractFileExt(file)) != ".lrc") return;
  if (rows_.LinkChosenFile(file, *store_)) ShowRows(0);
}

void TfrmLink::btnLinkDeleteFileClick(TDialogControl&) {
  const int row = Selected();
  if (row < 0) return;
  // A copy, because the message box runs a message loop in which WM_LRC_CHANGED can refill rows_
  // and leave a reference dangling.
  const std::string path = rows_.Rows()[static_cast<size_t>(row)].Record.FileName;
  const HWND self = Handle();
  // The path is the text and the question is the caption. "No" is the default button, so a hasty
  // Enter deletes nothing.
  const int answer = ShowMessageBox(self, path, "是否删除此歌词文件?",
                                    MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
  if (answer != IDYES || !IsWindow(self)) return;
  // The file goes first; row and key are removed only once it is deleted, so a failure leaves both
  // as they were.
  switch (DeleteLyricsFile(path)) {
    case TDeleteResult::Deleted:
      rows_.RemoveDeleted(static_cast<size_t>(row), *store_);
      ShowRows(-1);
      return;
    case TDeleteResult::NotLyricsFile:
      Report("只能删除存在的 .lrc 歌词文件:\r\n" + path);
      return;
    case TDeleteResult::Failed:
      Report("无法删除此歌词文件:\r\n" + path);
      return;
  }
}

void TfrmLink::btnLinkReNameClick(TDialogControl&) {
  const int row = Selected();
  if (row < 0) return;
  TLyricsInfo& info = *LyricsInfo;
  const std::string path = rows_.Rows()[static_cast<size_t>(row)].Record.FileName;
  const std::string name = NameWithoutExtension(path);
  // The rename dialog takes its start text from this field and OK writes the typed name back.
  // After a cancel it still equals name, which is treated below like an OK without a change:
  // nothing is renamed.
  info.EditFileName = name;
  const HWND self = Handle();
  ShowRenameDialog(self);
  // The dialog may have been closed from outside while the rename ran.
  if (!IsWindow(self) || !Alive() || info.EditFileName == name) return;
  const TRenameOutcome outcome = RenameLyricsFile(path, info.EditFileName);
  switch (outcome.Result) {
    case TRenameResult::Renamed:
      rows_.FollowRename(static_cast<size_t>(row), outcome.NewPath, *store_);
      // If the renamed file holds the current lyrics, the state object must follow, or it would
      // name a file that no longer exists. The comparison ignores ASCII case, as Windows paths do.
      if (LowerAscii(info.LyricsFile) == LowerAscii(path)) info.LyricsFile = outcome.NewPath;
      ShowRows(row);
      return;
    case TRenameResult::Refused:
      Report(RefusedNameText(outcome.Check));
      return;
    case TRenameResult::Exists:
      // Rebuilds the path that was already taken: for "l\a.lrc" and the typed name "B" it is
      // "l\B.lrc".
      Report("已有同名的文件，没有更名:\r\n" + ExtractFilePath(path) + info.EditFileName +
             ExtractFileExt(path));
      return;
    case TRenameResult::NotLyricsFile:
      Report("只能更名存在的 .lrc 歌词文件:\r\n" + path);
      return;
    case TRenameResult::Failed:
      Report("无法更改此歌词文件的名字:\r\n" + path);
      return;
  }
}

void TfrmLink::btnLinkEditClick(TDialogControl&) {
  const int row = Selected();
  if (row < 0) return;
  const std::string& path = rows_.Rows()[static_cast<size_t>(row)].Record.FileName;
  OpenInNotepad(path);  // only an existing regular file with an absolute path
}

void TfrmLink::btnLinkLinkClick(TDialogControl&) {
  const int row = Selected();
  // Covers both no selection (negative) and row 0, which cannot move further up.
  if (row <= 0) return;
  rows_.MakeFirst(static_cast<size_t>(row), *store_);
  ShowRows(0);
}

void TfrmLink::btnLinkUnLinkClick(TDialogControl&) {
  // Search() runs the finder again afterwards because the order of the rows depends on the links,
  // not just their marks.
  store_->UnlinkAll(rows_.Section());
  Search();
}

}  // namespace

HWND CreateLinkDialog() {
  // Has to come first, since the form's constructor dereferences LyricsInfo. The result is null
  // here and also when no dialog could be shown.
  if (!LyricsInfo) return nullptr;
  TfrmLink* dialog = ShowNewDialog<TfrmLink>();
  return dialog ? dialog->Handle() : nullptr;
}
