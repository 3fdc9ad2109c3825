/*
 * Runs the skinned title bar as a child window: it paints itself from the theme and turns mouse
 * input into form moves, button clicks and menus. Messages enter through Dispatch, which records
 * the cursor, lets the base class act and then calls the matching mouse handler. Drawing also does
 * the hit test: DrawScene stores the hot button's index in FHotIndex, and the handlers act on that
 * value, so they depend on the latest drawing. Theme and style changes pass through RefreshStyle,
 * which updates the form's minimum size, the buttons and the bar's height before repainting.
 */
#include "skin/TitleBar.h"

#include <windowsx.h>

#include <algorithm>

#include "forms/Form.h"
#include "core/ModalLoop.h"
#include "skin/BitmapDraw.h"
#include "skin/ThemeStore.h"

TVyTitleBar::TVyTitleBar()
    : FButtons(std::make_unique<TVyTitleBarButtons>(this)),
      FSystemMenu(std::make_unique<TVyTitleBarPopupMenu>(this)) {
  for (TVyTitleBarBtnType type : {TVyTitleBarBtnType::VyControlBox, TVyTitleBarBtnType::VyClose,
                                  TVyTitleBarBtnType::VyMini, TVyTitleBarBtnType::VyMin})
    FButtons->Add().SetButtonType(type);
}

// Destroys the window while the members still exist, since messages sent during destruction can
// still reach this class's Dispatch.
TVyTitleBar::~TVyTitleBar() { DestroyHandle(); }

bool TVyTitleBar::Create(HWND parent, bool onFrame) {
  FOnFrame = onFrame;
  TControlArgs args;
  args.ClassName = "OrumaTitleBar";
  args.ClassStyle = CS_DBLCLKS;
  args.Cursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
  args.Parent = parent;
  if (!CreateHandle(args)) return false;
  // Applied again now that a handle exists: without one, RefreshStyle finds no parent form and
  // SetAutoSize changes no bounds.
  SetUIStyle(FUIStyle);
  return true;
}

TForm* TVyTitleBar::ParentForm() const {
  if (!Handle()) return nullptr;
  // Null when the root window is not a TForm, so callers must test the result.
  return dynamic_cast<TForm*>(FromHandle(GetAncestor(Handle(), GA_ROOT)));
}

void TVyTitleBar::SetUIStyle(TVyUIStyle value) {
  FUIStyle = value;
  if (FCustom) return;
  for (size_t i = 0; i < FButtons->Count(); ++i) (*FButtons)[i].SetUIStyle(value);
  RefreshStyle();
}

void TVyTitleBar::SetFormActive(bool value) {
  FFormActive = value;
  Repaint();
}

// The argument is ignored; the height is recomputed on every call. On a frame it is 3 less than
// the theme's height, so 18 gives 15, and a theme height of 2 would give -1, which is raised to 0.
// Off the frame the standard height applies even in mini style.
void TVyTitleBar::SetAutoSize(bool) {
  const int height =
      FOnFrame ? GetThemeValue(IsMiniStyle() ? ThemeId::MiniTopHeight : ThemeId::TopHeight) - 3
               : GetThemeValue(ThemeId::TopHeight);
  if (Handle()) SetBounds(Left(), Top(), Width(), std::max(height, 0));
}

void TVyTitleBar::RefreshStyle() {
  if (FCustom) return;
  if (TForm* form = ParentForm()) {
    // A minimum below 0 means nothing: taken as 0.
    const bool mini = IsMiniStyle();
    form->MinWidth = std::max(0, GetThemeValue(mini ? ThemeId::MiniMinWidth : ThemeId::MinWidth));
    form->MinHeight =
        std::max(0, GetThemeValue(mini ? ThemeId::MiniMinHeight : ThemeId::MinHeight));
  }
  // Buttons and height come before Repaint, because the scene takes the buttons' pictures and the
  // client height as they are at that moment.
  for (size_t i = 0; i < FButtons->Count(); ++i) (*FButtons)[i].ApplyTheme();
  SetAutoSize(true);
  Repaint();
}

