/*
 * Runs the rename dialog in its own modal loop and checks what it leaves in EditFileName, the
 * field through which the name goes in and out. ShowRenameDialog() returns only after the dialog
 * has closed, so Run() sets up its script first, and a script has to end with a click on OK or
 * Cancel or the call would not return. The fixture points the global LyricsInfo at its own object
 * and puts the earlier one back afterwards.
 */
#include "dialogs/LyricsRename.h"

#include <gtest/gtest.h>

#include <string>

#include "core/LyricsInfo.h"
#include "dialogs/DialogTestSupport.h"

namespace {

// Characters as the message loop delivers them to the focused edit; a
// double-byte character comes as two messages.
void Type(HWND edit, const std::string& text) {
  // The cast keeps a byte above 0x7F from being sign-extended into a wrong character code. The
  // messages are only queued here; Pump() delivers them before the caller reads the text.
  for (char c : text) PostMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 1);
  Pump();
}

// Refuses the rename dialog's window as it is being created.
LRESULT CALLBACK RefuseRenameWindow(int code, WPARAM wParam, LPARAM lParam) {
  char name[64] = "";
  // For HCBT_CREATEWND wParam is the window being created, and a nonzero result makes its creation
  // fail. The class name limits this to the rename dialog.
  if (code == HCBT_CREATEWND && GetClassNameA(reinterpret_cast<HWND>(wParam), name, sizeof name) &&
      std::string(name) == "OrumaRenameDialog")
    return 1;
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

class LyricsRename : public testing::Test {
 protected:
  void SetUp() override {
    saved_ = LyricsInfo;
    LyricsInfo = &info_;
    info_.EditFileName = "Singer - Song";
  }
  void TearDown() override { LyricsInfo = saved_; }

  // Opens the dialog, runs script inside it and returns once it is closed.
  void Run(std::function<void(TDialogForm&)> script) {
    TModalScript modal("更改后的新文件名", [&](HWND hwnd) { script(*FormOf(hwnd)); });
    ShowRenameDialog(nullptr);
    EXPECT_TRUE(modal.Ran());
  }

  TLyricsInfo info_;
  TLyricsInfo* saved_ = nullptr;
};

}  // namespace

TEST_F(LyricsRename, ShowsTheOldNameAndGivesBackTheTypedOne) {
  Run([](TDialogForm& form) {
    EXPECT_EQ(form.Item("txtFilename").Text(), "Singer - Song");
    RECT outer{};
    GetWindowRect(form.Handle(), &outer);
    // The outer size is meant, with frame and caption, not the client area.
    EXPECT_EQ(outer.right - outer.left, 407);
    EXPECT_EQ(outer.bottom - outer.top, 120);
    form.Item("txtFilename").SetText("b");
    Click(form.Item("btnOK"));
  });
  EXPECT_EQ(info_.EditFileName, "b");
}

TEST_F(LyricsRename, CancelLeavesTheNameAsItWas) {
  Run([](TDialogForm& form) {
    form.Item("txtFilename").SetText("b");
    Click(form.Item("btnCancel"));
  });
  EXPECT_EQ(info_.EditFileName, "Singer - Song");
}

TEST_F(LyricsRename, TheNineReservedCharactersCannotBeTyped) {
  Run([](TDialogForm& form) {
    TDialogControl& edit = form.Item("txtFilename");
    edit.SetText("");
    edit.SetFocus();
    Type(edit.Handle(), "a\\b/c:d*e?f\"g<h>i|j");
    // Ten letters with the nine reserved characters between them: just the letters arrive.
    EXPECT_EQ(edit.Text(), "abcdefghij");
    Click(form.Item("btnOK"));
  });
  EXPECT_EQ(info_.EditFileName, "abcdefghij");
}

TEST_F(LyricsRename, PastedReservedCharactersAreTakenOut) {
  Run([](TDialogForm& form) {
    TDialogControl& edit = form.Item("txtFilename");
    edit.SetFocus();
    // Selects the whole old name, so that the insertion below replaces it in one change, as a
    // paste would.
    SendMessageA(edit.Handle(), EM_SETSEL, 0, -1);
    // "\x81\x5C" is a double-byte character whose second byte reads as "\".
    SendMessageA(edit.Handle(), EM_REPLACESEL, TRUE,
                 reinterpret_cast<LPARAM>("..\\..\\C:new|name\x81\x5C"));
    // Both backslashes, the colon and the bar are gone and the dots stay. The byte 0x5C at the end
    // survives because it belongs to a double-byte character.
    EXPECT_EQ(edit.Text(), "....Cnewname\x81\x5C");
    Click(form.Item("btnOK"));
  });
  EXPECT_EQ(info_.EditFileName, "....Cnewname\x81\x5C");
}

TEST_F(LyricsRename, EscAndTabAreTheEditsOwn) {
  Run([](TDialogForm& form) {
    TDialogControl& edit = form.Item("txtFilename");
    edit.SetFocus();
    Type(edit.Handle(), "\x1B");
    // Esc must not close the dialog, so it takes the Cancel click below to end the loop.
    EXPECT_TRUE(IsWindow(form.Handle()));
    Click(form.Item("btnCancel"));
  });
}

TEST_F(LyricsRename, TheOwnerIsBlockedWhileTheDialogIsOpen) {
  HWND owner = CreateWindowExA(0, "STATIC", "owner", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                               nullptr, nullptr, nullptr, nullptr);
  TModalScript modal("更改后的新文件名", [&](HWND hwnd) {
    // Runs inside the modal loop, the only time the owner is disabled.
    EXPECT_FALSE(IsWindowEnabled(owner));
    Click(FormOf(hwnd)->Item("btnCancel"));
  });
  ShowRenameDialog(owner);
  EXPECT_TRUE(modal.Ran());
  EXPECT_TRUE(IsWindowEnabled(owner));
  DestroyWindow(owner);
}

TEST_F(LyricsRename, AWindowThatWindowsRefusesEndsTheCallWithTheNameAsItWas) {
  // Hooks this thread alone, and is removed before the checks so that later windows are created
  // normally.
  HHOOK hook = SetWindowsHookExA(WH_CBT, &RefuseRenameWindow, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  // Needs no script: without a window there is no loop to wait in, and the call returns at once.
  ShowRenameDialog(nullptr);
  UnhookWindowsHookEx(hook);
  EXPECT_EQ(FindWindowA(nullptr, "更改后的新文件名"), nullptr);
  EXPECT_EQ(info_.EditFileName, "Singer - Song");
}
