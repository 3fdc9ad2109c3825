/*
 * Checks the menu model, the ids of the built menu and both ways to run an item, by shortcut and
 * by choice. The numbering test inspects a TBuiltMenu without showing it, while the last two tests
 * pop up a real menu. Popup blocks until the menu closes, so these tests set a timer first, whose
 * callback works from inside the modal loop. TakeMenuShot leaves its result in the global shot,
 * which the test reads once Popup has returned.
 */
#include "forms/PopupMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/BackBuffer.h"
#include "forms/Form.h"
#include "tools/testplayer/Screenshot.h"

namespace {

std::string MenuText(HMENU menu, int pos) {
  // Starts empty, so a position without text gives an empty string.
  char text[256] = "";
  GetMenuStringA(menu, pos, text, sizeof text, MF_BYPOSITION);
  return text;
}

}  // namespace

TEST(PopupMenu, LeavesHiddenItemsOutAndNumbersCommandsFromOne) {
  TPopupMenu menu;
  menu.OwnerDraw = false;
  TMenuItem& a = menu.Items.Add("a", "A", 5110000);
  TMenuItem& hidden = menu.Items.Add("h", "Hidden", 5120000);
  hidden.Visible = false;
  menu.Items.Add("s", "-");
  TMenuItem& sub = menu.Items.Add("sub", "Sub");
  TMenuItem& b = sub.Add("b", "B", 5232100);
  b.Checked = true;
  b.Enabled = false;

  TBuiltMenu built(menu.Items, false);
  HMENU m = built.Menu();
  // A, the separator and Sub; the hidden item takes up no position.
  ASSERT_EQ(GetMenuItemCount(m), 3);
  EXPECT_EQ(MenuText(m, 0), "A");
  EXPECT_EQ(GetMenuState(m, 1, MF_BYPOSITION) & MF_SEPARATOR, UINT(MF_SEPARATOR));
  HMENU subMenu = GetSubMenu(m, 2);
  ASSERT_NE(subMenu, nullptr);
  EXPECT_EQ(MenuText(subMenu, 0), "B");
  const UINT state = GetMenuState(subMenu, 0, MF_BYPOSITION);
  EXPECT_TRUE(state & MF_CHECKED);
  // The builder sets MFS_DISABLED, which has the same bits as MFS_GRAYED, so the item reads back
  // as grayed.
  EXPECT_TRUE(state & MF_GRAYED);

  EXPECT_EQ(built.CommandOf(&a), 1u);
  // B lies in the submenu but continues the same numbering; the separator and Sub itself used up
  // no id.
  EXPECT_EQ(built.CommandOf(&b), 2u);
  EXPECT_EQ(built.CommandOf(&hidden), 0u);
  EXPECT_EQ(built.ItemOfCommand(2), &b);
  EXPECT_EQ(built.ItemOfCommand(0), nullptr);
  EXPECT_EQ(built.ItemOfCommand(3), nullptr);
  EXPECT_EQ(GetMenuItemID(m, 0), 1u);
}

TEST(PopupMenu, RunsShortcutsOfHiddenItemsToo) {
  TPopupMenu menu;
  std::vector<int32_t> clicked;
  auto click = [&](TMenuItem& item) { clicked.push_back(item.Tag); };
  TMenuItem& upload = menu.Items.Add("N4", "Upload", 5120000, 'U');
  upload.Visible = false;
  upload.OnClick = click;
  TMenuItem& sub = menu.Items.Add("N20", "Edit");
  sub.Add("N21", "Save", 5331100, MakeShortCut('S', ssCtrl)).OnClick = click;
  EXPECT_TRUE(menu.IsShortCut('U', 0));
  EXPECT_TRUE(menu.IsShortCut('S', ssCtrl));
  // The modifiers are part of the shortcut, so S without Ctrl finds nothing and adds no click to
  // the list below.
  EXPECT_FALSE(menu.IsShortCut('S', 0));
  EXPECT_EQ(clicked, (std::vector<int32_t>{5120000, 5331100}));
}

TEST(ShortCut, NamesKeysTheWayMenusShowThem) {
  EXPECT_EQ(ShortCutText(MakeShortCut('S', ssCtrl)), "Ctrl+S");
  EXPECT_EQ(ShortCutText(MakeShortCut(VK_F4, ssAlt)), "Alt+F4");
  EXPECT_EQ(ShortCutText(MakeShortCut(VK_DOWN, 0)), "Down");
  EXPECT_EQ(ShortCutText(0), "");
}

TEST(MenuItem, FindsItemsByNameAtAnyDepth) {
  TMenuItem root;
  TMenuItem& sub = root.Add("mnuSkin", "Skins");
  TMenuItem& deep = sub.Add("mnuPlayerSkin", "Player");
  EXPECT_EQ(root.Find("mnuPlayerSkin"), &deep);
  EXPECT_EQ(deep.Parent(), &sub);
  EXPECT_EQ(root.Find("nothing"), nullptr);
}

