// Magnetic docking and dragging of the floating lyrics window: the drag snaps
// it to the player's windows and records to which it is docked.
#include <windows.h>

#include "core/LyricsInfo.h"
#include "core/PlayerWindows.h"
#include "window/DockRecordLock.h"
#include "window/DockRectConvert.h"
#include "window/LyricsMain.h"

std::recursive_mutex DockRecordMutex;
// Goes up as each rebuild ends; watch decisions carry the number they were made on, so a changed
// record can be told from the one they saw.
std::atomic<uint32_t> DockRecordGeneration{0};

// The old flag is kept so that an inner rebuild leaves DockRefreshing true and the outermost one
// puts back false.
TDockRecordRebuild::TDockRecordRebuild() : lock_(DockRecordMutex), wasRefreshing_(DockRefreshing) {
  DockRefreshing = true;
}

TDockRecordRebuild::~TDockRecordRebuild() {
  // The body runs before lock_ is released, so the new number and the flag are set while the
  // record is still held.
  ++DockRecordGeneration;
  DockRefreshing = wasRefreshing_;
}

namespace {

TDockTarget TargetOf(HWND hwnd) {
  TDockTarget t{WindowId(hwnd), hwnd && IsWindowVisible(hwnd), {}};
  RECT r{};
  if (t.Visible && GetWindowRect(hwnd, &r)) t.Rect = ToDock(r);
  return t;
}

std::vector<TDockTarget> TargetTable(const TSetInfo& info) {
  std::vector<TDockTarget> targets;
  for (int j = 0; j < kDockSlots && info.PlayerWnds[j]; ++j)
    targets.push_back(TargetOf(info.PlayerWnds[j]));
  return targets;
}

// Writes the targets back closed up, each with its rectangle, and the end mark.
void StoreTargetTable(TSetInfo& info, const std::vector<TDockTarget>& targets) {
  int n = 0;
  for (const TDockTarget& t : targets) {
    // The last slot is kept for the end mark: given room, three targets fill slots 0 to 2 and the
    // null goes into 3.
    if (n == kDockSlots - 1) break;
    info.PlayerWnds[n] = WindowHandle(t.Handle);
    info.PlayerWndRects[n++] = ToRect(t.Rect);
  }
  info.PlayerWnds[n] = nullptr;
  info.PlayerWndRects[n] = RECT{};
}

// The left button as the user knows it: the physical right one when swapped.
bool LeftButtonDown() {
  const int key = GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
  // The high bit means down, which makes the SHORT negative.
  return GetAsyncKeyState(key) < 0;
}

}  // namespace

void TfrmOrumaLyrics::SnapToPlayerWindows(POINT& Pos) {
  TLyricsInfo& info = *LyricsInfo;
  TSnapRequest q;
  q.Pos = TDockPoint{Pos.x, Pos.y};
  q.Width = Width();
  q.Height = Height();
  q.Distance = info.SnapDistance;
  // The setting is inverted: 1 turns the magnet off, other values leave it on.
  q.Magnetic = info.MagneticPlayer != 1;
  // Held from reading the tables to the last write, so no other rebuild comes between.
  TDockRecordRebuild rebuild;
  q.Main = TargetOf(info.DockMainWnd);
  q.Targets = TargetTable(info);
  const TSnapRecord r = SnapToTargets(q);

  Pos = POINT{r.Pos.X, r.Pos.Y};
  info.DockSide = r.DockSide;
  info.DockOffset = r.DockOffset;
  if (r.MainRect) info.DockMainRect = ToRect(*r.MainRect);
  StoreTargetTable(info, r.Targets);
  int n = 0;
  for (const TDockedEntry& e : r.Docked) {
    info.DockedWnds[n] = WindowHandle(e.Handle);
    info.DockedRects[n] = ToRect(e.Rect);
    info.DockedSides[n] = e.Side;
    info.DockedOffsets[n++] = e.Offset;
  }
  // The null ends the list; with nothing docked it lands in slot 0.
  info.DockedWnds[n] = nullptr;
}

