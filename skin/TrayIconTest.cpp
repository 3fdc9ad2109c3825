#include "skin/TrayIcon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Data is a copy, so a record keeps its values when the caller changes its structure for the next
// call.
struct TShellCall {
  DWORD Message;
  NOTIFYICONDATAA Data;
};
std::vector<TShellCall> Calls;

BOOL WINAPI FakeShellNotifyIcon(DWORD message, PNOTIFYICONDATAA data) {
  Calls.push_back({message, *data});
  return TRUE;
}

class TrayIcon : public testing::Test {
 protected:
  void SetUp() override {
    Calls.clear();
    saved = ShellNotifyIcon;
    ShellNotifyIcon = &FakeShellNotifyIcon;
  }
  // Runs after the test body, so a tray icon local to the test has already sent its last
  // NIM_DELETE to the fake.
  void TearDown() override { ShellNotifyIcon = saved; }
  static std::vector<DWORD> Messages() {
    std::vector<DWORD> out;
    for (const TShellCall& c : Calls) out.push_back(c.Message);
    return out;
  }
  TShellNotifyIconFunction saved = nullptr;
};

// count double-byte characters ("\xB8\xE8" each).
std::string Gbk(int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += "\xB8\xE8";
  return s;
}

}  // namespace

TEST_F(TrayIcon, EnableHintAndIconChangesMakeTheShellCallsInOrder) {
  HICON first = LoadIconA(nullptr, MAKEINTRESOURCEA(32512));   // IDI_APPLICATION
  HICON second = LoadIconA(nullptr, MAKEINTRESOURCEA(32516));  // IDI_INFORMATION
  {
    TzmTrayIcon tray;
    tray.SetEnable(false);  // never shown: nothing
    tray.SetIcon(first);    // hidden: nothing, the icon waits
    tray.SetHint("Oruma");
    EXPECT_TRUE(Calls.empty());
    tray.SetEnable(true);
    tray.SetEnable(true);   // once only
    tray.SetHint("Oruma");  // unchanged: nothing
    tray.SetHint("Oruma Lyrics");
    tray.SetIcon(second);
    tray.SetEnable(false);
    ASSERT_EQ(Messages(), (std::vector<DWORD>{NIM_ADD, NIM_MODIFY, NIM_MODIFY, NIM_DELETE}));
    const NOTIFYICONDATAA& add = Calls[0].Data;
    EXPECT_EQ(add.cbSize, 88u);
    EXPECT_EQ(add.hWnd, tray.HiddenWindow());
    EXPECT_EQ(add.uID, 0u);
    // 7 is NIF_MESSAGE, NIF_ICON and NIF_TIP together (1 + 2 + 4); the callback message below is
    // WM_USER, 0x400, plus 10.
    EXPECT_EQ(add.uFlags, 7u);
    EXPECT_EQ(add.uCallbackMessage, 0x40Au);
    EXPECT_STREQ(add.szTip, "Oruma");
    EXPECT_NE(add.hIcon, nullptr);
    EXPECT_STREQ(Calls[1].Data.szTip, "Oruma Lyrics");
    EXPECT_NE(Calls[2].Data.hIcon, add.hIcon);  // the copy of the new icon
  }
  // Destruction removes the icon whether or not it is shown, with no flags.
  ASSERT_EQ(Calls.size(), 5u);
  EXPECT_EQ(Calls[4].Message, DWORD(NIM_DELETE));
  EXPECT_EQ(Calls[4].Data.uFlags, 0u);
}

TEST_F(TrayIcon, TheTipIsCutAt63BytesOnACharacterBoundary) {
  TzmTrayIcon tray;
  tray.SetEnable(true);
  const struct {
    std::string Hint;
    std::string Tip;
  } cases[] = {
      {std::string(100, 'a'), std::string(63, 'a')},
      // 31 + 16 double-byte characters fill 63 bytes exactly.
      {std::string(31, 'a') + Gbk(20), std::string(31, 'a') + Gbk(16)},
      // 32 + 15 double-byte characters make 62; the next one would be split.
      {std::string(32, 'a') + Gbk(20), std::string(32, 'a') + Gbk(15)},
  };
  // Each hint differs from the one before, so each SetHint makes a call and Calls.back() belongs
  // to the current case.
  for (const auto& c : cases) {
    tray.SetHint(c.Hint);
    ASSERT_FALSE(Calls.empty());
    EXPECT_EQ(std::string(Calls.back().Data.szTip), c.Tip);
    EXPECT_EQ(Calls.back().Data.szTip[c.Tip.size()], '\0');
  }
}

TEST_F(TrayIcon, LoadedGivesAnEmptyIconTheApplicationIcon) {
  TzmTrayIcon tray;
  // Shown before any icon was set: the icon is added with a null handle, which Loaded then
  // replaces in place.
  tray.SetEnable(true);
  EXPECT_EQ(Calls.back().Data.hIcon, nullptr);
  tray.Loaded();
  EXPECT_EQ(Calls.back().Message, DWORD(NIM_MODIFY));
  EXPECT_NE(Calls.back().Data.hIcon, nullptr);
}

TEST_F(TrayIcon, ShellNotificationsBecomeEvents) {
  TzmTrayIcon tray;
  int clicks = 0, doubleClicks = 0;
  tray.OnClick = [&] { ++clicks; };
  tray.OnDblClick = [&] { ++doubleClicks; };
  const HWND w = tray.HiddenWindow();
  ASSERT_NE(w, nullptr);
  // SendMessageA to a window of the same thread returns only after its procedure has run, so the
  // counters can be read without a message loop.
  SendMessageA(w, TzmTrayIcon::TrayCallbackMessage, 0, WM_LBUTTONUP);
  SendMessageA(w, TzmTrayIcon::TrayCallbackMessage, 0, WM_LBUTTONDBLCLK);
  SendMessageA(w, TzmTrayIcon::TrayCallbackMessage, 0, WM_RBUTTONUP);  // no menu: nothing
  SendMessageA(w, TzmTrayIcon::TrayCallbackMessage, 0, WM_MOUSEMOVE);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(doubleClicks, 1);
  tray.OnClick = [] { throw 1; };  // a failing handler stays inside the window procedure
  SendMessageA(w, TzmTrayIcon::TrayCallbackMessage, 0, WM_LBUTTONUP);
  EXPECT_EQ(SendMessageA(w, WM_GETTEXTLENGTH, 0, 0), 0);  // other messages: default handling
}

// Shown at once, before any hint or icon was set: the shell still gets the whole record.
TEST_F(TrayIcon, AnIconShownBeforeAnythingElseIsAddedWithItsWindowAndMessage) {
  TzmTrayIcon tray;
  tray.SetEnable(true);
  ASSERT_EQ(Messages(), (std::vector<DWORD>{NIM_ADD}));
  const NOTIFYICONDATAA& add = Calls[0].Data;
  EXPECT_EQ(add.cbSize, 88u);
  EXPECT_EQ(add.hWnd, tray.HiddenWindow());
  EXPECT_EQ(add.uFlags, 7u);
  EXPECT_EQ(add.uCallbackMessage, 0x40Au);
}
