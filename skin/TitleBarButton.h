#pragma once
// The buttons of the skin frame's title bar: each holds its kind, its three
// pictures (loaded from the theme in force) and a few flags; the title bar does
// the hit-testing, drawing and event raising. TVyTitleBarButtons is the bar's
// ordered collection of them.
#include <windows.h>

#include <memory>
#include <vector>

#include "skin/Bitmap32.h"
#include "skin/ThemeDef.h"
#include "skin/TitleBarDraw.h"

class TPopupMenu;
class TVyTitleBar;
class TVyTitleBarButtons;

class TVyTitleBarButton {
 public:
  explicit TVyTitleBarButton(TVyTitleBarButtons* collection);

  bool Visible() const { return FVisible; }
  void SetVisible(bool value);
  TVyTitleBarBtnType ButtonType() const { return FButtonType; }
  // A second VyControlBox in one collection is refused with a message box;
  // returns whether the type was taken.
  bool SetButtonType(TVyTitleBarBtnType value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool value);
  int32_t Top() const { return FTop; }
  void SetTop(int32_t value);
  TVyUIStyle UIStyle() const { return FUIStyle; }
  // Stored; the pictures always come from the theme in force.
  void SetUIStyle(TVyUIStyle value);

  const TBitmap32& PicNormal() const { return FPicNormal; }
  const TBitmap32& PicMouseOn() const { return FPicMouseOn; }
  const TBitmap32& PicMouseDown() const { return FPicMouseDown; }
  void SetPicNormal(const TBitmap32& picture);
  void SetPicMouseOn(const TBitmap32& picture);
  void SetPicMouseDown(const TBitmap32& picture);

  TPopupMenu* ControlBoxMenu = nullptr;  // not owned

  void Assign(const TVyTitleBarButton& source);
  // The button's own action: the style toggle refreshes its pictures, the close
  // button closes the bar's form.
  void Click();
  void LoadThemePictures();
  void ApplyTheme();
  void RefreshMiniPictures();

  int Index() const;
  TVyTitleBar* Bar() const;

 private:
  void Changed();

  TVyTitleBarButtons* FCollection;  // not owned
  bool FVisible = true;
  TVyTitleBarBtnType FButtonType = TVyTitleBarBtnType::VyCustom;
  bool FTransparent = false;
  int32_t FTop = 2;
  TVyUIStyle FUIStyle = TVyUIStyle::Winamp5;
  TBitmap32 FPicNormal, FPicMouseOn, FPicMouseDown;
};

class TVyTitleBarButtons {
 public:
  explicit TVyTitleBarButtons(TVyTitleBar* bar) : FBar(bar) {}

  TVyTitleBarButton& Add();
  size_t Count() const { return FItems.size(); }
  TVyTitleBarButton& operator[](size_t index) const { return *FItems[index]; }
  int IndexOf(const TVyTitleBarButton* button) const;
  // Replaces the whole collection with copies of source's buttons.
  void Assign(const TVyTitleBarButtons& source);
  TVyTitleBar* Owner() const { return FBar; }
  // Any change to an item: the bar repaints.
  void Update();

 private:
  TVyTitleBar* FBar;  // not owned; may be null
  std::vector<std::unique_ptr<TVyTitleBarButton>> FItems;
};

// The message of the single-menu-button rule.
extern const char* const OnlyOneControlBoxMessage;