void TfrmOrumaLyrics::RefillDockTargets() {
  // When a rebuild is seen under way this returns at once instead of waiting for the mutex.
  if (LyricsInfo->PlayerKind != 1 || DockRefreshing) return;
  TDockRecordRebuild rebuild;
  FindDockingTargets();
}

void TfrmOrumaLyrics::VyForm1MouseDown(TControl& sender, TMouseButton button, TShiftState shift,
                                       int X, int Y) {
  if (button != TMouseButton::Left) return;
  TLyricsInfo& info = *LyricsInfo;
  FDragging = true;
  info.DragOrigin = POINT{X, Y};
  // The control that saw the button go down gets every move until it comes up.
  SetCapture(sender.Handle());
  // For other players the window is dragged without snapping, so no record is built.
  if (info.PlayerKind != 1) return;
  TDockRecordRebuild rebuild;
  FindDockingTargets();
  const TDockTarget main = TargetOf(info.DockMainWnd);
  if (main.Visible) info.DockMainRect = ToRect(main.Rect);
  StoreTargetTable(info, VisibleTargets(TargetTable(info)));
}

void TfrmOrumaLyrics::VyForm1MouseMove(TControl& sender, TShiftState shift, int X, int Y) {
  // The button itself is asked too, so a release that was missed does not leave the window
  // following the mouse.
  if (!FDragging || IsIconic(Handle()) || IsZoomed(Handle()) || !LeftButtonDown()) return;
  TLyricsInfo& info = *LyricsInfo;
  // X counts from the control, which moves along with the window: Left 600, pressed at 60 and now
  // at 97, gives 637.
  info.DockPos = POINT{Left() + X - info.DragOrigin.x, Top() + Y - info.DragOrigin.y};
  if (info.PlayerKind == 1) SnapToPlayerWindows(info.DockPos);
  if (info.DockPos.x != Left() || info.DockPos.y != Top())
    SetBounds(info.DockPos.x, info.DockPos.y, Width(), Height());
}

void TfrmOrumaLyrics::VyForm1MouseUp(TControl& sender, TMouseButton button, TShiftState shift,
                                     int X, int Y) {
  FDragging = false;
  // Capture that has passed to another window is left alone.
  if (GetCapture() == sender.Handle()) ReleaseCapture();
}

// Moves that still arrive through the capture are then ignored.
void TfrmOrumaLyrics::FormDeactivate() { FDragging = false; }

void TfrmOrumaLyrics::BindDragHandlers() {
  if (!VyForm1) return;
  TVyForm& frame = *VyForm1;
  TVyTitleBar& bar = frame.TitleBar();
  // Frame and title bar each pass themselves as sender, so the capture goes to the one that was
  // pressed.
  frame.OnMouseDown = [this, &frame](TMouseButton b, TShiftState s, int x, int y) {
    VyForm1MouseDown(frame, b, s, x, y);
  };
  frame.OnMouseMove = [this, &frame](TShiftState s, int x, int y) {
    VyForm1MouseMove(frame, s, x, y);
  };
  frame.OnMouseUp = [this, &frame](TMouseButton b, TShiftState s, int x, int y) {
    VyForm1MouseUp(frame, b, s, x, y);
  };
  bar.OnMouseDownClick = [this](TVyTitleBar& t, TMouseButton b, TShiftState s, int x, int y) {
    VyForm1MouseDown(t, b, s, x, y);
  };
  bar.OnMouseMoveClick = [this](TVyTitleBar& t, TShiftState s, int x, int y) {
    VyForm1MouseMove(t, s, x, y);
  };
  // The bar keeps the mouse while the drag lasts, so the button comes up there.
  bar.OnMouseUp = [this, &bar](TMouseButton b, TShiftState s, int x, int y) {
    VyForm1MouseUp(bar, b, s, x, y);
  };
}
