#pragma once
// The flat look of our owner-drawn menus: white items with a grey stripe for
// the check mark, a framed highlight, shortcut texts at the right. Only items
// of a menu that is up are answered (others may carry any item data).
#include <windows.h>

class TMenuItem;

void RegisterDrawnMenuItem(TMenuItem* item);
void UnregisterDrawnMenuItem(TMenuItem* item);

// False when the message is not about one of our items.
bool MeasureMenuItem(MEASUREITEMSTRUCT& mis);
bool DrawMenuItem(const DRAWITEMSTRUCT& dis);
