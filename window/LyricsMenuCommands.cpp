// A stand-in for the menu commands: only always-on-top and Exit, which the
// window's own set-up and closing rely on, until the command table is built.
#include "core/LyricsInfo.h"
#include "window/LyricsMain.h"

void TfrmOrumaLyrics::mnuMenuClick(TMenuItem& item) {
  TLyricsInfo& info = *LyricsInfo;
  switch (item.Tag) {
    case 5510000: {
      const bool top = !mnuShowTop->Checked;
      info.GcWShowTop = top ? 1 : 0;
      mnuShowTop->Checked = top;
      HWND after = top ? HWND_TOPMOST : HWND_NOTOPMOST;
      SetWindowPos(Handle(), after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      if (info.PlayerVersion > 28 && info.EmbedWnd)
        SetWindowPos(info.EmbedWnd, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      break;
    }
    case 5610000:
      info.ExitRequested = true;
      Close();
      break;
  }
}

void TfrmOrumaLyrics::mnuColorChangeClick(TMenuItem& item) { mnuMenuClick(item); }

void TfrmOrumaLyrics::FormKeyDown(WORD& key, TShiftState shift) {
  if (TMenuItem* item = LyricsMenu.Items.FindShortCut(MakeShortCut(key, shift)))
    mnuMenuClick(*item);
}
