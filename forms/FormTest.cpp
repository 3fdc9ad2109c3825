/*
 * Exercises forms, panels and paint boxes with real windows, from handle lookup and closing to
 * style changes, message routing and class registration. TTestForm creates a hidden window with a
 * client area of 200 by 100 in its constructor, so a test calls Show where visibility matters.
 * Messages go out with SendMessageA, which on the same thread returns after the window procedure
 * has run, so the next line can check the outcome. Pump is there for what was posted instead.
 */
#include "forms/Form.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "forms/PaintBox.h"
#include "forms/WindowClass.h"
#include "forms/Panel.h"

namespace {

class TTestForm : public TForm {
 public:
  explicit TTestForm(TBorderStyle style = TBorderStyle::Sizeable) {
    TFormArgs args;
    args.ClassName = "OrumaTestForm";
    args.Caption = "test";
    args.BorderStyle = style;
    args.ClientWidth = 200;
    args.ClientHeight = 100;
    CreateForm(args);
  }
  // Counts destructions, so a test can see that an object was deleted without touching the dead
  // pointer.
  ~TTestForm() override { ++Destroyed; }
  static int Destroyed;
};
int TTestForm::Destroyed = 0;

// Empties this thread's queue and returns without waiting. TranslateMessage is not called, so key
// messages produce no WM_CHAR.
void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

}  // namespace

TEST(Form, FindsItsObjectFromTheHandleUntilTheWindowIsGone) {
  auto* form = new TTestForm();
  HWND hwnd = form->Handle();
  ASSERT_NE(hwnd, nullptr);
  EXPECT_EQ(TControl::FromHandle(hwnd), form);
  EXPECT_EQ(form->ClientWidth(), 200);
  EXPECT_EQ(form->ClientHeight(), 100);
  delete form;
  EXPECT_FALSE(IsWindow(hwnd));
  // A valid handle that belongs to no control must give null, not a pointer.
  EXPECT_EQ(TControl::FromHandle(GetDesktopWindow()), nullptr);
}

TEST(Form, KeepsItsVisiblePropertyApartFromTheWindowsVisibility) {
  TTestForm form;
  EXPECT_FALSE(form.Visible());
  form.Show();
  EXPECT_TRUE(form.Visible());
  EXPECT_TRUE(IsWindowVisible(form.Handle()));
  // Goes past the form to the window itself: from here the flag and IsWindowVisible disagree.
  ShowWindow(form.Handle(), SW_HIDE);
  EXPECT_TRUE(form.Visible());
  EXPECT_FALSE(IsWindowVisible(form.Handle()));
  form.Hide();
  EXPECT_FALSE(form.Visible());
}

