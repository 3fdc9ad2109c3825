/*
 * Opens the upload dialog through its public opener, checks that its edits and buttons are
 * disabled and share one font, and that Esc ends it. The dialog is found through info_.UploadWnd,
 * which holds its handle while it is open.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "dialogs/DialogOpeners.h"
#include "dialogs/DialogTestSupport.h"

namespace {

using LyricsUpLoad = TDialogTest;

}  // namespace

TEST_F(LyricsUpLoad, OpensWithEveryEditAndButtonDisabled) {
  ASSERT_NE(CreateUpLoadDialog(), nullptr);
  Pump();
  TDialogForm& form = *FormOf(info_.UploadWnd);
  EXPECT_EQ(FrameOf(form.Handle()), (TDialogFrame{"参数设置", 640, 480}));
  int edits = 0, buttons = 0;
  for (const auto& item : form.Items()) {
    if (item->Kind() == TDlgKind::Edit) ++edits;
    if (item->Kind() == TDlgKind::Button) ++buttons;
    if (item->Kind() == TDlgKind::Edit || item->Kind() == TDlgKind::Button) {
      EXPECT_FALSE(item->Enabled()) << item->Name();
    }
    if (item->Kind() != TDlgKind::Banner)  // the form's own font throughout
      EXPECT_EQ(FontFaceOf(item->Handle()), "MS Sans Serif -11") << item->Name();
  }
  // The totals prove the loop really met the controls; with no items its checks would pass unseen.
  EXPECT_EQ(edits, 7);
  EXPECT_EQ(buttons, 8);
  EXPECT_EQ(form.Item("vstUpload").RowCount(), 0);
  EXPECT_EQ(form.Item("btnUploadCancel").Text(), "取消");
  EXPECT_NE(form.Item("webHead").Banner(), nullptr);
}

TEST_F(LyricsUpLoad, EscClosesItAndClearsItsHandleField) {
  ASSERT_NE(CreateUpLoadDialog(), nullptr);
  // Kept aside because closing clears the field.
  HWND hwnd = info_.UploadWnd;
  ASSERT_NE(hwnd, nullptr);
  SendMessageA(hwnd, WM_CHAR, 27, 1);
  Pump();
  EXPECT_EQ(info_.UploadWnd, nullptr);
  EXPECT_FALSE(IsWindow(hwnd));
}
