// Stand-ins for the dialogs not built yet: an empty window with the dialog's
// caption and client size, closed by Esc and its close box, that clears its
// handle field when it is destroyed.
#include "core/LyricsInfo.h"
#include "dialogs/DialogOpeners.h"
#include "forms/Form.h"

namespace {

class TPlaceholderDialog : public TForm {
 public:
  TPlaceholderDialog(HWND TSetInfo::*field, const char* caption, int width, int height)
      : field_(field) {
    TFormArgs args;
    args.ClassName = "OrumaDialog";
    args.Caption = caption;
    args.ClientWidth = width;
    args.ClientHeight = height;
    args.Owner = LyricsInfo ? LyricsInfo->PlayerWnd : nullptr;
    OnKeyDown = [this](WORD& key, TShiftState) {
      if (key == VK_ESCAPE) {
        key = 0;
        Close();
      }
    };
    OnClose = [](TCloseAction& action) { action = TCloseAction::Free; };
    if (CreateForm(args) && LyricsInfo) LyricsInfo->*field_ = Handle();
  }
  ~TPlaceholderDialog() override {
    ClearField();  // the window goes unbound: its WM_DESTROY does not reach Dispatch
    DestroyHandle();
  }

 protected:
  void Dispatch(TMessage& m) override {
    if (m.Msg == WM_DESTROY) ClearField();
    TForm::Dispatch(m);
  }

 private:
  void ClearField() {
    if (LyricsInfo && Handle() && LyricsInfo->*field_ == Handle()) LyricsInfo->*field_ = nullptr;
  }
  HWND TSetInfo::*field_;
};

HWND ShowPlaceholder(HWND TSetInfo::*field, const char* caption, int width, int height) {
  auto* dialog = new TPlaceholderDialog(field, caption, width, height);
  if (!dialog->Handle()) {
    delete dialog;
    return nullptr;
  }
  dialog->Show();
  return dialog->Handle();
}

}  // namespace

HWND CreateUpLoadDialog() {
  return ShowPlaceholder(&TSetInfo::UploadWnd, "参数设置", 640, 480);
}
HWND CreateLinkDialog() { return ShowPlaceholder(&TSetInfo::LinkWnd, "歌词关联", 640, 480); }
HWND CreateFileInfoDialog() {
  return ShowPlaceholder(&TSetInfo::FileInfoWnd, "文件信息", 640, 377);
}