namespace {

class TOwnerForm : public TForm {
 public:
  TOwnerForm() {
    TFormArgs args;
    args.ClassName = "OrumaMenuOwner";
    CreateForm(args);
    // Popup brings the owner's top-level window to the front, which needs a visible one.
    Show();
  }
};

// Taken while the menu is up, from inside its modal loop.
struct TMenuShot {
  bool Seen = false;
  RECT Rect{};
  TBackBuffer Pixels;
} shot;

void CALLBACK TakeMenuShot(HWND, UINT, UINT_PTR id, DWORD) {
  // A timer repeats until it is killed; left running, it would fire again into a later test's
  // menu.
  KillTimer(nullptr, id);
  // "#32768" is the window class that Windows uses for menus.
  HWND menu = FindWindowA("#32768", nullptr);
  if (menu && IsWindowVisible(menu)) {
    shot.Seen = true;
    GetWindowRect(menu, &shot.Rect);
    shot.Pixels.SetSize(shot.Rect.right - shot.Rect.left, shot.Rect.bottom - shot.Rect.top);
    HDC screen = GetDC(nullptr);
    BitBlt(shot.Pixels.Canvas().DC(), 0, 0, shot.Pixels.Width(), shot.Pixels.Height(), screen,
           shot.Rect.left, shot.Rect.top, SRCCOPY);
    ReleaseDC(nullptr, screen);
    SaveScreenshot("PopupMenu.bmp");
  }
  // Also called when no menu window was found, since Popup would otherwise go on waiting for a
  // choice.
  EndMenu();
}

// Chooses the menu's second command from inside its modal loop, as the
// keyboard would: down to the first, down to the next, Enter.
void CALLBACK ChooseSecondCommand(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  HWND menu = FindWindowA("#32768", nullptr);
  if (!menu) {
    EndMenu();
    return;
  }
  // Posted, not sent, so the menu's own loop takes the keys in order after this callback has
  // returned.
  for (WPARAM key : {VK_DOWN, VK_DOWN, VK_RETURN}) PostMessageA(menu, WM_KEYDOWN, key, 0);
}

}  // namespace

TEST(PopupMenu, PopsUpInTheFlatOwnerDrawnLook) {
  TOwnerForm owner;
  TPopupMenu menu;
  bool clicked = false;
  TMenuItem& download = menu.Items.Add("a", "下载歌词(&D)...", 5110000, 'D');
  download.OnClick = [&](TMenuItem&) { clicked = true; };
  menu.Items.Add("", "-");
  TMenuItem& checked = menu.Items.Add("b", "总在最前面", 5510000, 'T');
  checked.Checked = true;
  menu.Items.Add("c", "退出", 5610000, MakeShortCut(VK_F4, ssAlt)).Enabled = false;
  // Without a window the timer belongs to the thread, and the menu loop dispatches it; it must be
  // set before Popup blocks.
  SetTimer(nullptr, 0, 400, TakeMenuShot);
  menu.Popup(100, 100, owner.Handle());
  ASSERT_TRUE(shot.Seen);
  EXPECT_FALSE(clicked);  // closed without a choice
  int stripe = 0, white = 0;
  for (int y = 0; y < shot.Pixels.Height(); ++y)
    for (int x = 0; x < shot.Pixels.Width(); ++x) {
      // Pixel values read as red, green, blue: RGB(236, 233, 216) of the stripe is EC, E9, D8.
      stripe += shot.Pixels.Pixel(x, y) == 0xECE9D8;
      white += shot.Pixels.Pixel(x, y) == 0xFFFFFF;
    }
  EXPECT_GT(stripe, 100);  // the check-mark column
  EXPECT_GT(white, 100);   // the item background
}

TEST(PopupMenu, RunsTheItemChosenFromTheMenu) {
  TOwnerForm owner;
  TPopupMenu menu;
  std::vector<std::string> clicks;
  auto record = [&](TMenuItem& item) { clicks.push_back(item.Name); };
  menu.Items.Add("first", "下载歌词(&D)...", 5110000).OnClick = record;
  menu.Items.Add("", "-");
  // Has no OnClick, so if the second key press landed here the list of clicks would stay empty.
  menu.Items.Add("hidden", "上传歌词(&U)...", 5120000).Visible = false;
  menu.Items.Add("second", "关联歌词(&L)...", 5130000).OnClick = record;
  SetTimer(nullptr, 0, 200, ChooseSecondCommand);
  menu.Popup(100, 100, owner.Handle());
  EXPECT_EQ(clicks, std::vector<std::string>{"second"});  // separator and hidden item skipped
}
