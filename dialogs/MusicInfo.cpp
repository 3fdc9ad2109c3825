// The file-information dialog: the playing song's tags beside the header tags
// of its lyrics file, copy buttons between the two, and the save that writes
// the lyrics side into the file's header lines: always into the file the
// dialog shows and read its fields from, which is no longer the current
// lyrics file when the dialog missed a refill while it was hidden.
#include <optional>
#include <string>

#include "core/FileIo.h"
#include "core/Folders.h"
#include "core/LrcHeaderRewrite.h"
#include "core/LyricsInfo.h"
#include "dialogs/DialogCommon.h"
#include "dialogs/DialogOpeners.h"
#include "dialogs/FileInfoFields.h"
#include "forms/MessageBox.h"
#include "window/TrackChange.h"

namespace {

// Title of the dialog and of its message boxes.
constexpr const char* kCaption = "文件信息";

// name                     kind                left top   w    h   text       tab flags parent
const TDlgItem kLayout[] = {
    {"webHead", TDlgKind::Banner, 16, 8, 609, 65, "", 6},
    {"lblMusicPath", TDlgKind::Label, 16, 93, 130, 13, "歌曲文件路径:"},
    {"txtMusicPath", TDlgKind::Edit, 152, 90, 473, 18, "", 0, dfReadOnly},
    {"lblLyricsPath", TDlgKind::Label, 16, 117, 130, 13, "歌词文件路径:"},
    {"txtLyricsPath", TDlgKind::Edit, 152, 114, 473, 18, "", 1, dfReadOnly},
    {"gbTag", TDlgKind::GroupBox, 16, 144, 313, 177, "歌曲Tag信息", 2},
    {"lblMusicName", TDlgKind::Label, 16, 29, 60, 13, "歌名:", -1, 0, "gbTag"},
    {"txtMusicName", TDlgKind::Edit, 88, 26, 169, 18, "", 0, dfReadOnly, "gbTag"},
    {"btnMusicName", TDlgKind::Button, 272, 20, 25, 25, "-->", 1, 0, "gbTag"},
    {"lblSinger", TDlgKind::Label, 16, 57, 60, 13, "歌手:", -1, 0, "gbTag"},
    {"txtSinger", TDlgKind::Edit, 88, 54, 169, 18, "", 2, dfReadOnly, "gbTag"},
    {"btnSinger", TDlgKind::Button, 272, 48, 25, 25, "-->", 3, 0, "gbTag"},
    {"lblAlbum", TDlgKind::Label, 16, 85, 60, 13, "专辑:", -1, 0, "gbTag"},
    {"txtAlbum", TDlgKind::Edit, 88, 82, 169, 18, "", 4, dfReadOnly, "gbTag"},
    {"btnAlbum", TDlgKind::Button, 272, 76, 25, 25, "-->", 5, 0, "gbTag"},
    {"lblYear", TDlgKind::Label, 16, 113, 60, 13, "年份:", -1, 0, "gbTag"},
    {"txtYear", TDlgKind::Edit, 88, 110, 169, 18, "", 6, dfReadOnly, "gbTag"},
    {"btnYear", TDlgKind::Button, 272, 104, 25, 25, "-->", 7, 0, "gbTag"},
    {"btnCopyInfo", TDlgKind::Button, 24, 140, 217, 25, "复制到歌词信息", 8, 0, "gbTag"},
    {"gbLyrics", TDlgKind::GroupBox, 344, 144, 281, 177, "歌词信息", 3},
    {"lblLyricsMusicName", TDlgKind::Label, 16, 29, 72, 13, "歌名:", -1, 0, "gbLyrics"},
    {"txtLyricsMusicName", TDlgKind::Edit, 96, 26, 161, 18, "", 0, 0, "gbLyrics"},
    {"lblLyricsSinger", TDlgKind::Label, 16, 57, 72, 13, "歌手:", -1, 0, "gbLyrics"},
    {"txtLyricsSinger", TDlgKind::Edit, 96, 54, 161, 18, "", 1, 0, "gbLyrics"},
    {"lblLyricsAlbum", TDlgKind::Label, 16, 85, 72, 13, "专辑:", -1, 0, "gbLyrics"},
    {"txtLyricsAlbum", TDlgKind::Edit, 96, 82, 161, 18, "", 2, 0, "gbLyrics"},
    {"lblLyricsYear", TDlgKind::Label, 16, 113, 72, 13, "年份:", -1, 0, "gbLyrics"},
    {"txtLyricsYear", TDlgKind::Edit, 96, 110, 161, 18, "", 3, 0, "gbLyrics"},
    {"lblLyricsEditor", TDlgKind::Label, 16, 141, 72, 13, "歌词编辑:", -1, 0, "gbLyrics"},
    {"txtLyricsEditor", TDlgKind::Edit, 96, 138, 161, 18, "", 4, 0, "gbLyrics"},
    {"btnOK", TDlgKind::Button, 160, 336, 113, 25, "保存", 4},
    {"btnCancel", TDlgKind::Button, 344, 336, 113, 25, "取消", 5},
};

// The edits of one side, in the order title, artist, album, year, editor.
constexpr const char* kSongEdits[] = {"txtMusicName", "txtSinger", "txtAlbum", "txtYear"};
// Entry i belongs to tag i + 1, so btnMusicName is tag 1 and btnYear tag 4. Tag 0 is left for the
// button that copies all four.
constexpr const char* kCopyButtons[] = {"btnMusicName", "btnSinger", "btnAlbum", "btnYear"};
// The fifth edit has no partner on the song side, so each loop runs over the size of its own
// array.
constexpr const char* kLyricsEdits[] = {"txtLyricsMusicName", "txtLyricsSinger", "txtLyricsAlbum",
                                        "txtLyricsYear", "txtLyricsEditor"};
// Matched to the edit arrays by index: kFields[2] is Album and ties txtAlbum to txtLyricsAlbum.
// Reordering one array alone would put values into the wrong tag.
constexpr std::string TLrcTags::*kFields[] = {&TLrcTags::Title, &TLrcTags::Artist,
                                             &TLrcTags::Album, &TLrcTags::Year, &TLrcTags::By};

class TfrmFileInfo : public TDialogForm {
 public:
  TfrmFileInfo();