void TVyTitleBar::RefreshMiniButtons() {
  for (size_t i = 0; i < FButtons->Count(); ++i) (*FButtons)[i].RefreshMiniPictures();
}

TPoint TVyTitleBar::CursorInBar() const {
  POINT p{};
  // When the position cannot be obtained, the last known one is kept.
  if (!Handle() || !GetCursorPos(&p) || !ScreenToClient(Handle(), &p)) return FCursor;
  return TPoint{p.x, p.y};
}

TBitmap32 TVyTitleBar::DrawScene(TPoint cursor) {
  TTitleBarScene scene;
  scene.Width = ClientWidth();
  scene.Height = ClientHeight();
  scene.FormActive = FFormActive;
  scene.Pressed = FPressed;
  scene.Cursor = cursor;
  scene.OnFrame = FOnFrame;
  if (FOnFrame && ParentForm() && ParentForm()->Handle())
    SendMessageA(ParentForm()->Handle(), FrameInsetMessage, 0, 0);  // answered 0: offset -3
  for (size_t i = 0; i < FButtons->Count(); ++i) {
    const TVyTitleBarButton& b = (*FButtons)[i];
    // The scene holds pointers to the buttons' pictures, so it must not outlive this call or a
    // change to the buttons.
    scene.Buttons.push_back(
        {b.ButtonType(), &b.PicNormal(), &b.PicMouseOn(), &b.PicMouseDown(), b.Transparent()});
  }
  TBitmap32 picture;
  FHotIndex = DrawTitleBar(picture, scene);
  return picture;
}

void TVyTitleBar::Repaint() {
  if (!Handle()) return;
  const TBitmap32 picture = DrawScene(FCursor);
  HDC dc = GetDC(Handle());
  DrawBitmap32(dc, 0, 0, picture);
  ReleaseDC(Handle(), dc);
  // The whole bar has just been drawn directly, so a pending WM_PAINT would only repeat the work.
  ValidateRect(Handle(), nullptr);
}

bool TVyTitleBar::PaintHook(HDC dc, const RECT&) {
  // A paint can arrive without a mouse message, so the real cursor position is fetched first.
  FCursor = CursorInBar();
  DrawBitmap32(dc, 0, 0, DrawScene(FCursor));
  return true;
}

void TVyTitleBar::ShowPopup(TPopupMenu& menu, int x, int y) {
  if (PopupFunction) {
    PopupFunction(menu, x, y);
    return;
  }
  menu.Popup(x, y, Handle());
}

void TVyTitleBar::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button != TMouseButton::Left) return;
  FPressed = true;
  // Besides showing the pressed state, this refreshes FHotIndex for the press position, which the
  // test below relies on.
  Repaint();
  TForm* form = ParentForm();
  if (!form) return;
  // A press on a button must not drag the form, nor can a maximised form be moved. FPressed stays
  // set until MouseUp.
  if (FHotIndex != -1 || IsZoomed(form->Handle())) return;
  if (OnMouseDownClick) {
    OnMouseDownClick(*this, button, shift, x, y);
  } else {
    // Let the system move the form, as a press on a real caption would.
    ReleaseCapture();
    // Lives to the end of the block and so spans the SendMessage, which returns only when the
    // system's move loop has ended.
    TModalLoop loop;
    SendMessageA(form->Handle(), WM_NCLBUTTONDOWN, HTCAPTION, 0);
  }
  // The move loop swallows the button's release, so MouseUp cannot be relied on to clear this.
  FPressed = false;
}

void TVyTitleBar::MouseMove(TShiftState shift, int x, int y) {
  if (OnMouseMoveClick) OnMouseMoveClick(*this, shift, x, y);
  Repaint();
}

