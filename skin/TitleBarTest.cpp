#include "skin/TitleBar.h"

#include <windowsx.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin/SkinTestHost.h"
#include "skin/ThemeStore.h"
#include "skin/VyForm.h"

namespace {

// Packs client coordinates the way mouse messages carry them, x in the low word and y in the high
// word.
LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

// A host with a frame in the Winamp 5 theme, standard style.
class TitleBar : public testing::Test {
 protected:
  void SetUp() override {
    ResetThemeStore();
    ASSERT_TRUE(host.Make());
    frame = TVyForm::Create(host);
    ASSERT_TRUE(frame);
    ASSERT_TRUE(frame->SetUIStyle(TVyUIStyle::Winamp5));
    bar = &frame->TitleBar();
    // Recording the call instead of showing the menu keeps a test from waiting in a menu loop.
    bar->PopupFunction = [this](TPopupMenu& menu, int x, int y) {
      popups.push_back({&menu, POINT{x, y}});
    };
    auto record = [this](const char* what) {
      return
          [this, what](TVyTitleBar&, int index) { events.push_back(what + std::to_string(index)); };
    };
    bar->OnMenuBtnsClick = record("menu");
    bar->OnMiniBtnsClick = record("mini");
    bar->OnMinBtnsClick = record("min");
    bar->OnCloseBtnsClick = record("close");
    // None refuses the close, so the host lives on and further closes can be counted.
    host.OnClose = [this](TCloseAction& action) {
      ++closes;
      action = TCloseAction::None;
    };
  }
  // The frame goes first, while the host and the theme store's contents are still there.
  void TearDown() override {
    frame.reset();
    ResetThemeStore();
  }
  // SendMessageA returns only after the window has handled the message, so a test can check the
  // results at once.
  void Click(int x, int y) {
    SendMessageA(bar->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(x, y));
    SendMessageA(bar->Handle(), WM_LBUTTONUP, 0, At(x, y));
  }
  int BarWidth() const { return bar->ClientWidth(); }

  struct TPopup {
    TPopupMenu* Menu;
    POINT At;
  };
  TSkinTestHost host;
  std::unique_ptr<TVyForm> frame;
  // Points into frame, so it is valid only until TearDown.
  TVyTitleBar* bar = nullptr;
  std::vector<TPopup> popups;
  std::vector<std::string> events;
  int closes = 0;
};

}  // namespace

TEST_F(TitleBar, HasItsFourButtonsAndTheWinamp5Height) {
  ASSERT_EQ(bar->Buttons().Count(), 4u);
  // The other tests address the buttons by these indexes.
  EXPECT_EQ(bar->Buttons()[0].ButtonType(), TVyTitleBarBtnType::VyControlBox);
  EXPECT_EQ(bar->Buttons()[1].ButtonType(), TVyTitleBarBtnType::VyClose);
  EXPECT_EQ(bar->Buttons()[2].ButtonType(), TVyTitleBarBtnType::VyMini);
  EXPECT_EQ(bar->Buttons()[3].ButtonType(), TVyTitleBarBtnType::VyMin);
  EXPECT_EQ(bar->Height(), 20);  // TopHeight 23 - 3
  EXPECT_EQ(BarWidth(), host.ClientWidth());
  const TVyTitleBarButton& close = bar->Buttons()[1];
  EXPECT_EQ(close.PicNormal().Width(), 11);
  EXPECT_EQ(close.PicNormal().Height(), 10);
  // Top is the theme's own value; ThemeButtonRect places the picture 3 pixels higher, at 1, which
  // is what the clicks in the other tests aim at.
  EXPECT_EQ(close.Top(), 4);
}

TEST_F(TitleBar, ButtonClicksBecomeTheirEvents) {
  const int w = BarWidth();
  // The picture starts at w - 17 + 3 = w - 14, and 5 more lands inside its 11 columns.
  Click(w - 14 + 5, 1 + 5);  // close, 17 from the right
  Click(w - 38 + 5, 5);      // minimize, 41 from the right
  Click(w - 26 + 5, 5);      // style toggle, 29 from the right
  EXPECT_EQ(events, (std::vector<std::string>{"close1", "min3", "mini2"}));
  EXPECT_EQ(closes, 1);  // the close button's own action ran first
  EXPECT_TRUE(popups.empty());
  EXPECT_FALSE(bar->Pressed());
}

TEST_F(TitleBar, TheMenuButtonPopsUpAMenuBelowTheBarAndRaisesNothing) {
  Click(3 + 5, 5);
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].Menu, &bar->SystemMenu());
  POINT below{0, bar->Height()};
  ClientToScreen(bar->Handle(), &below);
  EXPECT_EQ(popups[0].At.x, below.x);
  EXPECT_EQ(popups[0].At.y, below.y);
  TPopupMenu own;
  // A menu set on the bar takes the place of the system menu for this button.
  bar->PopupMenu = &own;
  Click(3 + 5, 5);
  ASSERT_EQ(popups.size(), 2u);
  EXPECT_EQ(popups[1].Menu, &own);
  EXPECT_TRUE(events.empty());
  TPopupMenu boxMenu;
  bar->Buttons()[0].ControlBoxMenu = &boxMenu;  // with a menu of its own: the event
  Click(3 + 5, 5);
  EXPECT_EQ(popups.size(), 2u);
  EXPECT_EQ(events, (std::vector<std::string>{"menu0"}));
  bar->PopupMenu = nullptr;
}

