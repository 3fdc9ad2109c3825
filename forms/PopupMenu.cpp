/*
 * Turns the item model into a real menu, tracks it, and maps the returned command id back to the
 * item to click. TBuiltMenu keeps pointers into the model, so the items must stay in place until
 * the built menu is destroyed. Popup ends that lifetime before it runs the click.
 */
#include "forms/PopupMenu.h"

#include "core/ModalLoop.h"

#include "forms/Control.h"
#include "forms/MenuPainter.h"

TBuiltMenu::TBuiltMenu(TMenuItem& root, bool ownerDraw) : FMenu(CreatePopupMenu()) {
  if (FMenu) AddItems(FMenu, root, ownerDraw);
  for (TMenuItem* item : FDrawn) RegisterDrawnMenuItem(item);
}

TBuiltMenu::~TBuiltMenu() {
  for (TMenuItem* item : FDrawn) UnregisterDrawnMenuItem(item);
  if (FMenu) DestroyMenu(FMenu);  // destroys the submenus with it
}

void TBuiltMenu::AddItems(HMENU menu, TMenuItem& parent, bool ownerDraw) {
  for (size_t i = 0; i < parent.Count(); ++i) {
    TMenuItem& item = parent[i];
    if (!item.Visible) continue;
    MENUITEMINFOA mii{};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_DATA;
    mii.dwItemData = reinterpret_cast<ULONG_PTR>(&item);
    mii.fState = (item.Checked ? MFS_CHECKED : 0) | (item.Enabled ? 0 : MFS_DISABLED);
    if (item.IsSeparator()) {
      mii.fType = MFT_SEPARATOR;
    } else {
      mii.fMask |= MIIM_STRING;
      mii.dwTypeData = const_cast<char*>(item.Caption.c_str());
      if (item.Count() > 0) {
        mii.fMask |= MIIM_SUBMENU;
        mii.hSubMenu = CreatePopupMenu();
        if (mii.hSubMenu) AddItems(mii.hSubMenu, item, ownerDraw);
      } else if (FCommands.size() < 0xFFFE) {
        FCommands.push_back(&item);
        mii.fMask |= MIIM_ID;
        // The size after the push is the id: the first command gets 1, which ItemOfCommand finds
        // at index 0, and 0 stays free for no choice.
        mii.wID = static_cast<UINT>(FCommands.size());
      }
    }
    if (ownerDraw) {
      mii.fType |= MFT_OWNERDRAW;
      FDrawn.push_back(&item);
    }
    InsertMenuItemA(menu, GetMenuItemCount(menu), TRUE, &mii);
  }
}

TMenuItem* TBuiltMenu::ItemOfCommand(UINT id) const {
  return id >= 1 && id <= FCommands.size() ? FCommands[id - 1] : nullptr;
}

UINT TBuiltMenu::CommandOf(const TMenuItem* item) const {
  for (size_t i = 0; i < FCommands.size(); ++i)
    if (FCommands[i] == item) return static_cast<UINT>(i + 1);
  return 0;
}

void TPopupMenu::Popup(int x, int y, HWND owner) {
  // Runs before the build, so changes the handler makes to the items show in this popup.
  if (OnPopup) OnPopup();
  TMenuItem* chosen = nullptr;
  {
    TBuiltMenu built(Items, OwnerDraw && TControl::FromHandle(owner));
    // The menu closes on a click elsewhere only when its owner is in front.
    HWND root = GetAncestor(owner, GA_ROOT);
    if (root) SetForegroundWindow(root);
    TModalLoop loop;
    // TPM_RETURNCMD makes the call return the chosen id instead of sending WM_COMMAND; 0, on
    // cancel or failure, gives a null item.
    const UINT id = static_cast<UINT>(TrackPopupMenu(
        built.Menu(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN, x, y, 0,
        owner, nullptr));
    // Goes with SetForegroundWindow above: without a message posted afterwards, the next popup may
    // close as soon as it opens.
    PostMessageA(owner, WM_NULL, 0, 0);
    chosen = built.ItemOfCommand(id);
  }
  if (chosen) chosen->Click();
}

bool TPopupMenu::IsShortCut(WORD key, TShiftState shift) {
  TMenuItem* item = Items.FindShortCut(MakeShortCut(key, shift));
  if (!item) return false;
  item->Click();
  return true;
}
