#pragma once
// One item of a popup menu, as a model: the real menu is made from it each
// time it pops up. A caption "-" is a separator. An item owns its children.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/ShortCut.h"

class TMenuItem {
 public:
  TMenuItem() = default;
  TMenuItem(std::string name, std::string caption, int32_t tag = 0, TShortCut shortCut = 0)
      : Name(std::move(name)), Caption(std::move(caption)), Tag(tag), ShortCut(shortCut) {}
  TMenuItem(const TMenuItem&) = delete;
  TMenuItem& operator=(const TMenuItem&) = delete;

  std::string Name;
  std::string Caption;
  int32_t Tag = 0;
  std::string Hint;
  bool Checked = false;
  bool Enabled = true;
  bool Visible = true;
  TShortCut ShortCut = 0;
  std::function<void(TMenuItem&)> OnClick;

  bool IsSeparator() const { return Caption == "-"; }
  TMenuItem* Parent() const { return FParent; }
  size_t Count() const { return FItems.size(); }
  TMenuItem& operator[](size_t i) const { return *FItems[i]; }
  // Appends and returns the item, now owned by this one.
  TMenuItem& Add(std::unique_ptr<TMenuItem> item);
  TMenuItem& Add(std::string name, std::string caption, int32_t tag = 0, TShortCut shortCut = 0);
  void Clear() { FItems.clear(); }

  // This item or a descendant with that name, depth first; null when none.
  TMenuItem* Find(const std::string& name);
  // The first descendant (hidden ones included) with that shortcut.
  TMenuItem* FindShortCut(TShortCut shortCut);
  void Click() {
    if (OnClick) OnClick(*this);
  }

 private:
  TMenuItem* FParent = nullptr;
  std::vector<std::unique_ptr<TMenuItem>> FItems;
};
