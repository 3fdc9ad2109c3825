// A Windows Media Player host has no watch thread: on every tick the lyrics
// window keeps its own arrangement, colours and visibility in step with the
// player, as the watch thread does for a Winamp host.
#include <windows.h>

#include "core/Folders.h"
#include "core/LyricsInfo.h"
#include "window/LyricsMain.h"
#include "window/WatchPass.h"


void TfrmOrumaLyrics::UpkeepForKind2() {
  TLyricsInfo& info = *LyricsInfo;
  if (pnbLyrics.ParentWindow() != pnlLyrics.Handle()) pnbLyrics.SetParentWindow(pnlLyrics.Handle());
  if (pnbLyrics.Align != TAlign::Client) pnbLyrics.SetAlign(TAlign::Client);

  if (info.ColorsChanged) {
    ApplyColorScheme();
    info.ColorsChanged = false;
  }

  // Follow the player's window, when there is one to follow. A player away
  // (hidden or parked) keeps the window hidden, lyrics or not.
  bool playerAway = false;
  if (info.WithPlayerFocusMinRst != 1 && info.PlayerWnd) {
    if (IsWindowVisible(info.PlayerWnd)) {
      RECT player{};
      GetWindowRect(info.PlayerWnd, &player);
      const bool onAMonitor = MonitorFromRect(&player, MONITOR_DEFAULTTONULL) != nullptr;
      if (PlayerParked(IsIconic(info.PlayerWnd) != FALSE, player.left, onAMonitor)) {
        playerAway = true;
        HiddenByUser = false;
        Hide();
      } else if (!HiddenByUser && info.GcWHideIfNoLyrics != 1) {
        if (IsIconic(Handle())) ShowWindow(Handle(), SW_RESTORE);
        if (!IsWindowVisible(Handle())) Show();
      }
    } else {
      playerAway = true;
      Hide();
      HiddenByUser = false;
    }
  }

  mnuFileInfo->Enabled = FileExists(info.MusicFile);

  if (info.GcWHideIfNoLyrics == 1 && !playerAway) {
    const size_t lines = info.LyricsLines.size();
    if (IsWindowVisible(Handle()) && lines < 4)
      Hide();
    else if (!IsWindowVisible(Handle()) && !HiddenByUser && lines > 3)
      Show();
  }
}
