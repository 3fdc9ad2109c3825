#pragma once
// The window of a dialog's group box or panel: it holds the controls of the
// rows that name it as their parent, hands their notifications back to them,
// and lets the tab order run through it. A group box draws a flat frame with
// its caption.
#include <windows.h>

#include "forms/Control.h"

class TDialogGroup : public TControl {
 public:
  // args: its place, caption and style. framed: a group box; otherwise a
  // plain panel. font: not owned.
  TDialogGroup(TControlArgs args, bool framed, HFONT font);
  ~TDialogGroup() override { DestroyHandle(); }

 protected:
  void Dispatch(TMessage& m) override;
  bool EraseHook(HDC) override { return true; }
  bool PaintHook(HDC dc, const RECT& update) override;

 private:
  bool framed_;
  HFONT font_;  // not owned
};
