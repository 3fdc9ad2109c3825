#include "forms/PopupMenu.h"

#include <gtest/gtest.h>

namespace {

std::string MenuText(HMENU menu, int pos) {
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
  ASSERT_EQ(GetMenuItemCount(m), 3);
  EXPECT_EQ(MenuText(m, 0), "A");
  EXPECT_EQ(GetMenuState(m, 1, MF_BYPOSITION) & MF_SEPARATOR, UINT(MF_SEPARATOR));
  HMENU subMenu = GetSubMenu(m, 2);
  ASSERT_NE(subMenu, nullptr);
  EXPECT_EQ(MenuText(subMenu, 0), "B");
  const UINT state = GetMenuState(subMenu, 0, MF_BYPOSITION);
  EXPECT_TRUE(state & MF_CHECKED);
  EXPECT_TRUE(state & MF_GRAYED);

  EXPECT_EQ(built.CommandOf(&a), 1u);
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
