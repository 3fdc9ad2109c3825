#pragma once
// The title bar's small system menu: Minimize, Maximize/Restore and Close,
// each enabled only while the bar has a visible button of that kind.
#include "forms/PopupMenu.h"

class TVyTitleBar;

class TVyTitleBarPopupMenu : public TPopupMenu {
 public:
  explicit TVyTitleBarPopupMenu(TVyTitleBar* bar);

  // Enables the items for the bar's buttons, then pops up at the screen point.
  void PopupAt(int x, int y);
  // Sets the items' Enabled as PopupAt does, without showing the menu.
  void UpdateItems();

  void MinimizeItemClick();
  void MaximizeItemClick();
  void CloseItemClick();

 private:
  TVyTitleBar* FBar;  // not owned
};
