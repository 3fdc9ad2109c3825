#include "window/LyricsMain.h"

#include <string>

#include "core/Folders.h"
#include "core/HostInterface.h"
#include "core/LyricsInfo.h"
#include "core/OnlineRequests.h"
#include "core/ThisModule.h"
#include "core/WinampIpc.h"
#include "core/catalog/LyricsReader.h"
#include "forms/DialogIcon.h"
#include "window/ColorSchemeFiles.h"
#include "window/LyricsMenuSetup.h"
#include "window/LookupRequests.h"
#include "window/LyricsWindowControl.h"
#include "window/PlayerWatch.h"
#include "window/TrackChange.h"

// Does not own the form: the constructor sets it and the destructor clears it, so it must be
// tested for null.
TfrmOrumaLyrics* frmOrumaLyrics = nullptr;
// True while the docking tables are being rebuilt; RefillDockTargets then returns at once instead
// of starting a second rebuild.
std::atomic<bool> DockRefreshing{false};
// While true, the upkeep for a kind 2 player does not show the window again; it is reset when that
// player is hidden or parked.
std::atomic<bool> HiddenByUser{false};
std::atomic<int32_t> ColorFileCheckCount{0};
std::atomic<int32_t> SkinBitmapCheckCount{0};
std::atomic<int32_t> PlayerWndScanCount{0};
uint8_t SettingPageIndex = 0;

namespace {

// Posted to the form to resize it after a paint asked for another size.
constexpr UINT kApplyFitMessage = WM_APP + 0x42;

// The plug-in's own icon (resources/MakeIcon.py) at the small size, the one the
// notification area and the dialogs' title bars show; owned by the caller.
HICON LoadPluginIcon() {
  // Loaded without LR_SHARED, so each call yields an icon that needs its own DestroyIcon. Null
  // when the resource cannot be loaded.
  return static_cast<HICON>(LoadImageA(ThisModule(), "OrumaIcon", IMAGE_ICON,
                                       GetSystemMetrics(SM_CXSMICON),
                                       GetSystemMetrics(SM_CYSMICON), 0));
}

// The dialogs' icon: the tray icon's, while the lyrics window exists (not owned).
HICON LyricsWindowIcon() {
  return frmOrumaLyrics ? frmOrumaLyrics->LyricsTrayIcon.Icon() : nullptr;
}

}  // namespace

