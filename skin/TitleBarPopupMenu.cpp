/*
 * Builds a four-entry menu for a title bar and runs its commands on the bar's form or buttons.
 * PopupAt refreshes the Enabled flags before the bar shows the menu, since buttons can be shown or
 * hidden between two popups.
 */
#include "skin/TitleBarPopupMenu.h"

#include "forms/Form.h"
#include "skin/TitleBar.h"

TVyTitleBarPopupMenu::TVyTitleBarPopupMenu(TVyTitleBar* bar) : FBar(bar) {
  Items.Add("MinimizeItem", "Mi&nimize").OnClick = [this](TMenuItem&) { MinimizeItemClick(); };
  Items.Add("MaximizeItem", "Ma&ximize/Restore").OnClick = [this](TMenuItem&) {
    MaximizeItemClick();
  };
  Items.Add("SeparatorItem", "-");
  Items.Add("CloseItem", "&Close").OnClick = [this](TMenuItem&) { CloseItemClick(); };
}

void TVyTitleBarPopupMenu::UpdateItems() {
  auto anyVisible = [this](TVyTitleBarBtnType type) {
    const TVyTitleBarButtons& buttons = FBar->Buttons();
    for (size_t i = 0; i < buttons.Count(); ++i)
      if (buttons[i].ButtonType() == type && buttons[i].Visible()) return true;
    return false;
  };
  // The indexes follow the order of the Add calls in the constructor; 2 is the separator.
  Items[0].Enabled = anyVisible(TVyTitleBarBtnType::VyMin);
  Items[1].Enabled = anyVisible(TVyTitleBarBtnType::VyMini);
  Items[3].Enabled = anyVisible(TVyTitleBarBtnType::VyClose);
}

void TVyTitleBarPopupMenu::PopupAt(int x, int y) {
  UpdateItems();
  FBar->ShowPopup(*this, x, y);
}

void TVyTitleBarPopupMenu::MinimizeItemClick() {
  TForm* form = FBar->ParentForm();
  // A plug-in has no main form of its own: the form is always shown minimized.
  if (form && form->Handle()) ShowWindow(form->Handle(), SW_SHOWMINIMIZED);
}

void TVyTitleBarPopupMenu::MaximizeItemClick() {
  TVyTitleBarButtons& buttons = FBar->Buttons();
  // Each visible style toggle is clicked, not just the first; without one the command does
  // nothing.
  for (size_t i = 0; i < buttons.Count(); ++i)
    if (buttons[i].ButtonType() == TVyTitleBarBtnType::VyMini && buttons[i].Visible())
      buttons[i].Click();
}

void TVyTitleBarPopupMenu::CloseItemClick() {
  if (TForm* form = FBar->ParentForm()) form->Close();
}
