/*
 * Builds a tree of menu items and searches it depth first; children are held by unique_ptr, so
 * references returned by Add stay valid while the vector grows.
 */
#include "forms/MenuItem.h"

TMenuItem& TMenuItem::Add(std::unique_ptr<TMenuItem> item) {
  item->FParent = this;
  FItems.push_back(std::move(item));
  return *FItems.back();
}

TMenuItem& TMenuItem::Add(std::string name, std::string caption, int32_t tag,
                          TShortCut shortCut) {
  return Add(std::make_unique<TMenuItem>(std::move(name), std::move(caption), tag, shortCut));
}

TMenuItem* TMenuItem::Find(const std::string& name) {
  if (Name == name) return this;
  for (auto& item : FItems)
    if (TMenuItem* found = item->Find(name)) return found;
  return nullptr;
}

TMenuItem* TMenuItem::FindShortCut(TShortCut shortCut) {
  // Zero means no shortcut; searching for it would return the first item that has none.
  if (!shortCut) return nullptr;
  for (auto& item : FItems) {
    if (item->ShortCut == shortCut) return item.get();
    if (TMenuItem* found = item->FindShortCut(shortCut)) return found;
  }
  return nullptr;
}
