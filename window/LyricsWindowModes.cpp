// The two arrangements of the lyrics window, inside the player's frame or
// floating in its own skin frame, the theme of the skin frame, the lyrics
// panel inside the frame's margins and the title-bar buttons.
#include <windows.h>

#include <string>

#include "core/Folders.h"
#include "core/HostInterface.h"
#include "core/LyricsInfo.h"
#include "core/Text.h"
#include "core/WinampIpc.h"
#include "skin/ThemeStore.h"
#include "window/LyricsMain.h"
#include "window/SkinArrangement.h"
#include "window/WatchPass.h"

namespace {

constexpr size_t kSkinFolderBuffer = 513;

bool ClassIs(HWND hwnd, const char* lowerName) {
  char name[256] = "";
  if (!hwnd || !GetClassNameA(hwnd, name, sizeof name)) return false;
  return LowerAscii(name) == lowerName;
}

// The window's rectangle on screen as it is when neither minimised nor
// maximised: a minimised window's own rectangle lies far off screen.
RECT NormalScreenRect(HWND hwnd) {
  RECT rect{};
  if (!IsIconic(hwnd) && !IsZoomed(hwnd)) {
    GetWindowRect(hwnd, &rect);
    return rect;
  }
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  if (!GetWindowPlacement(hwnd, &placement)) {
    GetWindowRect(hwnd, &rect);
    return rect;
  }
  rect = placement.rcNormalPosition;
  if (GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD) {
    MapWindowPoints(GetParent(hwnd), HWND_DESKTOP, reinterpret_cast<POINT*>(&rect), 2);
  } else if (!(GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW)) {
    // Workspace coordinates: relative to the work area, not the screen
    // (https://learn.microsoft.com/windows/win32/api/winuser/ns-winuser-windowplacement).
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoA(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &monitor))
      OffsetRect(&rect, monitor.rcWork.left - monitor.rcMonitor.left,
                 monitor.rcWork.top - monitor.rcMonitor.top);
  }
  return rect;
}

bool HasVisibleStyle(HWND hwnd) {
  return hwnd && (GetWindowLongA(hwnd, GWL_STYLE) & WS_VISIBLE);
}

}  // namespace

void TfrmOrumaLyrics::CreateSkinFrame() {
  VyForm1 = TVyForm::Create(*this);
  if (!VyForm1) return;
  VyForm1->SetUIStyle(TVyUIStyle::Winamp5);
  VyForm1->SetWStyle(0);
  TVyTitleBar& bar = VyForm1->TitleBar();
  for (size_t i = 0; i < bar.Buttons().Count(); ++i) bar.Buttons()[i].SetTop(4);
  VyForm1->SetRoundCorner(0);
  // The menu button has no event: the bar pops up its own popup menu.
  bar.OnCloseBtnsClick = [this](TVyTitleBar& b, int i) { VyForm1TitleBarCloseBtnsClick(b, i); };
  bar.OnMinBtnsClick = [this](TVyTitleBar& b, int i) { VyForm1TitleBarMinBtnsClick(b, i); };
  bar.OnMiniBtnsClick = [this](TVyTitleBar& b, int i) { VyForm1TitleBarMiniBtnsClick(b, i); };
  BindDragHandlers();
}

bool TfrmOrumaLyrics::SitsInPlayerFrame() const {
  HWND frame = LyricsInfo->EmbedWnd;
  return frame && Handle() && GetParent(Handle()) == frame;
}