TEST_F(TitleBar, EdgesOfAButtonCountAndInactiveFormsIgnoreTheMouse) {
  const int w = BarWidth();
  // The far edges count as part of the button: 11 columns from w - 14 is the last x that hits, 12
  // the first that misses.
  SendMessageA(bar->Handle(), WM_MOUSEMOVE, 0, At(w - 14 + 11, 1 + 10));  // right, bottom edge
  EXPECT_EQ(bar->HotIndex(), 1);
  SendMessageA(bar->Handle(), WM_MOUSEMOVE, 0, At(w - 14 + 12, 1 + 10));
  EXPECT_EQ(bar->HotIndex(), -1);
  bar->SetFormActive(false);
  SendMessageA(bar->Handle(), WM_MOUSEMOVE, 0, At(w - 14 + 5, 5));
  EXPECT_EQ(bar->HotIndex(), -1);
  bar->OnMouseDownClick = [](TVyTitleBar&, TMouseButton, TShiftState, int, int) {};  // no drag
  Click(w - 14 + 5, 5);
  EXPECT_TRUE(events.empty());
}

TEST_F(TitleBar, PressingTheBackgroundDragsTheFormOrRaisesTheEvent) {
  std::vector<WPARAM> ncDowns;
  TWndMethod framed = host.WindowProc;
  // Wraps the procedure found on the host; everything but the caption press is passed on to it.
  host.WindowProc = [&](TMessage& m) {
    if (m.Msg == WM_NCLBUTTONDOWN) {
      ncDowns.push_back(m.WParam);  // the system drag itself is not started in a test
      return;
    }
    framed(m);
  };
  SendMessageA(bar->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(150, 10));
  SendMessageA(bar->Handle(), WM_LBUTTONUP, 0, At(150, 10));
  EXPECT_EQ(ncDowns, (std::vector<WPARAM>{HTCAPTION}));
  EXPECT_FALSE(bar->Pressed());
  int downs = 0;
  bar->OnMouseDownClick = [&](TVyTitleBar&, TMouseButton, TShiftState, int x, int y) {
    ++downs;
    EXPECT_EQ(x, 150);
  };
  // With a handler set the press goes there and no caption message follows, so ncDowns stays at 1.
  SendMessageA(bar->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(150, 10));
  SendMessageA(bar->Handle(), WM_LBUTTONUP, 0, At(150, 10));
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ncDowns.size(), 1u);
  SendMessageA(bar->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(3 + 5, 5));  // on a button
  EXPECT_EQ(downs, 1);
  // The wrapper holds references to this test's locals, so it must be gone before they are.
  host.WindowProc = framed;
}

TEST_F(TitleBar, DoubleClicksCloseByTheMenuButtonOrToggleByTheBackground) {
  // The move makes the menu button the hot one before the double click arrives.
  SendMessageA(bar->Handle(), WM_MOUSEMOVE, 0, At(3 + 5, 5));
  SendMessageA(bar->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, At(3 + 5, 5));
  EXPECT_EQ(closes, 1);
  bar->Buttons()[2].SetVisible(false);  // the only style toggle
  SendMessageA(bar->Handle(), WM_MOUSEMOVE, 0, At(150, 10));
  SendMessageA(bar->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, At(150, 10));
  // Still the one close from before: a double click on the background does nothing without a
  // visible toggle.
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(events.empty());
}

// The style toggle's pictures follow CurrentWStyle only when the button acts:
// switch the style underneath, then see which action refreshes them.
TEST_F(TitleBar, DoubleClickOnTheBackgroundRunsTheVisibleStyleToggle) {
  TVyTitleBarButton& toggle = bar->Buttons()[2];
  // A copy, since the toggle's own picture is expected to change when it acts.
  const TBitmap32 standard = toggle.PicNormal();
  TBitmap32 mini;
  ExtractThemeImage(80, mini);  // the mini style's toggle at rest
  // If both styles had the same picture, the comparison after the double click would prove
  // nothing.
  ASSERT_NE(standard, mini);
  CurrentWStyle = 1;
  SendMessageA(bar->Handle(), WM_MOUSEMOVE, 0, At(150, 10));
  SendMessageA(bar->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, At(150, 10));
  CurrentWStyle = 0;
  EXPECT_EQ(toggle.PicNormal(), mini);
  EXPECT_EQ(closes, 0);
  EXPECT_TRUE(events.empty());  // the button acts; no event is raised
}

