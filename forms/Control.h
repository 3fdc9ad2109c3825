#pragma once
// The base of every window of the form layer: a real window whose object is
// found from its handle. The object is bound to the handle at WM_NCCREATE and
// unbound at WM_NCDESTROY; messages are unpacked once, here, into virtual hooks.
//
// WindowProc is the message entry of the object. It starts as the object's own
// dispatch (Dispatch); a form may keep it and install its own in front, which
// passes messages on to the kept one (a chain of window procedures).
#include <windows.h>

#include <functional>
#include <string>

#include "core/ModalLoop.h"

class TPopupMenu;

struct TMessage {
  UINT Msg = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  LRESULT Result = 0;
};

using TWndMethod = std::function<void(TMessage&)>;

enum class TAlign { None, Client };
enum class TMouseButton { Left, Right, Middle };

// Shift-state bits of key and mouse events.
enum : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4 };
using TShiftState = unsigned;
TShiftState KeyboardShiftState();

// What a control is created with; members carry the defaults.
struct TControlArgs {
  const char* ClassName = "OrumaControl";
  UINT ClassStyle = 0;
  HCURSOR Cursor = nullptr;
  std::string Text;
  DWORD Style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  DWORD ExStyle = 0;
  int Left = 0, Top = 0, Width = 0, Height = 0;
  HWND Parent = nullptr;  // parent (child windows) or owner (top-level); not owned
};

// Counts, while it lives, as one message of our windows being handled: a
// window procedure outside the form layer (the tray icon's, a system control we
// subclass) holds one, so that an object released meanwhile is deleted only
// after it has returned. It is one of our frames on the stack too.
class TDispatchScope {
 public:
  TDispatchScope();
  ~TDispatchScope();
  TDispatchScope(const TDispatchScope&) = delete;
  TDispatchScope& operator=(const TDispatchScope&) = delete;

 private:
  TOurFrame frame_;
};

class TControl {
 public:
  TControl() : WindowProc([this](TMessage& m) { Dispatch(m); }) {}
  virtual ~TControl();
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  HWND Handle() const { return FHandle; }
  // The object of one of our windows, or null for any other window.
  static TControl* FromHandle(HWND hwnd);
  static LRESULT CALLBACK StaticWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

  // Deletes the object (made with new) now, or once the messages being handled
  // have returned when it is called from inside a message handler.
  void Release();

  // Geometry, in the parent's client coordinates (screen for top-level windows).
  RECT BoundsRect() const;
  int Left() const { return BoundsRect().left; }
  int Top() const { return BoundsRect().top; }
  int Width() const;
  int Height() const;
  int ClientWidth() const;
  int ClientHeight() const;
  void SetBounds(int left, int top, int width, int height);

  // Moves the window under another parent; the handle stays the same.
  virtual void SetParentWindow(HWND parent);
  HWND ParentWindow() const { return FHandle ? GetParent(FHandle) : nullptr; }
  // Client: fills the parent's client area, kept so when the parent resizes.
  TAlign Align = TAlign::None;
  void SetAlign(TAlign align);

  // Shown with a right click (WM_CONTEXTMENU), when set; not owned.
  TPopupMenu* PopupMenu = nullptr;

  // Mouse events, in client coordinates.
  std::function<void(TMouseButton, TShiftState, int x, int y)> OnMouseDown;
  std::function<void(TMouseButton, TShiftState, int x, int y)> OnMouseUp;
  std::function<void(TShiftState, int x, int y)> OnMouseMove;
  std::function<void()> OnDblClick;

  TWndMethod WindowProc;

 protected:
  // Creates the window; false when Windows refused it.
  bool CreateHandle(const TControlArgs& args);
  // Unbinds the object, then destroys the window (and its child windows). A
  // derived class calls it first in its destructor, while its members live.
  void DestroyHandle();
  // The object's own message handling: the hooks below, then DefaultHandler.
  virtual void Dispatch(TMessage& m);
  virtual void DefaultHandler(TMessage& m);

  // Hooks; each returns true when it handled the message.
  virtual bool PaintHook(HDC dc, const RECT& update) { return false; }
  virtual bool EraseHook(HDC dc) { return false; }
  virtual void SizeHook() {}
  virtual void TimerHook(UINT_PTR id) {}
  virtual bool ContextMenuHook(int screenX, int screenY);
  virtual void CommandHook(WORD code, WORD id) {}
  // WM_NOTIFY from this control, handed back to it by its parent.
  virtual bool NotifyHook(NMHDR& header, LRESULT& result) { return false; }

  // Re-lays out the children aligned to the client area.
  void AlignChildren();

 private:
  HWND FHandle = nullptr;
  bool FFreePending = false;
  bool MouseMessage(TMessage& m);
};
