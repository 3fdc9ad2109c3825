#include "skin/VyForm.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "skin/BitmapDraw.h"
#include "skin/BmpWriter.h"
#include "skin/SkinTestHost.h"
#include "skin/ThemeStore.h"
#include "tools/testplayer/PluginHost.h"

namespace {

// Counts the pixels that differ. Pictures of different sizes give -1, so 0 means equal in size and
// content.
int DifferingPixels(const TBitmap32& a, const TBitmap32& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return -1;
  int differing = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) differing += a.Pixel(x, y) != b.Pixel(x, y);
  return differing;
}

class VyForm : public testing::Test {
 protected:
  void SetUp() override {
    ResetThemeStore();
    ASSERT_TRUE(host.Make());
  }
  void TearDown() override { ResetThemeStore(); }
  TSkinTestHost host;
};

}  // namespace

TEST_F(VyForm, TakesTheCaptionAwayAndRefusesASecondFrame) {
  TRecordedMessageBoxes boxes;
  // The host has to start with a caption, or the check after Create would prove nothing.
  ASSERT_NE(GetWindowLongA(host.Handle(), GWL_STYLE) & WS_CAPTION, 0);
  std::unique_ptr<TVyForm> frame = TVyForm::Create(host);
  ASSERT_TRUE(frame);
  EXPECT_EQ(GetWindowLongA(host.Handle(), GWL_STYLE) & WS_CAPTION, 0);
  EXPECT_FALSE(TVyForm::Create(host));
  ASSERT_EQ(TRecordedMessageBoxes::Texts.size(), 1u);
  EXPECT_EQ(TRecordedMessageBoxes::Texts[0],
            "Sorry, You can create only one TVyForm component in one form!");
  EXPECT_STREQ(frame->Version(), "5.8");
  frame.reset();  // detached: the caption comes back
  EXPECT_NE(GetWindowLongA(host.Handle(), GWL_STYLE) & WS_CAPTION, 0);
}

TEST_F(VyForm, StylesSetMinimumSizesAndMargins) {
  std::unique_ptr<TVyForm> frame = TVyForm::Create(host);
  ASSERT_TRUE(frame->SetUIStyle(TVyUIStyle::Winamp5));
  EXPECT_EQ(host.MinWidth, 275);
  EXPECT_EQ(host.MinHeight, 100);
  RECT m{};
  frame->GetClientMargins(m);
  EXPECT_EQ((std::vector<LONG>{m.left, m.top, m.right, m.bottom}),
            (std::vector<LONG>{6, 23, 6, 10}));
  // Switches to the second set of values in the theme already loaded; no SetUIStyle is needed in
  // between.
  frame->SetWStyle(1);
  EXPECT_EQ(CurrentWStyle, 1);
  EXPECT_EQ(host.MinHeight, 27);
  frame->GetClientMargins(m);
  EXPECT_EQ((std::vector<LONG>{m.left, m.top, m.right, m.bottom}),
            (std::vector<LONG>{25, 6, 48, 9}));
  EXPECT_EQ(frame->TitleBar().Height(), 12);
  // The title zone is the bar's 12 rows plus the 3 rows above it that the frame paints.
  EXPECT_EQ(frame->FrameTopHeight(), 15);
  // CurrentWStyle is a global, so it is put back for the tests that follow.
  frame->SetWStyle(0);
}

