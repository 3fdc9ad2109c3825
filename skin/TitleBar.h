#pragma once
// The title bar of the skin frame: a child window along the frame's top that
// draws the title pieces of the current theme and the title-bar buttons, tracks
// the button under the mouse and the pressed one, turns button clicks into the
// frame's four button events, and lets the user drag the form by its background.
// It draws no caption text and no icon: Caption and DrawAppIcon are only kept.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "forms/Control.h"
#include "skin/Bitmap32.h"
#include "skin/ThemeDef.h"
#include "skin/TitleBarButton.h"
#include "skin/TitleBarPopupMenu.h"

class TForm;

// Sent by the bar to its form before it draws; the frame answers 0.
constexpr UINT FrameInsetMessage = 0x19BE;

class TVyTitleBar;
using TVyTitleBarButtonClickEvent = std::function<void(TVyTitleBar& sender, int buttonIndex)>;

class TVyTitleBar : public TControl {
 public:
  TVyTitleBar();
  ~TVyTitleBar() override;

  // A child of parent; onFrame: the parent is a skin frame (pieces sit 3 pixels
  // up and left, height less 3). False when Windows refused the window.
  bool Create(HWND parent, bool onFrame);

  TVyTitleBarButtons& Buttons() { return *FButtons; }
  const TVyTitleBarButtons& Buttons() const { return *FButtons; }
  TVyTitleBarPopupMenu& SystemMenu() { return *FSystemMenu; }

  TVyUIStyle UIStyle() const { return FUIStyle; }
  void SetUIStyle(TVyUIStyle value);
  bool Custom() const { return FCustom; }
  void SetCustom(bool value) { FCustom = value; }
  bool FormActive() const { return FFormActive; }
  void SetFormActive(bool value);
  void SetAutoSize(bool value);
  bool IsOnFrame() const { return FOnFrame; }
  bool Pressed() const { return FPressed; }
  int HotIndex() const { return FHotIndex; }

  std::string Caption;
  int32_t ButtonInterval = 0;
  bool DrawAppIcon = false;
  int32_t RoundCorner = 0;
  int32_t RoundCornerBottom = 0;

  // The form the bar belongs to (its top-level window's object), or null.
  TForm* ParentForm() const;
  // Form minimum size, height and every button's pictures from the theme.
  void RefreshStyle();
  void RefreshMiniButtons();
  // Draws now (and refreshes the hot index).
  void Repaint();
  // The picture the bar shows, drawn for the cursor at (x, y) in bar coordinates.
  TBitmap32 DrawScene(TPoint cursor);

  // Shows a popup menu at a screen point. Tests replace PopupFunction to see
  // which menu would appear where.
  void ShowPopup(TPopupMenu& menu, int x, int y);
  std::function<void(TPopupMenu& menu, int x, int y)> PopupFunction;

  TVyTitleBarButtonClickEvent OnMenuBtnsClick, OnMiniBtnsClick, OnMinBtnsClick, OnCloseBtnsClick;
  std::function<void(TVyTitleBar& sender, TShiftState, int x, int y)> OnMouseMoveClick;
  std::function<void(TVyTitleBar& sender, TMouseButton, TShiftState, int x, int y)>
      OnMouseDownClick;

 protected:
  void Dispatch(TMessage& m) override;
  bool PaintHook(HDC dc, const RECT& update) override;
  bool EraseHook(HDC) override { return true; }

 private:
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  void MouseMove(TShiftState shift, int x, int y);
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  void DblClick();
  TPoint CursorInBar() const;

  std::unique_ptr<TVyTitleBarButtons> FButtons;
  std::unique_ptr<TVyTitleBarPopupMenu> FSystemMenu;
  TVyUIStyle FUIStyle = TVyUIStyle::Winamp5;
  bool FCustom = false;
  bool FFormActive = true;
  bool FPressed = false;
  bool FOnFrame = false;
  bool FTrackingLeave = false;
  int FHotIndex = -1;
  TPoint FCursor{-1, -1};  // last mouse position seen in a message
};