  // Reads the lyrics edits first, so that typed values outside the copied field survive. With tag
  // 4 only the year changes; title, artist, album and editor go back as they were.
  void btnCopyMusicInfoClick(int tag) {
    TLrcTags lyrics = LyricsSide();
    CopySongTags(SongSide(), tag, lyrics);
    ShowLyricsSide(lyrics);
  }
  void btnOKClick(TDialogControl&);
  void btnCancelClick(TDialogControl&) { Close(); }

 protected:
  // A new song or new lyrics: the message is passed on first, then both
  // sides are filled again.
  void Dispatch(TMessage& m) override {
    TDialogForm::Dispatch(m);
    // Alive() is asked after the base class has handled the message, as that may have ended the
    // form. Fill writes both sides afresh, so values typed but not saved are replaced.
    if (m.Msg == WM_LRC_CHANGED && Alive()) Fill();
  }

 private:
  void Fill();
  // Takes what the edits show, not the state object, so a copy matches what the user sees. By
  // stays empty, since there is no song edit for it.
  TLrcTags SongSide() const {
    TLrcTags tags;
    for (size_t i = 0; i < std::size(kSongEdits); ++i) tags.*kFields[i] = Item(kSongEdits[i]).Text();
    return tags;
  }
  TLrcTags LyricsSide() const {
    TLrcTags tags;
    for (size_t i = 0; i < std::size(kLyricsEdits); ++i)
      tags.*kFields[i] = Item(kLyricsEdits[i]).Text();
    return tags;
  }
  void ShowLyricsSide(const TLrcTags& tags) {
    for (size_t i = 0; i < std::size(kLyricsEdits); ++i)
      Item(kLyricsEdits[i]).SetText(tags.*kFields[i]);
  }