TEST_F(VyForm, AnswersTheInsetMessageAndPassesEverythingElseOnOnce) {
  int seen = 0;
  UINT last = 0;
  TWndMethod own = host.WindowProc;
  // The counter goes in before the frame is created, so the frame saves it as the host's old
  // procedure and it sees exactly what the frame forwards.
  host.WindowProc = [&](TMessage& m) {
    if (m.Msg == FrameInsetMessage || m.Msg == WM_USER + 5 || m.Msg == WM_NCPAINT) {
      ++seen;
      last = m.Msg;
    }
    own(m);
  };
  std::unique_ptr<TVyForm> frame = TVyForm::Create(host);
  // Attaching the frame can send some of the counted messages, so the count starts again here.
  seen = 0;
  EXPECT_EQ(SendMessageA(host.Handle(), FrameInsetMessage, 0, 0), 0);
  // The frame answered the inset message itself, and the host's procedure never saw it.
  EXPECT_EQ(seen, 0);
  SendMessageA(host.Handle(), WM_USER + 5, 0, 0);
  EXPECT_EQ(seen, 1);
  frame->SetVisible(false);  // hidden: the host paints its own border
  seen = 0;
  SendMessageA(host.Handle(), WM_NCPAINT, 1, 0);
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(last, UINT(WM_NCPAINT));
  // The frame is still hidden here: it takes the caption off again whether or not it is shown.
  host.SetBorderStyle(TBorderStyle::ToolWindow);  // puts a caption back
  EXPECT_EQ(GetWindowLongA(host.Handle(), GWL_STYLE) & WS_CAPTION, 0);
  // The order matters. Destroying the frame puts the counting procedure back on the host, and only
  // then can it be replaced; the other way round the host would keep a lambda that refers to
  // locals of this test.
  frame.reset();
  host.WindowProc = own;
}

TEST_F(VyForm, TheBottomExtensionAppliesOnlyWhileTheFrameIsShown) {
  RECT before{};
  std::unique_ptr<TVyForm> frame = TVyForm::Create(host);
  // Measured with the frame shown. The host itself need not be, since the frame goes by its own
  // visible bit.
  GetClientRect(host.Handle(), &before);
  frame->SetVisible(false);
  RECT hidden{};
  GetClientRect(host.Handle(), &hidden);
  // Hiding the frame recalculates the host's border without the 2 extra rows, so the client area
  // shrinks by 2.
  EXPECT_EQ(before.bottom - hidden.bottom, 2);
}

TEST_F(VyForm, RoundCornersFollowTheTitleBar) {
  std::unique_ptr<TVyForm> frame = TVyForm::Create(host);
  frame->SetRoundCorner(6);
  EXPECT_EQ(frame->RoundCorner(), 6);
  frame->SetTitleBarVisible(false);
  EXPECT_EQ(frame->RoundCorner(), 0);
  EXPECT_EQ(frame->FrameTopHeight(), 0);
  frame->SetTitleBarVisible(true);
  frame->SetRoundCorner(0);
  frame->SetRoundCornerBottom(-1);  // like 0: the whole window
  RECT window{}, region{};
  GetWindowRect(host.Handle(), &window);
  // GetWindowRgn copies into an existing region, so an empty one is made first.
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(host.Handle(), rgn), ERROR);
  GetRgnBox(rgn, &region);
  DeleteObject(rgn);
  EXPECT_EQ(region.right, window.right - window.left);
  EXPECT_EQ(region.bottom, window.bottom - window.top);

  // Rounded: the corners are cut by ellipses of 20 (top) and 10 (bottom); the
  // middle of each side and the inner corner points stay inside.
  frame->SetRoundCorner(20);
  frame->SetRoundCornerBottom(10);
  const int w = window.right - window.left, h = window.bottom - window.top, m = h / 2;
  rgn = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(host.Handle(), rgn), ERROR);
  // With an ellipse of 20 the corner's centre is at 10,10 and its radius is 10: the point 1,1 is
  // about 12.7 away and falls outside. The points at rows m - 1 and m lie on the seam of the two
  // halves, where the filled squares must keep the sides straight. Column w is one past the
  // window.
  const struct {
    int X, Y;
    bool Inside;
  } points[] = {{0, 0, false},          {w - 1, 0, false},      {1, 1, false},
                {10, 10, true},         {w - 11, 10, true},     {w / 2, 0, true},
                {0, m - 1, true},       {w - 1, m - 1, true},   {0, m, true},
                {w - 1, m + 1, true},   {0, h - 1, false},      {w - 1, h - 1, false},
                {5, h - 5, true},       {w / 2, h - 1, true},   {w, h / 2, false}};
  for (const auto& p : points)
    EXPECT_EQ(PtInRegion(rgn, p.X, p.Y) != FALSE, p.Inside) << p.X << "," << p.Y;
  DeleteObject(rgn);
}