TfrmOrumaLyrics::TfrmOrumaLyrics() {
  // The stored layout of the form.
  TFormArgs args;
  args.ClassName = "TfrmOrumaLyrics";
  args.BorderStyle = TBorderStyle::Sizeable;
  args.ClientWidth = 277;
  args.ClientHeight = 123;
  args.ScreenCenter = true;
  CreateForm(args);
  FLookupRequests = std::make_unique<TLookupRequests>(Handle());
  SetTransparentColor(true, kTransparentKey);
  PopupMenu = &LyricsMenu;

  // The skin frame fills the form and carries the lyrics panel.
  CreateSkinFrame();
  HWND panelParent = VyForm1 ? VyForm1->Handle() : Handle();
  MinWidth = 275;
  MinHeight = 100;

  pnlLyrics.Create(panelParent, 0, 0, ClientWidth(), ClientHeight());
  // Above the title bar, whose mini style reaches over the lyrics.
  SetWindowPos(pnlLyrics.Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  pnbLyrics.Create(pnlLyrics.Handle());
  pnbLyrics.SetAlign(TAlign::Client);
  pnbLyrics.PopupMenu = &LyricsMenu;
  pnbLyrics.OnPaint = [this](HDC dc) { pnbLyricsPaint(dc); };

  static_cast<TLyricsMenuItems&>(*this) =
      BuildLyricsMenu(LyricsMenu, [this](TMenuItem& item) { mnuMenuClick(item); });
  BindMenuHandlers();
  LyricsTrayIcon.PopupMenu = &LyricsMenu;
  LyricsTrayIcon.OnDblClick = [this] { LyricsTrayIconDblClick(); };
  if (HICON own = LoadPluginIcon()) {
    LyricsTrayIcon.SetIcon(own);  // the tray icon keeps a copy
    DestroyIcon(own);
  }
  LyricsTrayIcon.Loaded();  // without one: the application's icon
  SetDialogIconSource(&LyricsWindowIcon);

  Timer1.SetInterval(255);
  Timer1.OnTimer = [this] { Timer1Timer(); };
  OnCreate = [this] { FormCreate(); };
  OnClose = [this](TCloseAction& action) { FormClose(action); };
  OnResize = [this] { FormResize(); };
  OnDeactivate = [this] { FormDeactivate(); };
  OnKeyDown = [this](WORD& key, TShiftState shift) { FormKeyDown(key, shift); };

  frmOrumaLyrics = this;
  DoCreate();
  Timer1.SetEnabled(true);
}

TfrmOrumaLyrics::~TfrmOrumaLyrics() {
  Timer1.SetEnabled(false);
  FLookupRequests.reset();  // an answer still out finds nothing to go on with
  DestroyHandle();  // the window goes while the members its procedure uses still live
  if (frmOrumaLyrics == this) frmOrumaLyrics = nullptr;
}

void TfrmOrumaLyrics::FormCreate() {
  TLyricsInfo& info = *LyricsInfo;
  const std::string plugin = info.PluginFolder();
  auto click = [this](TMenuItem& item) { mnuMenuClick(item); };

  SetCaption("Oruma Lyrics1.00");
  SetWindowLongA(Handle(), GWL_EXSTYLE, GetWindowLongA(Handle(), GWL_EXSTYLE) | WS_EX_TOOLWINDOW);
  LyricsTrayIcon.SetEnable(info.ShowAtTaskbarAndTray != 1);
  info.SnapDistance = 10;
  FOldWindowProc = WindowProc;
  WindowProc = [this](TMessage& m) { LyricsWindowProc(m); };
  FBackBuffer = std::make_unique<TBackBuffer>();
  FBackBuffer->Canvas().Font.Name = "宋体";
  FBackBuffer->Canvas().Font.Charset = GB2312_CHARSET;
  FBackBuffer->Canvas().Font.Height = -12;
  if (VyForm1) VyForm1->TitleBar().PopupMenu = &LyricsMenu;

  SetInitialMenuState(*this, info);
  AddCharsetItems(*this, info, click);
  AddSkinItems(*this, info, plugin, click);
  // A Winamp before 2.9 is not asked: it wears a classic skin.
  const TPlayerColors colors = PlayerColorSource(info.PlayerKind, info.PlayerVersion, [&] {
    return static_cast<long>(SendPlayer(info.PlayerWnd, 0, IPC_SKINKIND));
  });
  const int32_t skinKind = colors == TPlayerColors::ModernSkin ? 0 : 1;
  AddColorItems(*this, info, plugin, skinKind,
                [this](TMenuItem& item) { mnuColorChangeClick(item); });

  ApplySkin(0);
  if (info.GcWShowTop == 1) mnuMenuClick(*mnuShowTop);
  SkinBitmapCheckCount = 0;
  ColorFileCheckCount = 0;
  PlayerWndScanCount = 0;
  info.FontChanged = true;
  info.TransparencyChanged = true;
  info.ColorsChanged = true;
  delete info.LyricsReader;
  info.LyricsReader = new TLyricsReader(plugin + "db\\");
  info.LyricsFile.clear();
  info.PlayerSkinBitmap = "N";
  info.PlayerColorFile = "N";
  HideUnusedItems(*this);
  FSystemColorsXml = std::make_unique<TXmlResult>();
}

// Settings messages return early because SyncMenuFromSettings calls the old procedure itself;
// falling through would deliver them twice. The download command runs after the old procedure has
// had the message.
void TfrmOrumaLyrics::LyricsWindowProc(TMessage& message) {
  if (message.Msg == WM_LRC_SETTING) {
    SyncMenuFromSettings(message);
    return;
  }
  FOldWindowProc(message);
  if (message.Msg == WM_LRC_DOWNLOAD) {
    mnuMenuClick(*mnuDownload);
    if (LyricsInfo->DownloadWnd) BringWindowToTop(LyricsInfo->DownloadWnd);
  }
}

// Brings the menu in line with settings changed elsewhere; LParam tells which group changed, and
// other values touch nothing here.
void TfrmOrumaLyrics::SyncMenuFromSettings(TMessage& message) {
  FOldWindowProc(message);
  TLyricsInfo& info = *LyricsInfo;
  switch (message.LParam) {
    // Styles 1 to 3 have their own items and any other value falls to multi-line, so 0 checks
    // mnuMultiLineLyrics.
    case 2: {
      TMenuItem* item = info.CurDspStyle == 1   ? mnuDoubleLineLyrics
                        : info.CurDspStyle == 2 ? mnuSingleLineLyrics
                        : info.CurDspStyle == 3 ? mnuLevelScrollLyrics
                                                : mnuMultiLineLyrics;
      item->Checked = true;
      break;
    }
    case 4:
      (info.GcWTransparency == 1 ? mnuBackTransparency : mnuNoTransparency)->Checked = true;
      break;
    case 5:
      // Colours go through the menu commands instead of a mere check mark. A kind 1 player is
      // asked for its skin kind from version 29 on; version 28 takes the Winamp 2 colours without
      // asking.
      if (info.UsePlayerMatchColor != 1) {
        mnuMenuClick(*mnuSkinColor);
      } else if (info.PlayerKind == 1 && info.PlayerVersion >= 29) {
        const bool classic = SendPlayer(info.PlayerWnd, 0, IPC_SKINKIND) == 1;
        mnuMenuClick(classic ? *mnuWinamp2Color : *mnuWinamp5Color);
      } else if (info.PlayerKind == 1 || info.PlayerKind == 2) {
        mnuMenuClick(*mnuWinamp2Color);
      }
      break;
  }
}

// Closing normally only hides the window, so it can be shown again. With Quitting set, the
// resources are released and the form is freed.
void TfrmOrumaLyrics::FormClose(TCloseAction& action) {
  TLyricsInfo& info = *LyricsInfo;
  if (info.Quitting) {
    FSystemColorsXml.reset();
    LyricsTrayIcon.SetEnable(false);
    // A paint may still arrive after this; pnbLyricsPaint checks for the missing buffer and
    // leaves.
    FBackBuffer.reset();
    WindowProc = FOldWindowProc;
    action = TCloseAction::Free;
    return;
  }
  action = TCloseAction::None;
  // In embedded mode the window to hide is the embedding one, not the form inside it.
  HWND target = info.PlayerKind == 1 && IsEmbeddedMode() ? info.EmbedWnd : Handle();
  ShowWindow(target, SW_HIDE);  // the Visible property stays as it is
  if (info.ExitRequested && WatchThreadExists()) PauseWatchThread();
}

void TfrmOrumaLyrics::Timer1Timer() {
  TLyricsInfo& info = *LyricsInfo;
  // An open question keeps messages flowing, ticks included; without this a new tick would start
  // another track check beneath it.
  if (info.AskingOffsetSave) return;
  CheckTrackChange();
  if (info.Quitting) return;  // shut down from inside the tick (a question was open)
  // Comes after the track check, so the published count belongs to the lyrics just loaded.
  PublishLyricsLineCount(info.LyricsLines.size());
  mnuLyricsEdit->Enabled = FileExists(info.LyricsFile);
  FitToPlayerFrame();  // the player's frame may have been resized
  pnbLyrics.Repaint();
  if (info.PlayerKind == 2) UpkeepForKind2();
}

void TfrmOrumaLyrics::CheckTrackChange() {
  if (FLookupRequests) ::CheckTrackChange(*FLookupRequests);
}

// Draws the whole picture off screen and copies it in one go, which avoids flicker since the
// background is not erased.
void TfrmOrumaLyrics::pnbLyricsPaint(HDC dc) {
  const int w = pnbLyrics.ClientWidth(), h = pnbLyrics.ClientHeight();
  if (!FBackBuffer) return;  // released at shut-down
  TLyricsFormSize form{Width(), Height(), MinWidth, MinHeight, IsEmbeddedMode()};
  TLyricsFit fit = PaintLyrics(*LyricsInfo, LyricsInfo->GetPlayTime(0), w, h, form, *FBackBuffer);
  FBackBuffer->Canvas().CopyTo(dc, 0, 0, FBackBuffer->Width(), FBackBuffer->Height());
  if (!fit.ChangeWidth && !fit.ChangeHeight) return;
  // Resizing from inside a paint would paint again within this one.
  FPendingFit = fit;
  // Several paints before the message arrives share one post, and the latest size wins. If posting
  // fails the flag stays false, so the next paint tries again.
  if (!FFitPosted && PostMessageA(Handle(), kApplyFitMessage, 0, 0)) FFitPosted = true;
}

void TfrmOrumaLyrics::ApplyFit() {
  // Cleared before SetBounds, so that a paint caused by the resize can ask for a further fit.
  FFitPosted = false;
  // A dimension that was not asked for keeps its present value, and SetBounds is skipped when
  // neither differs.
  const int width = FPendingFit.ChangeWidth ? FPendingFit.Width : Width();
  const int height = FPendingFit.ChangeHeight ? FPendingFit.Height : Height();
  FPendingFit = TLyricsFit{};
  if (width != Width() || height != Height()) SetBounds(Left(), Top(), width, height);
}

void TfrmOrumaLyrics::Dispatch(TMessage& m) {
  switch (m.Msg) {
    case WM_ERASEBKGND:
      m.Result = 1;  // everything is painted through the back buffer
      return;
    case kApplyFitMessage:
      ApplyFit();
      return;
    case OnlineAnswerMessage:
      DeliverOnlineAnswer(m.WParam);
      return;
  }
  TForm::Dispatch(m);
}
