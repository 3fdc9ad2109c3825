#pragma once
// A popup menu: a model of items (TMenuItem) turned into a real menu each time
// it pops up. Hidden items are left out of the real menu; command ids are small
// numbers mapped back to items (the items' Tags are too large for an id).
// Shortcut keys are looked up in the model, so hidden items answer them too.
#include <windows.h>

#include <functional>
#include <vector>

#include "forms/MenuItem.h"

// The real menu of one pop-up; destroyed with this object.
class TBuiltMenu {
 public:
  TBuiltMenu(TMenuItem& root, bool ownerDraw);
  ~TBuiltMenu();
  TBuiltMenu(const TBuiltMenu&) = delete;
  TBuiltMenu& operator=(const TBuiltMenu&) = delete;

  HMENU Menu() const { return FMenu; }
  // The item of a command id (1, 2, ...), or null.
  TMenuItem* ItemOfCommand(UINT id) const;
  // The command id of an item, 0 when it has none (hidden, separator, submenu).
  UINT CommandOf(const TMenuItem* item) const;

 private:
  void AddItems(HMENU menu, TMenuItem& parent, bool ownerDraw);
  HMENU FMenu = nullptr;
  std::vector<TMenuItem*> FCommands;  // id - 1 -> item; not owned
  std::vector<TMenuItem*> FDrawn;     // items the menu painter may be asked about
};

class TPopupMenu {
 public:
  TMenuItem Items;
  // The flat owner-drawn look (only for an owner that is one of our windows).
  bool OwnerDraw = true;
  std::function<void()> OnPopup;

  // Shows the menu at a screen point and, once it has closed, runs the chosen
  // item's click. The owner (not owned) receives the menu's messages.
  void Popup(int x, int y, HWND owner);
  // Runs the click of the first item with this shortcut; false when none has it.
  bool IsShortCut(WORD key, TShiftState shift);
};