void TfrmOrumaLyrics::ApplySkin(int Mode) {
  TLyricsInfo& info = *LyricsInfo;
  // Meant for this call only, whichever look it chooses.
  const bool rebuild = RebuildPlayerSkinTheme;
  RebuildPlayerSkinTheme = false;
  int32_t skinKind = 0;
  if (AsksPlayerSkinKind(info.PlayerKind, info.PlayerVersion))
    skinKind = static_cast<int32_t>(SendPlayer(info.PlayerWnd, 0, IPC_SKINKIND));
  const bool inFrame = SitsInPlayerFrame();
  // Closed by the user: the form still counts as visible, its window is hidden.
  const bool closedByUser = Visible() && !HasVisibleStyle(inFrame ? info.EmbedWnd : Handle());
  if (Mode == 1) SaveGeometry(skinKind, inFrame);
  pnlLyrics.SetColor(info.CurBackColor);

  TSkinChoice choice;
  choice.PlayerKind = info.PlayerKind;
  choice.PlayerVersion = info.PlayerVersion;
  choice.SkinKindAnswer = skinKind;
  choice.GcWStyle = info.GcWStyle;
  choice.UsePlayerSkin = info.UsePlayerSkin;
  choice.WinampCreateSkin = info.WinampCreateSkin;
  choice.SkinName = info.SkinName;
  choice.HasPlayerFrame = info.EmbedWnd != nullptr;
  const TSkinPlan plan = PlanSkin(choice);

  switch (plan.Branch) {
    case TSkinBranch::NotWinamp:
      break;
    case TSkinBranch::Embedded:
      EnterPlayerFrame(plan.Theme == TSkinTheme::Winamp2 ? TVyUIStyle::Winamp2
                                                         : TVyUIStyle::Winamp5);
      break;
    default:
      PutPaintBoxBack();
      if (VyForm1) VyForm1->SetWStyle(plan.WStyle);
      switch (plan.Theme) {
        case TSkinTheme::FromThemeFile:
          SkinFileName = info.SkinPath;
          SelectTheme(TVyUIStyle::FromThemeFile);
          break;
        case TSkinTheme::PlayerClassicSkin:
          ApplyPlayerClassicSkin(rebuild);
          break;
        case TSkinTheme::Winamp2:
          SelectTheme(TVyUIStyle::Winamp2);
          break;
        case TSkinTheme::Winamp5:
          SelectTheme(TVyUIStyle::Winamp5);
          break;
        case TSkinTheme::Keep:
          break;
      }
      LeavePlayerFrame(inFrame);
      break;
  }

  if (Mode == 1 && plan.ShowForm) ShowForArrangement(plan, closedByUser);
  FormResize();
}

void TfrmOrumaLyrics::SaveGeometry(int32_t skinKind, bool inFrame) {
  TLyricsInfo& info = *LyricsInfo;
  HWND source = Handle();
  if (inFrame) {
    // The player may wrap its frame in a container or two: the container is what moves.
    const char* container =
        info.PlayerVersion >= 50 && skinKind != 1 ? "basewindow_rootwnd" : "winamp gen";
    source = info.EmbedWnd;
    HWND parent = GetParent(source);
    if (ClassIs(parent, container)) {
      source = parent;
      HWND grandparent = GetParent(parent);
      if (ClassIs(grandparent, container)) source = grandparent;
    }
  }
  const RECT rect = NormalScreenRect(source);
  info.WindowLeft = rect.left;
  info.WindowTop = rect.top;
  info.WindowWidth = rect.right - rect.left;
  info.WindowHeight = rect.bottom - rect.top;
}

void TfrmOrumaLyrics::PutPaintBoxBack() {
  pnbLyrics.SetParentWindow(pnlLyrics.Handle());
  pnbLyrics.SetAlign(TAlign::Client);
}

void TfrmOrumaLyrics::LeavePlayerFrame(bool inFrame) {
  if (!inFrame) return;
  const TLyricsInfo& info = *LyricsInfo;
  SetParentWindow(nullptr);
  SetBorderStyle(TBorderStyle::Sizeable);
  if (VyForm1) VyForm1->SetVisible(true);
  SetBounds(info.WindowLeft, info.WindowTop, info.WindowWidth, info.WindowHeight);
}

void TfrmOrumaLyrics::EnterPlayerFrame(TVyUIStyle theme) {
  const TLyricsInfo& info = *LyricsInfo;
  // The panel goes with the hidden skin frame: the paint box sits on the form.
  pnbLyrics.SetParentWindow(Handle());
  pnbLyrics.SetAlign(TAlign::Client);
  if (VyForm1) {
    VyForm1->SetWStyle(0);
    SelectTheme(theme);  // chosen, not shown: the player draws the frame
    VyForm1->SetVisible(false);
  }
  SetBorderStyle(TBorderStyle::None);
  SetParentWindow(info.EmbedWnd);
  FitToPlayerFrame();
}

