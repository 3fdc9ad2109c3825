// What start-up and shut-down ask of the lyrics window, on TfrmOrumaLyrics.
#include "window/LyricsWindowControl.h"

#include "core/HostInterface.h"
#include "core/LyricsInfo.h"
#include "forms/WindowClass.h"
#include "window/LyricsMain.h"
#include "window/PlayerWatch.h"
#include "window/WatchThread.h"

HWND CreateLyricsWindow() {
  // A form whose window has gone waits only for its handlers to return (a host
  // that loads us again from inside them gets a window of its own).
  if (!frmOrumaLyrics || !frmOrumaLyrics->Handle()) {
    HiddenByUser = false;  // the user may have put an earlier load's window away
    new TfrmOrumaLyrics();  // registers itself in frmOrumaLyrics
    OpenPlayerWatch(LyricsWindowHandle());
    SetWatchPass(PlayerWatchPass);  // the pass of the thread start-up starts next
  }
  return LyricsWindowHandle();
}

HWND LyricsWindowHandle() { return frmOrumaLyrics ? frmOrumaLyrics->Handle() : nullptr; }

void SetLyricsWindowBounds(int left, int top, int width, int height) {
  if (frmOrumaLyrics) frmOrumaLyrics->SetBounds(left, top, width, height);
}

void ShowLyricsWindow(bool show) {
  if (!frmOrumaLyrics) return;
  if (show) frmOrumaLyrics->Show();
  else frmOrumaLyrics->Hide();
}

void BringBackLyricsWindow() {
  TLyricsInfo* info = LyricsInfo;
  if (!info) return;
  HWND target = nullptr;
  if (info->PlayerKind == 1 && IsEmbeddedMode())
    target = info->EmbedWnd;
  else if (info->PlayerKind == 1 || info->PlayerKind == 2)
    target = LyricsWindowHandle();
  if (target) {
    ShowWindow(target, SW_SHOWNORMAL);
    SetForegroundWindow(target);
  }
  info->ExitRequested = false;
  if (WatchThreadExists()) ResumeWatchThread();
}

void FindLyricsDockTargets() {
  if (frmOrumaLyrics) frmOrumaLyrics->RefillDockTargets();
}

void StopLyricsTimer() {
  if (frmOrumaLyrics) frmOrumaLyrics->Timer1.SetEnabled(false);
}

void CloseAndFreeLyricsWindow() {
  ClosePlayerWatch();  // no pass touches the window from here on
  if (!frmOrumaLyrics) return;
  frmOrumaLyrics->Close();  // with Quitting set the form frees itself
  if (frmOrumaLyrics) {
    // Still here: we are inside one of its handlers (shut-down came while the
    // tick's question was open). The window goes now, which also ends the
    // question's box; the object goes when its handlers have returned.
    DestroyWindow(frmOrumaLyrics->Handle());
    return;
  }
  UnregisterWindowClasses();  // a DLL's classes would outlive it
}
