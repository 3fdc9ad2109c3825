#include "dialogs/LyricsRename.h"

#include "core/LyricsInfo.h"
#include "core/ModalLoop.h"
#include "dialogs/RenameRules.h"
#include "forms/DialogForm.h"

namespace {

constexpr int kOuterWidth = 407, kOuterHeight = 120;

// name           kind               left top  w    h   text    tab
const TDlgItem kLayout[] = {
    {"txtFilename", TDlgKind::Edit, 24, 24, 345, 19, "", 0},
    {"btnOK", TDlgKind::Button, 72, 56, 105, 25, "确定", 1, dfDefault},
    {"btnCancel", TDlgKind::Button, 224, 56, 105, 25, "取消", 2},
};

class TfrmRename : public TDialogForm {
 public:
  explicit TfrmRename(HWND owner);

  void txtFilenameChange(TDialogControl& sender) {
    // A pasted name loses what a file name cannot hold.
    const std::string text = sender.Text();
    const std::string clean = WithoutReservedChars(text);
    if (clean == text) return;
    sender.SetText(clean);
    SendMessageA(sender.Handle(), EM_SETSEL, clean.size(), clean.size());
  }
  void btnOKClick(TDialogControl&) {
    LyricsInfo->EditFileName = Item("txtFilename").Text();
    Close();
  }
  void btnCancelClick(TDialogControl&) { Close(); }

 private:
  void FitOuterSize() {
    RECT outer{};
    GetWindowRect(Handle(), &outer);
    const int left = outer.left - (kOuterWidth - (outer.right - outer.left)) / 2;
    const int top = outer.top - (kOuterHeight - (outer.bottom - outer.top)) / 2;
    SetWindowPos(Handle(), nullptr, left, top, kOuterWidth, kOuterHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }

  static const TDlgBinding<TfrmRename> kBindings[];
  TNameKeyFilter filter_;
};

const TDlgBinding<TfrmRename> TfrmRename::kBindings[] = {
    {"txtFilename", TDlgEvent::Change, &TfrmRename::txtFilenameChange},
    {"btnOK", TDlgEvent::Click, &TfrmRename::btnOKClick},
    {"btnCancel", TDlgEvent::Click, &TfrmRename::btnCancelClick},
};

TfrmRename::TfrmRename(HWND owner) {
  TDialogArgs args;
  args.ClassName = "OrumaRenameDialog";
  args.Caption = "更改后的新文件名";
  args.Owner = owner;
  args.ClientWidth = 391;  // set to the outer size below
  args.ClientHeight = 81;
  if (!CreateDialogForm(args, kLayout)) return;
  KeyPreview = false;  // Tab and Esc are the edit's own keys here
  FitOuterSize();
  Bind(this, kBindings);
  TDialogControl& name = Item("txtFilename");
  name.SetText(LyricsInfo->EditFileName);
  name.OnKeyPress = [this](TDialogControl&, char& key) {
    if (!filter_.Accepts(static_cast<unsigned char>(key))) key = 0;
  };
  Ready = true;
}

}  // namespace

void ShowRenameDialog(HWND owner) {
  if (!LyricsInfo) return;
  auto* dialog = new TfrmRename(owner);
  const HWND hwnd = dialog->Handle();
  if (!hwnd) {  // Windows refused the window: the form is still ours to free
    delete dialog;
    return;
  }
  // Closing only ends the loop: a form released inside another dialog's
  // handler would be freed, and its window destroyed, only after that returns.
  bool closed = false;
  dialog->OnClose = [&closed](TCloseAction& action) {
    closed = true;
    action = TCloseAction::Hide;
  };
  const bool ownerEnabled = owner && IsWindowEnabled(owner);
  if (ownerEnabled) EnableWindow(owner, FALSE);
  dialog->Show();
  dialog->Item("txtFilename").SetFocus();
  TModalLoop loop;  // a host's message handled in here can shut us down
  MSG msg;
  while (!closed && IsWindow(hwnd)) {
    const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0) {
      PostQuitMessage(static_cast<int>(msg.wParam));  // for the loop that owns it
      break;
    }
    if (got < 0) break;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  // The owner comes back first, so that it, not another program, is activated.
  if (ownerEnabled && IsWindow(owner)) EnableWindow(owner, TRUE);
  if (IsWindow(hwnd)) DestroyWindow(hwnd);  // the form goes with its window
  if (ownerEnabled && IsWindow(owner)) SetActiveWindow(owner);
}