TEST_F(TitleBar, TheSystemMenusMaximizeItemRunsTheStyleToggleOnlyWhileItIsVisible) {
  TVyTitleBarButton& toggle = bar->Buttons()[2];
  const TBitmap32 standard = toggle.PicNormal();
  TBitmap32 mini;
  ExtractThemeImage(80, mini);
  CurrentWStyle = 1;
  toggle.SetVisible(false);
  bar->SystemMenu().MaximizeItemClick();
  // Still the standard picture: the command skipped the hidden toggle, although the style had
  // already changed underneath.
  EXPECT_EQ(toggle.PicNormal(), standard);
  toggle.SetVisible(true);
  bar->SystemMenu().MaximizeItemClick();
  CurrentWStyle = 0;
  EXPECT_EQ(toggle.PicNormal(), mini);
}

TEST_F(TitleBar, TheSystemMenusMinimizeItemMinimizesTheForm) {
  host.Show();
  ASSERT_FALSE(IsIconic(host.Handle()));
  bar->SystemMenu().MinimizeItemClick();
  EXPECT_TRUE(IsIconic(host.Handle()));
  EXPECT_EQ(closes, 0);
}

TEST_F(TitleBar, TheSystemMenuEnablesItsItemsForVisibleButtons) {
  bar->Buttons()[2].SetVisible(false);
  // PopupAt sets the Enabled flags anew, so hiding the toggle just before it is enough to disable
  // its item.
  bar->SystemMenu().PopupAt(10, 20);
  ASSERT_EQ(popups.size(), 1u);
  TMenuItem& items = bar->SystemMenu().Items;
  ASSERT_EQ(items.Count(), 4u);
  EXPECT_EQ(items[0].Caption, "Mi&nimize");
  EXPECT_EQ(items[1].Caption, "Ma&ximize/Restore");
  EXPECT_TRUE(items[2].IsSeparator());
  EXPECT_EQ(items[3].Caption, "&Close");
  EXPECT_TRUE(items[0].Enabled);
  EXPECT_FALSE(items[1].Enabled);
  EXPECT_TRUE(items[3].Enabled);
  bar->SystemMenu().CloseItemClick();
  EXPECT_EQ(closes, 1);
}

TEST_F(TitleBar, AltSpacePopsUpTheSystemMenuAtTheFormsCorner) {
  SendMessageA(host.Handle(), WM_SYSCOMMAND, SC_KEYMENU, VK_SPACE);
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].Menu, &bar->SystemMenu());
  RECT window{};
  GetWindowRect(host.Handle(), &window);
  EXPECT_EQ(popups[0].At.x, window.left);
  EXPECT_EQ(popups[0].At.y, window.top + bar->Height());
  // Alt+Space in a child window reaches the form the same way.
  SendMessageA(frame->Handle(), WM_SYSCHAR, VK_SPACE, LPARAM(KF_ALTDOWN) << 16);
  EXPECT_EQ(popups.size(), 2u);
}

// A picture given from code shows at once in the state it is for, with no
// repaint asked for.
TEST_F(TitleBar, AButtonPictureSetFromCodeShowsAtOnce) {
  host.Show();
  SetForegroundWindow(host.Handle());
  UpdateWindow(host.Handle());
  SetCursorPos(1023, 767);  // away from the bar
  const int w = BarWidth();
  const LPARAM onClose = At(w - 14 + 5, 1 + 5), onBackground = At(w / 2, 5);
  using TSetter = void (TVyTitleBarButton::*)(const TBitmap32&);
  const struct {
    const char* State;
    TSetter Set;
    bool Hover, Pressed;
  } cases[] = {
      {"normal", &TVyTitleBarButton::SetPicNormal, false, false},
      {"mouse on", &TVyTitleBarButton::SetPicMouseOn, true, false},
      {"mouse down", &TVyTitleBarButton::SetPicMouseDown, true, true},
  };
  TVyTitleBarButton& close = bar->Buttons()[1];
  uint8_t red = 200;
  for (const auto& c : cases) {
    SendMessageA(bar->Handle(), WM_MOUSEMOVE, 0, c.Hover ? onClose : onBackground);
    if (c.Pressed) SendMessageA(bar->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, onClose);
    TBitmap32 picture(11, 10, Rgb32(++red, 0, 0));
    picture.SetPixel(0, 9, Rgb32(0, 0, 1));  // the transparent key, should the theme use one
    (close.*c.Set)(picture);
    HDC dc = GetDC(bar->Handle());
    EXPECT_EQ(GetPixel(dc, w - 14 + 5, 1 + 5), RGB(red, 0, 0)) << c.State;
    ReleaseDC(bar->Handle(), dc);
    if (c.Pressed) {
      SendMessageA(bar->Handle(), WM_MOUSEMOVE, MK_LBUTTON, onBackground);
      SendMessageA(bar->Handle(), WM_LBUTTONUP, 0, onBackground);
    }
  }
  EXPECT_TRUE(events.empty());
}
