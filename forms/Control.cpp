#include "forms/Control.h"

#include <windowsx.h>

#include <algorithm>
#include <vector>

#include "forms/MenuPainter.h"
#include "forms/PopupMenu.h"
#include "forms/WindowClass.h"

namespace {

// Messages of our windows being handled on this thread, nested modal loops
// included, and the objects whose deletion waits for them to return.
thread_local int dispatchDepth = 0;
// Null while nothing waits: the first deferred Release allocates it and FreePending frees it with
// the batch.
thread_local std::vector<TControl*>* pendingFrees = nullptr;

void FreePending() {
  if (!pendingFrees) return;
  std::vector<TControl*>* frees = pendingFrees;
  pendingFrees = nullptr;  // a destructor that releases another object deletes it at once
  for (TControl* control : *frees) delete control;
  delete frees;
}

}  // namespace

TDispatchScope::TDispatchScope() { ++dispatchDepth; }

TDispatchScope::~TDispatchScope() {
  // Only the outermost scope frees: leaving a handler at depth 2 gives 1, and the queue stays.
  if (--dispatchDepth == 0) FreePending();
}

TShiftState KeyboardShiftState() {
  TShiftState shift = 0;
  if (GetKeyState(VK_SHIFT) < 0) shift |= ssShift;
  if (GetKeyState(VK_CONTROL) < 0) shift |= ssCtrl;
  if (GetKeyState(VK_MENU) < 0) shift |= ssAlt;
  return shift;
}

TControl::~TControl() {
  // An object deleted directly while queued takes itself off the list, or FreePending would delete
  // it a second time. Inside FreePending the pointer is already null and this is skipped.
  if (FFreePending && pendingFrees) {
    auto& list = *pendingFrees;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
  DestroyHandle();
}

void TControl::DestroyHandle() {
  if (!FHandle) return;
  // Unbind first: a procedure installed by a derived class must not run now.
  SetWindowLongPtrA(FHandle, GWLP_USERDATA, 0);
  // FHandle is cleared before DestroyWindow, so a repeated call returns at the top.
  HWND handle = FHandle;
  FHandle = nullptr;
  DestroyWindow(handle);
}

TControl* TControl::FromHandle(HWND hwnd) {
  if (!hwnd) return nullptr;
  // The user data of a foreign window may hold anything, so it is read as an object only when the
  // window's class uses our procedure.
  if (reinterpret_cast<WNDPROC>(GetClassLongPtrA(hwnd, GCLP_WNDPROC)) != StaticWindowProc)
    return nullptr;
  return reinterpret_cast<TControl*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
}

LRESULT CALLBACK TControl::StaticWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  TOurFrame frame;  // outlives the frees below
  TControl* self = nullptr;
  if (msg == WM_NCCREATE) {
    self = static_cast<TControl*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    if (self) {
      self->FHandle = hwnd;
      SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
  } else {
    self = reinterpret_cast<TControl*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  }
  if (!self) return DefWindowProcA(hwnd, msg, wParam, lParam);

  TMessage m{msg, wParam, lParam, 0};
  ++dispatchDepth;
  try {
    // A copy: a handler may install another procedure while this one runs.
    TWndMethod proc = self->WindowProc;
    if (msg == WM_SYSCOMMAND) {
      // The default handling runs the system's move, size and window-menu loops.
      TModalLoop loop;
      proc(m);
    } else {
      proc(m);
    }
  } catch (...) {
    // Nothing may cross back into Windows; the safe answer is the default one.
    m.Result = msg == WM_NCCREATE ? TRUE : 0;
  }
  --dispatchDepth;
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    if (self->FHandle == hwnd) self->FHandle = nullptr;
  }
  if (dispatchDepth == 0) FreePending();
  return m.Result;
}

void TControl::Release() {
  if (dispatchDepth == 0) {
    delete this;
    return;
  }
  // A second Release must not queue the object twice.
  if (FFreePending) return;
  FFreePending = true;
  if (!pendingFrees) pendingFrees = new std::vector<TControl*>();
  pendingFrees->push_back(this);
}

bool TControl::CreateHandle(const TControlArgs& args) {
  if (FHandle) return true;
  const char* cls = EnsureWindowClass(args.ClassName, args.ClassStyle, args.Cursor);
  CreateWindowExA(args.ExStyle, cls, args.Text.c_str(), args.Style, args.Left, args.Top,
                  args.Width, args.Height, args.Parent, nullptr, ThisModule(), this);
  // Success is read from FHandle: WM_NCCREATE sets it, and WM_NCDESTROY clears it again if
  // creation fails later.
  return FHandle != nullptr;
}

RECT TControl::BoundsRect() const {
  RECT rc{};
  if (!FHandle) return rc;
  GetWindowRect(FHandle, &rc);
  HWND parent = GetParent(FHandle);
  // For a top-level window GetParent gives the owner, so only WS_CHILD windows are mapped from
  // screen to parent coordinates.
  if (parent && (GetWindowLongA(FHandle, GWL_STYLE) & WS_CHILD))
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rc), 2);
  return rc;
}

int TControl::Width() const {
  RECT rc = BoundsRect();
  return rc.right - rc.left;
}

int TControl::Height() const {
  RECT rc = BoundsRect();
  return rc.bottom - rc.top;
}

int TControl::ClientWidth() const {
  RECT rc{};
  if (FHandle) GetClientRect(FHandle, &rc);
  return rc.right;
}

int TControl::ClientHeight() const {
  RECT rc{};
  if (FHandle) GetClientRect(FHandle, &rc);
  return rc.bottom;
}