// The frame on screen in each built-in theme and both styles, compared with
// the same scene drawn off-screen. The pictures go to build/screenshots when
// ORUMA_SCREENSHOTS is set.
TEST_F(VyForm, OnScreenFramesMatchTheSceneDrawnOffScreen) {
  std::unique_ptr<TVyForm> frame = TVyForm::Create(host);
  frame->Color = RGB(40, 40, 48);
  host.Show();
  // The comparison reads real screen pixels, so the host should be in front, with nothing covering
  // it.
  SetForegroundWindow(host.Handle());
  SetCursorPos(0, 0);  // no hover
  const char* dir = std::getenv("ORUMA_SCREENSHOTS");
  for (TVyUIStyle style : {TVyUIStyle::Winamp2, TVyUIStyle::Winamp5}) {
    for (int wstyle : {0, 1}) {
      ASSERT_TRUE(frame->SetUIStyle(style));
      frame->SetWStyle(wstyle);
      // The mini style gets a low window of 60 rows, the standard one 150, above the minimum
      // heights of 27 and 100 that the Winamp5 theme sets.
      SetWindowPos(host.Handle(), nullptr, 100, 100, 320, wstyle ? 60 : 150, SWP_NOZORDER);
      // RDW_UPDATENOW paints before the call returns, and RDW_FRAME includes the border, which
      // invalidating the client area alone would leave out.
      RedrawWindow(host.Handle(), nullptr, nullptr,
                   RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
      RECT window{};
      GetWindowRect(host.Handle(), &window);
      const TBitmap32 drawn = frame->DrawWindow();
      TBitmap32 shown;
      // Captures again until the pictures agree or 2000 ms have passed. The last capture stays in
      // shown, so a lasting difference is reported by the checks below.
      PumpUntil(
          [&] {  // the screen catches up with the paint
            shown = CaptureScreen(window);
            return DifferingPixels(shown, drawn) == 0;
          },
          2000);
      const std::string name = std::string(style == TVyUIStyle::Winamp2 ? "Winamp2" : "Winamp5") +
                               (wstyle ? "-mini" : "-standard");
      // Written before the checks, so a mismatch leaves both pictures to look at.
      if (dir) {
        std::ofstream(std::string(dir) + "\\" + name + "-screen.bmp", std::ios::binary)
            << WriteBmp24(shown);
        std::ofstream(std::string(dir) + "\\" + name + "-drawn.bmp", std::ios::binary)
            << WriteBmp24(drawn);
      }
      ASSERT_EQ(shown.Width(), drawn.Width());
      EXPECT_EQ(DifferingPixels(shown, drawn), 0) << name;
    }
  }
  frame->SetWStyle(0);
}

TEST_F(VyForm, FindFormUIStyleReadsTheFramesStyle) {
  EXPECT_EQ(FindFormUIStyle(nullptr), TVyUIStyle::Winamp5);
  EXPECT_EQ(FindFormUIStyle(&host), TVyUIStyle::Winamp5);
  std::unique_ptr<TVyForm> frame = TVyForm::Create(host);
  ASSERT_TRUE(frame->SetUIStyle(TVyUIStyle::Winamp2));
  EXPECT_EQ(FindFormUIStyle(&host), TVyUIStyle::Winamp2);
  EXPECT_EQ(frame->TitleBar().UIStyle(), TVyUIStyle::Winamp2);  // the bar carries it too
}

TEST_F(VyForm, AMaximizedHostCoversTheWorkAreaGrownBy4PixelsButAtTheBottom) {
  std::unique_ptr<TVyForm> frame = TVyForm::Create(host);
  host.Show();
  ShowWindow(host.Handle(), SW_MAXIMIZE);
  RECT work{}, window{};
  GetWorkArea(work);
  // No message loop is needed: the frame corrects the bounds while handling WM_SIZE, inside
  // ShowWindow.
  GetWindowRect(host.Handle(), &window);
  EXPECT_EQ(window.left, work.left - 4);
  EXPECT_EQ(window.top, work.top - 4);
  EXPECT_EQ(window.right, work.right + 4);
  EXPECT_EQ(window.bottom, work.bottom - 1);
  ShowWindow(host.Handle(), SW_RESTORE);
}

TEST_F(VyForm, KeepsTheSmallMinimumUntilAStyleIsSetAndRefusesItselfAsFormPanel) {
  TRecordedMessageBoxes boxes;
  std::unique_ptr<TVyForm> frame = TVyForm::Create(host);
  // These are the fixed values from attaching; no theme has been asked for yet.
  EXPECT_EQ(host.MinWidth, 125);
  EXPECT_EQ(host.MinHeight, 16);
  EXPECT_FALSE(frame->SetFormPanel(frame.get()));
  ASSERT_EQ(TRecordedMessageBoxes::Texts.size(), 1u);
  EXPECT_EQ(TRecordedMessageBoxes::Texts[0],
            "Sorry, you can't select the Form assign to FormPanel property");
  // The refusal comes before anything is stored, so the panel is still null.
  EXPECT_EQ(frame->FormPanel(), nullptr);
}

// The title on the screen: grey while the window is not the active one, from
// the first paint of a window shown without activation, lit while it is active.
TEST_F(VyForm, TheTitleIsGreyUntilTheWindowIsActivatedAndAgainWhenItIsLeft) {
  HWND other = CreateWindowExA(0, "STATIC", "Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 600, 400,
                               200, 120, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_TRUE(other);
  SetForegroundWindow(other);
  SetActiveWindow(other);
  ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == other; }, 5000));
  std::unique_ptr<TVyForm> frame = TVyForm::Create(host);
  ASSERT_TRUE(frame->SetUIStyle(TVyUIStyle::Winamp5));
  SetWindowPos(host.Handle(), nullptr, 100, 100, 320, 150, SWP_NOZORDER | SWP_NOACTIVATE);
  const int top = frame->FrameTopHeight();
  auto titleZone = [&](const TBitmap32& window) {
    return ExtractRect(window, MakeRect(0, 0, window.Width(), top));
  };
  // The two pictures of the title zone, drawn off-screen; then back to the
  // state a new frame starts in.
  frame->TitleBar().SetFormActive(false);
  const TBitmap32 grey = titleZone(frame->DrawWindow());
  frame->TitleBar().SetFormActive(true);
  const TBitmap32 lit = titleZone(frame->DrawWindow());
  ASSERT_NE(grey, lit);
  SetCursorPos(0, 0);  // no hover
  auto shows = [&](const TBitmap32& expected) {
    return PumpUntil(
        [&] {
          RECT window{};
          GetWindowRect(host.Handle(), &window);
          window.bottom = window.top + top;
          return CaptureScreen(window) == expected;
        },
        5000);
  };
  ShowWindow(host.Handle(), SW_SHOWNOACTIVATE);
  ASSERT_NE(GetActiveWindow(), host.Handle());
  EXPECT_TRUE(shows(grey)) << "never activated";
  SetForegroundWindow(host.Handle());
  SetActiveWindow(host.Handle());
  EXPECT_TRUE(shows(lit)) << "activated";
  SetForegroundWindow(other);
  SetActiveWindow(other);
  EXPECT_TRUE(shows(grey)) << "deactivated";
  DestroyWindow(other);
}

// A host without a border gets one, since the frame's side and bottom pieces
// lie on it: the client area starts inside the window on every side.
TEST_F(VyForm, AHostWithoutABorderGetsTheThinBorderThePiecesLieOn) {
  host.SetBorderStyle(TBorderStyle::None);
  std::unique_ptr<TVyForm> frame = TVyForm::Create(host);
  ASSERT_TRUE(frame);
  EXPECT_NE(host.BorderStyle(), TBorderStyle::None);
  RECT window{};
  GetWindowRect(host.Handle(), &window);
  POINT origin{0, 0};
  ClientToScreen(host.Handle(), &origin);
  EXPECT_GT(origin.x - window.left, 0);
  EXPECT_GT(origin.y - window.top, 0);
}