void TfrmOrumaLyrics::FitToPlayerFrame() {
  if (!SitsInPlayerFrame()) return;
  RECT client{};
  GetClientRect(LyricsInfo->EmbedWnd, &client);
  const RECT now = BoundsRect();
  if (now.left != 0 || now.top != 0 || now.right != client.right || now.bottom != client.bottom)
    SetBounds(0, 0, client.right, client.bottom);
}

void TfrmOrumaLyrics::SelectTheme(TVyUIStyle style) {
  // A skin file that cannot be read leaves the old theme whole; the window
  // goes on with it (this may run from a timer, so no message box).
  if (!VyForm1 || !VyForm1->SetUIStyle(style)) return;
  if (style == TVyUIStyle::Winamp2Skin) FPlayerSkinTheme = SkinFileName;
  else FPlayerSkinTheme.clear();
}

void TfrmOrumaLyrics::ApplyPlayerClassicSkin(bool rebuild) {
  TLyricsInfo& info = *LyricsInfo;
  char folder[kSkinFolderBuffer] = "";
  SendPlayer(info.PlayerWnd, reinterpret_cast<WPARAM>(folder), IPC_GETSKIN);
  folder[kSkinFolderBuffer - 1] = '\0';
  const std::string bitmap = SkinBitmapFileName(folder);
  if (!FileExists(bitmap)) {
    SelectTheme(TVyUIStyle::Winamp2);
    return;
  }
  // The same skin again, and the frame still shows the theme built from it:
  // nothing to build. After another look (a built-in or an own skin) it is
  // built again, whatever path was last loaded.
  const bool shown = VyForm1 && VyForm1->UIStyle() == TVyUIStyle::Winamp2Skin &&
                     LowerAscii(bitmap) == LowerAscii(FPlayerSkinTheme);
  if (shown && LowerAscii(bitmap) == LowerAscii(info.PlayerSkinBitmap.Get()) && !rebuild) return;
  SkinFileName = bitmap;
  info.PlayerSkinBitmap = bitmap;
  SelectTheme(TVyUIStyle::Winamp2Skin);
}

void TfrmOrumaLyrics::ShowForArrangement(const TSkinPlan& plan, bool closedByUser) {
  HWND frame = LyricsInfo->EmbedWnd;
  if (closedByUser) {
    // A change of skin or style never brings back a window the user closed:
    // hidden it stays, in the form the new arrangement is shown again by.
    ShowWindow(Handle(), plan.Embedded ? SW_SHOWNA : SW_HIDE);
    if ((plan.ShowPlayerFrame || plan.HidePlayerFrame) && HasVisibleStyle(frame))
      ShowWindow(frame, SW_HIDE);
    return;
  }
  if (!Visible()) Show();
  if (plan.ShowPlayerFrame && frame && !HasVisibleStyle(frame)) ShowWindow(frame, SW_SHOW);
  if (plan.HidePlayerFrame && HasVisibleStyle(frame)) ShowWindow(frame, SW_HIDE);
}

void TfrmOrumaLyrics::FormResize() {
  if (IsEmbeddedMode() || !VyForm1 || !pnlLyrics.Handle()) return;
  RECT m{};
  VyForm1->GetClientMargins(m);
  // The form's outer size; the 3 pixels are its thin border, which the frame paints over.
  pnlLyrics.SetBounds(m.left - 3, m.top - 3, Width() - m.left - m.right,
                      Height() - m.top - m.bottom);
}

void TfrmOrumaLyrics::VyForm1TitleBarCloseBtnsClick(TVyTitleBar&, int) { Close(); }

void TfrmOrumaLyrics::VyForm1TitleBarMinBtnsClick(TVyTitleBar&, int) {
  HiddenByUser = true;
  Hide();
}

void TfrmOrumaLyrics::VyForm1TitleBarMiniBtnsClick(TVyTitleBar&, int) {
  mnuMenuClick(LyricsInfo->GcWStyle == 1 ? *mnuStandardStyle : *mnuMiniStyle);
}
