#pragma once
// A modeless dialog made from a layout table: real Win32 controls in the flat
// look, the form's key preview (Tab moves on and wraps, Esc closes), the icon
// of the plug-in, a handle field kept while the window exists, and Ready.
//
// How a dialog file uses it (dialogs/LyricsDownLoad.cpp is a whole example):
//
//   // LyricsFoo.h
//   class TfrmFoo : public TDialogForm {
//    public:
//     TfrmFoo();
//     void btnCancelClick(TDialogControl& sender) { Close(); }
//     void chkTopClick(TDialogControl& sender);  // tests Ready first
//   };
//
//   // LyricsFoo.cpp: the layout, row for row, then the event bindings.
//   const TDlgItem kLayout[] = {
//     // name         kind                left top  w    h    text          tab flags parent
//     {"lblSinger",  TDlgKind::Label,     16, 117,  73,  13, "歌手:"},
//     {"txtSinger",  TDlgKind::Edit,      96, 114, 201,  18, "",            1},
//     {"gbOptions",  TDlgKind::GroupBox, 176,   8, 449, 377, "选项",        2},
//     {"chkTop",     TDlgKind::CheckBox,  16,  24, 200,  17, "总在最前面",  0, 0, "gbOptions"},
//     {"btnCancel",  TDlgKind::Button,   432, 440, 105,  25, "取消",        12},
//   };
//   const TDlgBinding<TfrmFoo> kBindings[] = {
//     {"btnCancel", TDlgEvent::Click, &TfrmFoo::btnCancelClick},
//     {"chkTop", TDlgEvent::Click, &TfrmFoo::chkTopClick},
//   };
//   TfrmFoo::TfrmFoo() {
//     // dialogs/DialogCommon.h: owner = the player's window, handle field in the state
//     if (!CreateDialogForm(PluginDialogArgs("标题", 640, 480, &TSetInfo::LinkWnd, true),
//                           kLayout))
//       return;                 // Handle() stays null: the opener deletes the object
//     Bind(this, kBindings);
//     ShowBanner(*this);        // dialogs with a "webHead" Banner row
//     ...fill the controls (their events fire; handlers test Ready)...
//     Ready = true;
//   }
//
// An own window message: keep `WindowProc` in FOldWindowProc and install a
// lambda in front of it, which passes every message on first. The opener makes
// the dialog with new and calls Show(); it frees itself when its window goes.
// Item("name") finds a row's control; TDialogControl has the calls for each
// kind (text, checks, list rows, tree nodes, combo items). Message boxes and
// common dialogs go through forms/DialogService.h (tests install
// TScriptedDialogService).
//
// Rows are created per parent in tab order (rows without a tab order after),
// so the window order is the tab order. The dialog frees itself whatever the
// path (Close, Esc, the close box, DestroyWindow from outside); the handle
// field is cleared then too.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/DialogControl.h"
#include "forms/Form.h"
#include "forms/GdiObject.h"

struct TDialogArgs {
  const char* ClassName = "OrumaDialog";
  std::string Caption;
  int ClientWidth = 640, ClientHeight = 480;
  HWND Owner = nullptr;          // not owned: the player's window
  HWND* HandleField = nullptr;   // not owned: holds the window while it exists
  bool CloseBoxOnly = false;     // otherwise minimise and maximise boxes too
  const char* FontName = "宋体";  // of every row but those marked dfFormFont
  int FontHeight = -12;          // pixels
};

template <typename TDialog>
struct TDlgBinding {
  const char* Name;
  TDlgEvent Event;
  void (TDialog::*Handler)(TDialogControl& sender);
};

class TDialogForm : public TForm {
 public:
  ~TDialogForm() override;

  // False from creation until the dialog has filled its controls, and while a
  // refill runs; handlers that must not react to code test it.
  bool Ready = false;
  // The form sees every key before the focused control (FormKeyPress).
  bool KeyPreview = true;

  // The control of a layout row; throws std::out_of_range for an unknown name.
  TDialogControl& Item(std::string_view name) const;
  TDialogControl* FindItem(std::string_view name) const;
  const std::vector<std::unique_ptr<TDialogControl>>& Items() const { return items_; }

  // Tab (also Shift+Tab) moves the focus to the next tab stop, wrapping; Esc
  // closes the form as its close box does. Other keys pass on unchanged.
  virtual void FormKeyPress(char& key);
  // Extra key-press handling of the form, after FormKeyPress.
  std::function<void(char& key)> OnKeyPress;

  // Moves the focus as WM_NEXTDLGCTL with wParam 0 and lParam 0 does.
  void FocusNextControl();

  // Lowers Ready for its lifetime and raises it again, also on an exception.
  class TNotReady {
   public:
    explicit TNotReady(TDialogForm& form) : form_(form) { form_.Ready = false; }
    ~TNotReady() { form_.Ready = true; }
    TNotReady(const TNotReady&) = delete;
    TNotReady& operator=(const TNotReady&) = delete;

   private:
    TDialogForm& form_;
  };

  // Used by the controls: key preview, and whether events may still run.
  bool PreviewKeyDown(WORD& key);
  bool PreviewKeyPress(char& key);
  bool Alive() const { return Handle() != nullptr && !destroying_; }

 protected:
  TDialogForm() = default;
  // The window with its controls and icon, the handle field set; false when
  // Windows refused the window.
  bool CreateDialogForm(const TDialogArgs& args, const TDlgItem* items, size_t count);
  template <size_t N>
  bool CreateDialogForm(const TDialogArgs& args, const TDlgItem (&items)[N]) {
    return CreateDialogForm(args, items, N);
  }
  template <typename TDialog>
  void Bind(TDialog* self, const TDlgBinding<TDialog>* bindings, size_t count) {
    for (size_t i = 0; i < count; ++i) {
      auto handler = bindings[i].Handler;
      Item(bindings[i].Name).Handler(bindings[i].Event) = [self, handler](TDialogControl& c) {
        (self->*handler)(c);
      };
    }
  }
  template <typename TDialog, size_t N>
  void Bind(TDialog* self, const TDlgBinding<TDialog> (&bindings)[N]) {
    Bind(self, bindings, N);
  }
  void Dispatch(TMessage& m) override;
  bool EraseHook(HDC dc) override;

 private:
  void CreateRows(const TDlgItem* items, size_t count, const char* parent, HWND parentWindow);
  void ClearHandleField();
  void RestoreFocus();

  std::vector<std::unique_ptr<TDialogControl>> items_;
  TFontHandle font_;
  TFontHandle formFont_;  // made for the first dfFormFont row
  HICON icon_ = nullptr;           // owned
  HWND* handleField_ = nullptr;    // not owned
  HWND lastFocus_ = nullptr;       // not owned
  bool destroying_ = false;
  bool creating_ = false;  // inside CreateForm: a refused window does not free the object
};

// Routes WM_COMMAND, WM_NOTIFY, WM_DRAWITEM and WM_CTLCOLOR* of a window that
// holds dialog controls to those controls; true when one of them took it.
bool RouteDialogControlMessage(TMessage& m);
