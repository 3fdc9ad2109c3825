#pragma once
// Small stand-ins for the skin frame and the notification-area icon of the
// lyrics window, until the skin components take their place.
#include <windows.h>

#include <functional>
#include <string>

class TPopupMenu;

// The skin frame: no frame is drawn yet, so it has no margins.
struct TVyFormStandIn {
  std::string UIStyle = "Winamp5";
  int WStyle = 0;
  bool Visible = true;
  TPopupMenu* TitleBarPopupMenu = nullptr;  // not owned
  RECT GetClientMargins() const { return RECT{0, 0, 0, 0}; }
};

// The notification-area icon: only its switch and menu so far.
struct TTrayIconStandIn {
  bool Enable = false;
  TPopupMenu* PopupMenu = nullptr;  // not owned
  std::function<void()> OnDblClick;
};
