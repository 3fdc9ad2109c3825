#pragma once
// A top-level form: caption, border style and parent changed in place on the
// same handle, a Visible property of its own, minimum size, and the events the
// windows of the plug-in use.
//
// Visible is the form's flag: Show, Hide and SetVisible change it (and show or
// hide the window); ShowWindow on the handle leaves it as it is.
#include <windows.h>

#include <atomic>

#include <functional>
#include <string>

#include "forms/Control.h"

enum class TBorderStyle { None, Sizeable, ToolWindow, Single };
enum class TCloseAction { None, Hide, Free, Minimize };

struct TFormArgs {
  const char* ClassName = "OrumaForm";
  std::string Caption;
  TBorderStyle BorderStyle = TBorderStyle::Sizeable;
  DWORD ExStyle = 0;
  DWORD Style = 0;  // added to the border's bits (WS_SYSMENU, WS_MINIMIZEBOX ...)
  int ClientWidth = 300, ClientHeight = 200;
  bool ScreenCenter = true;
  HWND Owner = nullptr;  // not owned
};

class TForm : public TControl {
 public:
  TForm() = default;
  ~TForm() override = default;

  bool Visible() const { return FVisible; }
  void SetVisible(bool visible);
  void Show();
  void Hide() { SetVisible(false); }
  // Visible without taking the activation from the window that has it.
  void ShowNoActivate();
  // Asks OnClose what to do (Hide unless it says otherwise) and does it.
  void Close();

  std::string Caption() const;
  void SetCaption(const std::string& text);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle style);
  void SetClientSize(int width, int height);
  // Inside another window (a child without its own frame) or, with null, top-level.
  void SetParentWindow(HWND parent) override;

  // A colour key: pixels of this colour are see-through (top-level only).
  void SetTransparentColor(bool on, COLORREF key);

  int MinWidth = 0, MinHeight = 0;  // enforced through WM_GETMINMAXINFO

  // Runs once from DoCreate, which a form calls when its controls exist.
  std::function<void()> OnCreate;
  std::function<void(TCloseAction&)> OnClose;
  std::function<void()> OnResize;
  std::function<void()> OnActivate;
  std::function<void()> OnDeactivate;
  std::function<void(WORD& key, TShiftState shift)> OnKeyDown;

 protected:
  bool CreateForm(const TFormArgs& args);
  void DoCreate() {
    if (OnCreate) OnCreate();
  }
  void Dispatch(TMessage& m) override;
  void SizeHook() override;
  void ApplyTransparency();

 private:
  std::atomic<bool> FVisible{false};  // also read by the watch thread
  TBorderStyle FBorderStyle = TBorderStyle::Sizeable;
  bool FTransparent = false;
  COLORREF FTransparentKey = 0;
};
