#pragma once
// The lyrics window: one form with the lyrics panel and its paint box, the
// popup menu, the 255 ms timer, and the back buffer the painter draws into.
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "core/Xml.h"
#include "forms/BackBuffer.h"
#include "forms/Form.h"
#include "forms/PaintBox.h"
#include "forms/Panel.h"
#include "forms/PopupMenu.h"
#include "forms/Timer.h"
#include "window/LyricsMenuLayout.h"
#include "window/LyricsPainter.h"
#include "skin/TrayIcon.h"
#include "skin/VyForm.h"
#include "window/WatchPass.h"

struct TSkinPlan;  // window/SkinArrangement.h
class TLookupRequests;  // window/LookupRequests.h

class TfrmOrumaLyrics : public TForm, public TLyricsMenuItems {
 public:
  // Creates the window and runs FormCreate; needs the state object.
  TfrmOrumaLyrics();
  ~TfrmOrumaLyrics() override;

  std::unique_ptr<TVyForm> VyForm1;  // the skin frame; null only if Windows refused it
  TPanel pnlLyrics;
  TPaintBox pnbLyrics;
  TPopupMenu LyricsMenu;
  TzmTrayIcon LyricsTrayIcon;
  TTimer Timer1;

  // The window procedure in place before FormCreate, to which ours passes on.
  TWndMethod FOldWindowProc;
  std::unique_ptr<TBackBuffer> FBackBuffer;
  std::unique_ptr<TXmlResult> FSystemColorsXml;  // the player's "system-colors.xml"
  bool FDragging = false;
  // Set by whoever asks ApplySkin to build the theme from the player's classic
  // skin again although its path is the same (its bitmap changed); cleared by
  // the next ApplySkin, whichever look it chooses.
  bool RebuildPlayerSkinTheme = false;

  void FormCreate();
  void LyricsWindowProc(TMessage& message);
  void SyncMenuFromSettings(TMessage& message);
  void FormClose(TCloseAction& action);
  void FormResize();
  void FormDeactivate();
  void FormKeyDown(WORD& key, TShiftState shift);
  void pnbLyricsPaint(HDC dc);
  void Timer1Timer();
  void ApplySkin(int Mode);
  void ApplyColorScheme();
  // The menu's one dispatcher: runs the command of the item's Tag.
  void mnuMenuClick(TMenuItem& item);
  // The items' own handlers: the command, then word to a visible settings dialog.
  void mnuShowTopClick(TMenuItem& item);
  void mnuDisplayLyricsClick(TMenuItem& item);
  void mnuKaraokaClick(TMenuItem& item);
  void mnuTransparencyChangeClick(TMenuItem& item);
  void mnuColorChangeClick(TMenuItem& item);
  void ClearDisplayStyleChecks(int Flag);
  void VyForm1TitleBarCloseBtnsClick(TVyTitleBar& sender, int buttonIndex);
  void VyForm1TitleBarMinBtnsClick(TVyTitleBar& sender, int buttonIndex);
  void VyForm1TitleBarMiniBtnsClick(TVyTitleBar& sender, int buttonIndex);
  void LyricsTrayIconDblClick();

  // Magnetic docking and dragging (LyricsDocking.cpp).
  void SnapToPlayerWindows(POINT& Pos);
  void VyForm1MouseDown(TControl& sender, TMouseButton button, TShiftState shift, int X, int Y);
  void VyForm1MouseMove(TControl& sender, TShiftState shift, int X, int Y);
  void VyForm1MouseUp(TControl& sender, TMouseButton button, TShiftState shift, int X, int Y);
  // Refills the target table with the finder that suits the player.
  void RefillDockTargets();
  // The frame and its title bar drag the window (with the frame in place).
  void BindDragHandlers();
  // The work of the watch passes, on this thread (WatchWork.cpp).
  void CarryOutWatchWork(const TWatchDecisions& work);

 protected:
  void Dispatch(TMessage& m) override;

 private:
  void BindMenuHandlers();
  // A skin or colour set of its own in place of the player's.
  void UseSkin(TMenuItem& item, std::string path, std::string name);
  void UseColors(TMenuItem& item, std::string id, std::string name);
  void SetWindowStyle(int32_t target);
  void ToggleShowTop();
  void CheckTrackChange();
  void UpkeepForKind2();
  void ApplyFit();
  // Window modes (LyricsWindowModes.cpp).
  void CreateSkinFrame();
  bool SitsInPlayerFrame() const;
  void SaveGeometry(int32_t skinKind, bool inFrame);
  void PutPaintBoxBack();
  void LeavePlayerFrame(bool inFrame);
  void EnterPlayerFrame(TVyUIStyle theme);
  void FitToPlayerFrame();
  void SelectTheme(TVyUIStyle style);
  void ApplyPlayerClassicSkin(bool rebuild);
  void ShowForArrangement(const TSkinPlan& plan, bool closedByUser);
  void ApplyColorSource();  // LyricsColorScheme.cpp
  // The "pledit.bmp" the frame's theme was built from; empty while the frame
  // shows any other theme.
  std::string FPlayerSkinTheme;
  TLyricsFit FPendingFit;
  bool FFitPosted = false;
  // The track check's network steps, answered through this window.
  std::unique_ptr<TLookupRequests> FLookupRequests;
};

// The one lyrics window, null while there is none.
extern TfrmOrumaLyrics* frmOrumaLyrics;

// Module variables the watch thread, docking and the title bar share with the window.
extern std::atomic<bool> DockRefreshing;
extern std::atomic<bool> HiddenByUser;
extern std::atomic<int32_t> ColorFileCheckCount;
extern std::atomic<int32_t> SkinBitmapCheckCount;
extern std::atomic<int32_t> PlayerWndScanCount;
extern uint8_t SettingPageIndex;  // page the settings dialog opens at