TEST(Form, ClosesAsItsCloseHandlerSays) {
  TTestForm form;
  form.Show();
  // Captured by reference, so the one handler answers None to the first WM_CLOSE and Hide to the
  // second.
  TCloseAction wanted = TCloseAction::None;
  form.OnClose = [&](TCloseAction& action) { action = wanted; };
  SendMessageA(form.Handle(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(form.Handle()));
  EXPECT_TRUE(IsWindowVisible(form.Handle()));
  wanted = TCloseAction::Hide;
  SendMessageA(form.Handle(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(form.Handle()));
  EXPECT_FALSE(form.Visible());
}

TEST(Form, FreedFromItsOwnHandlerIsDeletedAfterTheHandlerReturns) {
  auto* form = new TTestForm();
  HWND hwnd = form->Handle();
  // The counter is static and runs on across tests, so the difference from this value is what
  // counts.
  const int before = TTestForm::Destroyed;
  bool aliveInHandler = false;
  form->OnClose = [&](TCloseAction& action) {
    action = TCloseAction::Free;
    aliveInHandler = true;
  };
  form->OnDeactivate = [] {};
  SendMessageA(hwnd, WM_CLOSE, 0, 0);  // Close runs inside the window procedure
  EXPECT_TRUE(aliveInHandler);
  // The deletion has happened by the time SendMessageA returns, with no message pumped; form must
  // not be used from here on.
  EXPECT_EQ(TTestForm::Destroyed, before + 1);
  EXPECT_FALSE(IsWindow(hwnd));
}

TEST(Form, ChangesBorderStyleAndParentOnTheSameHandle) {
  TTestForm host;
  TTestForm form;
  HWND hwnd = form.Handle();
  form.SetTransparentColor(true, RGB(255, 2, 255));
  EXPECT_TRUE(GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED);
  form.SetBorderStyle(TBorderStyle::None);
  // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME; comparing with 0 demands that both are
  // gone.
  EXPECT_EQ(GetWindowLongA(hwnd, GWL_STYLE) & WS_CAPTION, 0);
  form.SetParentWindow(host.Handle());
  EXPECT_EQ(form.Handle(), hwnd);
  // GetParent also returns the owner of a top-level window, so the WS_CHILD check on the next line
  // is needed to prove a real child.
  EXPECT_EQ(GetParent(hwnd), host.Handle());
  EXPECT_TRUE(GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD);
  // The layered bit goes while the form is a child. The form has to remember the colour key,
  // because the last check expects the bit back without a second SetTransparentColor.
  EXPECT_FALSE(GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED);
  form.SetParentWindow(nullptr);
  form.SetBorderStyle(TBorderStyle::Sizeable);
  EXPECT_EQ(form.Handle(), hwnd);
  EXPECT_FALSE(GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD);
  EXPECT_TRUE(GetWindowLongA(hwnd, GWL_STYLE) & WS_THICKFRAME);
  EXPECT_TRUE(GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED);
}

TEST(Form, AnswersItsMinimumSize) {
  TTestForm form;
  form.MinWidth = 275;
  form.MinHeight = 100;
  // Zeroed, so the 275 and 100 below can come only from the form's answer.
  MINMAXINFO info{};
  SendMessageA(form.Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.ptMinTrackSize.x, 275);
  EXPECT_EQ(info.ptMinTrackSize.y, 100);
}

TEST(Form, ChainsAnInstalledWindowProcedureInFrontOfTheOldOne) {
  TTestForm form;
  TWndMethod old = form.WindowProc;
  std::vector<UINT> seen;
  form.WindowProc = [&](TMessage& m) {
    old(m);
    if (m.Msg == WM_APP + 5) seen.push_back(m.Msg);
  };
  SendMessageA(form.Handle(), WM_APP + 5, 0, 0);
  EXPECT_EQ(seen.size(), 1u);
  // Put back before the test ends: seen and old are destroyed before form, and a message during
  // the form's destruction would otherwise run a lambda whose captures are gone.
  form.WindowProc = old;
}

TEST(Form, SurvivesAnExceptionInAHandler) {
  TTestForm form;
  // Throws an int, so a catch of std::exception would not stop it. The new width must stand
  // although the handler failed.
  form.OnResize = [] { throw 1; };
  form.SetBounds(10, 10, 300, 200);
  EXPECT_EQ(form.Width(), 300);
}

TEST(PaintBox, FillsItsPanelAndMovesToAnotherParentKeepingItsHandle) {
  TTestForm form;
  TPanel panel;
  ASSERT_TRUE(panel.Create(form.Handle(), 0, 0, 120, 80));
  TPaintBox box;
  ASSERT_TRUE(box.Create(panel.Handle()));
  // Client alignment gives the box its parent's client area, 120 by 80 at once, and follows when
  // the panel grows to 150.
  box.SetAlign(TAlign::Client);
  EXPECT_EQ(box.Width(), 120);
  EXPECT_EQ(box.Height(), 80);
  panel.SetBounds(0, 0, 150, 60);
  EXPECT_EQ(box.Width(), 150);
  HWND hwnd = box.Handle();
  box.SetParentWindow(form.Handle());
  EXPECT_EQ(box.Handle(), hwnd);
  // The alignment survives the move: the box now fills the form's 200 by 100 instead of the
  // panel's 150 by 60.
  EXPECT_EQ(box.Width(), 200);
  EXPECT_EQ(box.Height(), 100);
  EXPECT_EQ(SendMessageA(hwnd, WM_ERASEBKGND, 0, 0), TRUE);
  int painted = 0;
  box.OnPaint = [&](HDC) { ++painted; };
  form.Show();
  box.Repaint();
  // A lower bound, because showing the form may cause a paint of its own besides the one from
  // Repaint.
  EXPECT_GE(painted, 1);
  Pump();
}

namespace {

// A child that records what its parent hands back to it.
class TRecordingChild : public TControl {
 public:
  explicit TRecordingChild(HWND parent) {
    TControlArgs args;
    args.ClassName = "OrumaRecordingChild";
    args.Parent = parent;
    args.Width = 20;
    args.Height = 20;
    CreateHandle(args);
  }
  // Done here, while the hooks and vectors of this class still exist for messages sent during the
  // destruction.
  ~TRecordingChild() override { DestroyHandle(); }
  std::vector<std::pair<WORD, WORD>> Commands;  // code, id
  std::vector<UINT> Notifications;

 protected:
  void CommandHook(WORD code, WORD id) override { Commands.push_back({code, id}); }
  bool NotifyHook(NMHDR& header, LRESULT& result) override {
    Notifications.push_back(header.code);
    // An arbitrary value that a default answer would not give, so the test can recognise it as the
    // child's.
    result = 77;
    return true;
  }
};

}  // namespace

TEST(Form, HandsCommandsAndNotificationsToTheChildThatSentThem) {
  TTestForm form;
  TRecordingChild a(form.Handle()), b(form.Handle());
  // The id 12 is in the low word and the code in the high word; CommandHook receives them the
  // other way round, code first.
  SendMessageA(form.Handle(), WM_COMMAND, MAKEWPARAM(12, BN_CLICKED), LPARAM(b.Handle()));
  EXPECT_TRUE(a.Commands.empty());
  EXPECT_EQ(b.Commands, (std::vector<std::pair<WORD, WORD>>{{BN_CLICKED, 12}}));
  // The fields are sender, id and code, so the notification is routed by a's handle and recorded
  // as 1234.
  NMHDR header{a.Handle(), 7, 1234};
  EXPECT_EQ(SendMessageA(form.Handle(), WM_NOTIFY, 7, LPARAM(&header)), 77);
  EXPECT_EQ(a.Notifications, std::vector<UINT>{1234});
  EXPECT_TRUE(b.Notifications.empty());
  // A command from a window that is not ours, or from a menu, reaches no child.
  SendMessageA(form.Handle(), WM_COMMAND, MAKEWPARAM(3, 0), 0);
  EXPECT_EQ(b.Commands.size(), 1u);
}

TEST(Form, AKeySetToZeroIsSwallowed) {
  // The first turn proves that the key really closes the form; without it, zero closes in the
  // second would prove nothing.
  for (bool swallow : {false, true}) {
    TTestForm form;
    form.Show();
    int closes = 0;
    form.OnClose = [&](TCloseAction& action) {
      ++closes;
      action = TCloseAction::None;
    };
    form.OnKeyDown = [&](WORD& key, TShiftState shift) {
      if (swallow && key == VK_F4 && (shift & ssAlt)) key = 0;
    };
    // Alt+F4 as the system sends it: the default handling closes the window.
    SendMessageA(form.Handle(), WM_SYSKEYDOWN, VK_F4, LPARAM(1) << 29);
    // Lets a close that was posted rather than sent reach OnClose before the count is checked.
    Pump();
    EXPECT_EQ(closes, swallow ? 0 : 1) << swallow;
  }
}

TEST(WindowClass, ReplacesAClassLeftRegisteredByAnEarlierLoad) {
  WNDCLASSA stale{};
  stale.lpfnWndProc = DefWindowProcA;  // stands for code that is gone
  stale.hInstance = ThisModule();
  stale.lpszClassName = "OrumaLeftOver";
  ASSERT_TRUE(RegisterClassA(&stale));
  EXPECT_STREQ(EnsureWindowClass("OrumaLeftOver", 0, nullptr), "OrumaLeftOver");
  WNDCLASSA now{};
  ASSERT_TRUE(GetClassInfoA(ThisModule(), "OrumaLeftOver", &now));
  // EnsureWindowClass must not settle for finding the name registered; the class has to carry the
  // controls' own procedure.
  EXPECT_EQ(now.lpfnWndProc, &TControl::StaticWindowProc);
}
