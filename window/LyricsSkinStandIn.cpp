// Stand-ins for the window modes and skins and the docking handlers (just
// enough arrangement for the window to sit inside the player's frame or float,
// until those parts take their place), and the call of the track check.
#include "core/HostInterface.h"
#include "core/LyricsInfo.h"
#include "window/LyricsMain.h"
#include "window/TrackChange.h"

void TfrmOrumaLyrics::ApplySkin(int Mode) {
  TLyricsInfo& info = *LyricsInfo;
  pnlLyrics.SetColor(info.CurBackColor);
  if (IsEmbeddedMode()) {
    pnbLyrics.SetParentWindow(Handle());
    pnlLyrics.SetVisible(false);
    VyForm1.Visible = false;
    SetBorderStyle(TBorderStyle::None);
    SetParentWindow(info.EmbedWnd);
    RECT rc{};
    GetClientRect(info.EmbedWnd, &rc);
    SetBounds(0, 0, rc.right, rc.bottom);
  } else {
    if (ParentWindow()) {
      SetParentWindow(nullptr);
      SetBorderStyle(TBorderStyle::Sizeable);
      if (Mode == 1)
        SetBounds(info.WindowLeft, info.WindowTop, info.WindowWidth, info.WindowHeight);
    }
    VyForm1.Visible = true;
    pnlLyrics.SetVisible(true);
    pnbLyrics.SetParentWindow(pnlLyrics.Handle());
  }
  FormResize();
}

void TfrmOrumaLyrics::FormResize() {
  if (IsEmbeddedMode() || !pnlLyrics.Handle()) return;
  const RECT m = VyForm1.GetClientMargins();
  pnlLyrics.SetBounds(m.left, m.top, ClientWidth() - m.left - m.right,
                      ClientHeight() - m.top - m.bottom);
}

// Colour schemes are resolved by their own part; until it is in place the
// colours of the settings stay as they are.
void TfrmOrumaLyrics::ApplyColorScheme() {}

void TfrmOrumaLyrics::CheckTrackChange() {
  TTrackCheckHost host;
  ::CheckTrackChange(host);
}
