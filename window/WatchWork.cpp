// The lyrics window carries out, on its own thread, what the watch passes
// decided: the paint box's place, the docking record, the skin and colours,
// following the player, and showing, hiding and raising the window.
#include <windows.h>

#include "core/Folders.h"
#include "core/LyricsInfo.h"
#include "core/PlayerWindows.h"
#include "window/DockRecordLock.h"
#include "window/DockRectConvert.h"
#include "window/LyricsMain.h"

namespace {

int DockedIndex(const TSetInfo& info, TWindowId handle) {
  for (int i = 0; i < kDockSlots - 1 && info.DockedWnds[i]; ++i)
    if (WindowId(info.DockedWnds[i]) == handle) return i;
  return -1;
}

// To the top of the z-order without taking the activation from the player.
void RaiseWithoutActivating(HWND hwnd) {
  SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace

void TfrmOrumaLyrics::CarryOutWatchWork(const TWatchDecisions& w) {
  TLyricsInfo& info = *LyricsInfo;
  if (info.Quitting || !Handle()) return;

  HWND place = w.PlacePaintBox == TPaintBoxPlace::OnForm ? Handle() : pnlLyrics.Handle();
  if (pnbLyrics.ParentWindow() != place) pnbLyrics.SetParentWindow(place);
  if (pnbLyrics.Align != TAlign::Client) pnbLyrics.SetAlign(TAlign::Client);

  // Following decided on a record that has been rebuilt since the pass read
  // it (a drag, a rescan, a new snap) is dropped whole, the move with it.
  bool follow = false;
  {
    std::lock_guard<std::recursive_mutex> lock(DockRecordMutex);
    follow = DockWorkHolds(w, DockRecordGeneration, DockRefreshing);
    if (follow) {
      if (w.DockMainRect && WindowId(info.DockMainWnd) == w.DockMainFor)
        info.DockMainRect = ToRect(*w.DockMainRect);
      for (const TDockedEntry& e : w.DockedRects)
        if (int i = DockedIndex(info, e.Handle); i >= 0) info.DockedRects[i] = ToRect(e.Rect);
      for (TWindowId h : w.Undock)
        if (int i = DockedIndex(info, h); i >= 0) info.DockedSides[i] = 0;
    }
  }
  if (w.RefillTargets || w.FirstDocking) RefillDockTargets();
  if (w.FirstDocking) {
    info.DockPos = POINT{Left(), Top()};
    SnapToPlayerWindows(info.DockPos);  // the record only: the window stays where it is
  }

  if (w.ApplySkin) {
    RebuildPlayerSkinTheme = true;  // from the new bitmap, whatever its path
    ApplySkin(1);
  }
  if (w.ApplyColorScheme) {
    ApplyColorScheme();
    info.ColorsChanged = false;
  }

  if (follow && w.MoveTo && (w.MoveTo->X != Left() || w.MoveTo->Y != Top()))
    SetWindowPos(Handle(), nullptr, w.MoveTo->X, w.MoveTo->Y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (w.Restore && IsIconic(Handle())) ShowWindow(Handle(), SW_SHOWNOACTIVATE);
  if (w.SetVisible && *w.SetVisible != Visible()) {
    if (*w.SetVisible) ShowNoActivate();
    else Hide();
  }
  if (w.BringToFront || w.RaiseAbovePlayer) RaiseWithoutActivating(Handle());
  mnuFileInfo->Enabled = FileExists(info.MusicFile);  // after every pass
}