  static const TDlgBinding<TfrmFileInfo> kBindings[];
  std::string lyricsFile_;  // the file shown in txtLyricsPath; "" when none
};

const TDlgBinding<TfrmFileInfo> TfrmFileInfo::kBindings[] = {
    {"btnOK", TDlgEvent::Click, &TfrmFileInfo::btnOKClick},
    {"btnCancel", TDlgEvent::Click, &TfrmFileInfo::btnCancelClick},
};

// A failed creation returns before any control is touched and before Ready is set. The handlers
// are in place and the fields filled by the time Ready becomes true.
TfrmFileInfo::TfrmFileInfo() {
  if (!CreateDialogForm(PluginDialogArgs(kCaption, 640, 377, &TSetInfo::FileInfoWnd, false),
                        kLayout))
    return;
  Bind(this, kBindings);
  // The copy buttons share one handler and tell themselves apart by their tag.
  Item("btnCopyInfo").OnClick = [this](TDialogControl&) { btnCopyMusicInfoClick(0); };
  // tag is captured by value because the handlers outlive the loop; a reference would dangle once
  // the constructor returns.
  for (int tag = 1; tag <= 4; ++tag)
    Item(kCopyButtons[tag - 1]).OnClick = [this, tag](TDialogControl&) {
      btnCopyMusicInfoClick(tag);
    };
  ShowBanner(*this);
  Fill();
  Ready = true;
}

void TfrmFileInfo::Fill() {
  TLyricsInfo& info = *LyricsInfo;
  TFileInfoSource source;
  source.MusicExists = FileExists(info.MusicFile);
  source.MusicFile = info.MusicFile;
  source.SongTags = {info.TagTitle, info.TagArtist, info.TagAlbum, info.TagYear, ""};
  source.LyricsExists = FileExists(info.LyricsFile);
  source.LyricsFile = info.LyricsFile;
  if (source.LyricsExists) {
    info.ReadLyricsTags();
    source.LyricsTags = {info.LrcTitle, info.LrcArtist, info.LrcAlbum, info.LrcYear, info.LrcBy};
  }
  const TFileInfoFields fields = FillFileInfo(source);
  Item("txtMusicPath").SetText(fields.MusicPath);
  for (size_t i = 0; i < std::size(kSongEdits); ++i) {
    Item(kSongEdits[i]).SetText(fields.Song.*kFields[i]);
    Item(kCopyButtons[i]).SetEnabled(fields.CopyEnabled[i]);
  }
  lyricsFile_ = source.LyricsExists ? source.LyricsFile : std::string();
  Item("txtLyricsPath").SetText(fields.LyricsPath);
  ShowLyricsSide(fields.Lyrics);
  Item("btnOK").SetEnabled(fields.SaveEnabled);
}

void TfrmFileInfo::btnOKClick(TDialogControl&) {
  const std::string path = lyricsFile_;
  const HWND self = Handle();
  if (!FileExists(path)) {
    ShowMessageBox(self, "歌词文件已经被删除或移动，无法保存信息", kCaption, MB_OK | MB_ICONWARNING);
    if (IsWindow(self)) Close();
    return;
  }
  std::optional<std::string> bytes = ReadWholeFile(path, kMaxLyricsFileSize);
  std::optional<std::string> rewritten;
  if (bytes) rewritten = RewriteLrcHeaders(*bytes, LyricsSide());
  if (bytes && !rewritten) {
    // UTF-16 without its mark, or no text at all: rewriting it line by line
    // would damage it, so it stays byte for byte as it is.
    ShowMessageBox(self, "歌词文件不是可以改写的文本文件，没有保存信息:\r\n" + path, kCaption,
                   MB_OK | MB_ICONWARNING);
    return;
  }
  if (!rewritten || !ReplaceFileContent(path, *rewritten)) {
    // The file keeps its old content; the typed values stay for another try.
    ShowMessageBox(self, "无法保存歌词文件的信息:\r\n" + path, kCaption, MB_OK | MB_ICONWARNING);
    return;
  }
  Close();
}

}  // namespace

// Gives null without a state object, which Fill dereferences unchecked, and also when the dialog
// could not be made.
HWND CreateFileInfoDialog() {
  if (!LyricsInfo) return nullptr;
  TfrmFileInfo* dialog = ShowNewDialog<TfrmFileInfo>();
  return dialog ? dialog->Handle() : nullptr;
}