void TControl::SetBounds(int left, int top, int width, int height) {
  if (FHandle)
    SetWindowPos(FHandle, nullptr, left, top, std::max(width, 0), std::max(height, 0),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void TControl::SetParentWindow(HWND parent) {
  if (!FHandle || GetParent(FHandle) == parent) return;
  SetParent(FHandle, parent);
  // A parent of ours lays out its aligned children, this one included; under a foreign parent the
  // control sizes itself once.
  if (TControl* owner = FromHandle(parent)) owner->AlignChildren();
  else if (Align == TAlign::Client) SetAlign(Align);
}

void TControl::SetAlign(TAlign align) {
  Align = align;
  if (align != TAlign::Client || !FHandle) return;
  HWND parent = GetParent(FHandle);
  RECT rc{};
  // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
  if (parent && GetClientRect(parent, &rc)) SetBounds(0, 0, rc.right, rc.bottom);
}

void TControl::AlignChildren() {
  if (!FHandle) return;
  RECT rc{};
  GetClientRect(FHandle, &rc);
  // Walks the direct children only; deeper ones follow through their own parent's WM_SIZE.
  for (HWND child = GetWindow(FHandle, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    TControl* control = FromHandle(child);
    if (control && control->Align == TAlign::Client) control->SetBounds(0, 0, rc.right, rc.bottom);
  }
}

bool TControl::ContextMenuHook(int screenX, int screenY) {
  if (!PopupMenu) return false;
  // A menu asked for by keyboard arrives as -1, -1 and is shown at the mouse pointer instead.
  if (screenX == -1 && screenY == -1) {
    POINT pt{};
    GetCursorPos(&pt);
    screenX = pt.x;
    screenY = pt.y;
  }
  PopupMenu->Popup(screenX, screenY, FHandle);
  return true;
}

// Fires the mouse events and returns false on every path, so DefaultHandler sees the message as
// well.
bool TControl::MouseMessage(TMessage& m) {
  const int x = GET_X_LPARAM(m.LParam), y = GET_Y_LPARAM(m.LParam);
  TShiftState shift = 0;
  if (m.WParam & MK_SHIFT) shift |= ssShift;
  if (m.WParam & MK_CONTROL) shift |= ssCtrl;
  // Mouse messages carry Shift and Ctrl in WParam but not Alt, which is asked for separately.
  if (GetKeyState(VK_MENU) < 0) shift |= ssAlt;
  switch (m.Msg) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      if (!OnMouseDown) return false;
      OnMouseDown(m.Msg == WM_LBUTTONDOWN   ? TMouseButton::Left
                  : m.Msg == WM_RBUTTONDOWN ? TMouseButton::Right
                                            : TMouseButton::Middle,
                  shift, x, y);
      return false;  // the default handling (WM_CONTEXTMENU) still follows
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      if (!OnMouseUp) return false;
      OnMouseUp(m.Msg == WM_LBUTTONUP   ? TMouseButton::Left
                : m.Msg == WM_RBUTTONUP ? TMouseButton::Right
                                        : TMouseButton::Middle,
                shift, x, y);
      return false;
    case WM_MOUSEMOVE:
      if (OnMouseMove) OnMouseMove(shift, x, y);
      return false;
    case WM_LBUTTONDBLCLK:
      if (OnDblClick) OnDblClick();
      return false;
  }
  return false;
}

void TControl::Dispatch(TMessage& m) {
  switch (m.Msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(FHandle, &ps);
      // EndPaint releases the display context even when the paint throws.
      struct TEndPaint {
        HWND Window;
        PAINTSTRUCT* Paint;
        ~TEndPaint() { EndPaint(Window, Paint); }
      } endPaint{FHandle, &ps};
      // The hook's result is not needed: BeginPaint has already validated the update region.
      if (dc) PaintHook(dc, ps.rcPaint);
      return;
    }
    case WM_ERASEBKGND:
      if (EraseHook(reinterpret_cast<HDC>(m.WParam))) {
        m.Result = TRUE;
        return;
      }
      break;
    case WM_SIZE:
      // The children are laid out before SizeHook, which therefore sees their new bounds.
      AlignChildren();
      SizeHook();
      break;
    case WM_TIMER:
      TimerHook(m.WParam);
      return;
    case WM_CONTEXTMENU:
      if (ContextMenuHook(GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam))) return;
      break;
    case WM_COMMAND:
      // LParam is the control's handle; it is zero for menus and accelerators, which get the
      // default handling.
      if (m.LParam) {
        if (TControl* child = FromHandle(reinterpret_cast<HWND>(m.LParam))) {
          child->CommandHook(HIWORD(m.WParam), LOWORD(m.WParam));
          return;
        }
      }
      break;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(m.LParam);
      TControl* child = header ? FromHandle(header->hwndFrom) : nullptr;
      // When the hook returns false, DefaultHandler overwrites whatever it stored in Result.
      if (child && child != this && child->NotifyHook(*header, m.Result)) return;
      break;
    }
    case WM_MEASUREITEM: {
      auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(m.LParam);
      if (mis && mis->CtlType == ODT_MENU && MeasureMenuItem(*mis)) {
        m.Result = TRUE;
        return;
      }
      break;
    }
    case WM_DRAWITEM: {
      auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam);
      if (dis && dis->CtlType == ODT_MENU && DrawMenuItem(*dis)) {
        m.Result = TRUE;
        return;
      }
      break;
    }
    default:
      if (m.Msg >= WM_MOUSEFIRST && m.Msg <= WM_MBUTTONDBLCLK && MouseMessage(m)) return;
      break;
  }
  DefaultHandler(m);
}

void TControl::DefaultHandler(TMessage& m) {
  m.Result = DefWindowProcA(FHandle, m.Msg, m.WParam, m.LParam);
}