void TVyTitleBar::MouseUp(TMouseButton button, TShiftState, int, int) {
  if (button != TMouseButton::Left) return;
  if (FHotIndex >= 0 && size_t(FHotIndex) < FButtons->Count()) {
    // Copied, as is the type, because a click or a callback may repaint and change FHotIndex.
    const int index = FHotIndex;
    TVyTitleBarButton& b = (*FButtons)[size_t(index)];
    const TVyTitleBarBtnType type = b.ButtonType();
    // A control box without a menu of its own opens the bar's PopupMenu, or else the system menu;
    // one with its own menu goes through Click.
    if (type == TVyTitleBarBtnType::VyControlBox && !b.ControlBoxMenu) {
      // The bar's lower left corner, so that the menu opens just beneath it.
      POINT p{0, ClientHeight()};
      ClientToScreen(Handle(), &p);
      if (PopupMenu) {
        ShowPopup(*PopupMenu, p.x, p.y);
      } else {
        FSystemMenu->UpdateItems();
        ShowPopup(*FSystemMenu, p.x, p.y);
      }
    } else {
      b.Click();
      if (OnMenuBtnsClick && type == TVyTitleBarBtnType::VyControlBox)
        OnMenuBtnsClick(*this, index);
      else if (OnMiniBtnsClick && type == TVyTitleBarBtnType::VyMini)
        OnMiniBtnsClick(*this, index);
      else if (OnMinBtnsClick && type == TVyTitleBarBtnType::VyMin)
        OnMinBtnsClick(*this, index);
      else if (OnCloseBtnsClick && type == TVyTitleBarBtnType::VyClose)
        OnCloseBtnsClick(*this, index);
    }
  }
  FPressed = false;
  Repaint();
}

// On the control box this closes the form, and on another button it does nothing more. Elsewhere
// it clicks the first visible VyMini button.
void TVyTitleBar::DblClick() {
  if (FHotIndex >= 0 && size_t(FHotIndex) < FButtons->Count()) {
    if ((*FButtons)[size_t(FHotIndex)].ButtonType() == TVyTitleBarBtnType::VyControlBox)
      if (TForm* form = ParentForm()) form->Close();
    return;
  }
  for (size_t i = 0; i < FButtons->Count(); ++i) {
    TVyTitleBarButton& b = (*FButtons)[i];
    if (b.ButtonType() == TVyTitleBarBtnType::VyMini && b.Visible()) {
      b.Click();
      return;
    }
  }
}

void TVyTitleBar::Dispatch(TMessage& m) {
  // The macros keep the sign: a low word of 0xFFFF is -1, not 65535, which matters while the mouse
  // is captured outside the bar.
  const int x = GET_X_LPARAM(m.LParam), y = GET_Y_LPARAM(m.LParam);
  TShiftState shift = 0;
  if (m.WParam & MK_SHIFT) shift |= ssShift;
  if (m.WParam & MK_CONTROL) shift |= ssCtrl;
  switch (m.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
      FCursor = TPoint{x, y};
      break;
    case WM_LBUTTONDBLCLK:
      FCursor = TPoint{x, y};
      break;
    case WM_MOUSELEAVE:
      // A leave request is used up by this message; clearing the flag lets the next WM_MOUSEMOVE
      // ask again.
      FTrackingLeave = false;
      // Outside the client area, so no button is found hot.
      FCursor = TPoint{-1, -1};
      Repaint();  // clears the hover image
      m.Result = 0;
      return;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCMOUSEMOVE:
      if (TForm* form = ParentForm()) {
        // Non-client mouse messages belong to the form, and its answer is handed back as the bar's
        // own.
        m.Result = SendMessageA(form->Handle(), m.Msg, m.WParam, m.LParam);
        return;
      }
      break;
  }
  TControl::Dispatch(m);  // the bar's own mouse events first
  switch (m.Msg) {
    case WM_LBUTTONDOWN:
      MouseDown(TMouseButton::Left, shift, x, y);
      break;
    case WM_LBUTTONUP:
      MouseUp(TMouseButton::Left, shift, x, y);
      break;
    case WM_MOUSEMOVE:
      if (!FTrackingLeave) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, Handle(), 0};
        FTrackingLeave = TrackMouseEvent(&track) != FALSE;
      }
      MouseMove(shift, x, y);
      break;
    case WM_LBUTTONDBLCLK:
      DblClick();
      break;
  }
}
