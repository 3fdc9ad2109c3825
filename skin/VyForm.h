#pragma once
// The skin frame: turns its host form into a skinned window. While attached it
// takes the caption bar off the host's window style and puts its own window
// procedure in front of the host's; it fills the host's client area, carries
// the title bar along its top, paints the theme's frame pieces over the border
// and the edge of the client area, gives the host its window region and
// minimum size, and pops up the title bar's system menu on Alt+Space.
//
// The host's thin sizing border is taken as 3 pixels on every side: the top 3
// rows and outer 3 columns of the title zone are painted by the frame, and the
// title bar draws its pieces 3 pixels up and left.
//
// A window procedure chained onto the host's after the frame was attached must
// be taken off before the frame is destroyed.
#include <windows.h>

#include <memory>
#include <string>

#include "forms/Control.h"
#include "skin/Bitmap32.h"
#include "skin/ThemeDef.h"
#include "skin/TitleBar.h"

class TForm;

class TVyForm : public TControl {
 public:
  // The frame of host, attached; null when the host already has one (after
  // the message box "Sorry, You can create only one TVyForm component in one
  // form!") or Windows refused the window. The host must outlive the frame.
  static std::unique_ptr<TVyForm> Create(TForm& host);
  ~TVyForm() override;

  TVyTitleBar& TitleBar() { return *FTitleBar; }
  TForm& Host() { return *FHost; }

  TVyUIStyle UIStyle() const { return FUIStyle; }
  // Loads the theme for value and restyles; false (with the loader's message
  // in *error) when a skin file could not be read.
  bool SetUIStyle(TVyUIStyle value, std::string* error = nullptr);
  int32_t WStyle() const { return FWStyle; }
  void SetWStyle(int32_t value);

  bool TitleBarVisible() const;
  void SetTitleBarVisible(bool value);
  bool Visible() const;
  // Hidden: nothing is painted, the host's own non-client painting runs.
  void SetVisible(bool value);
  int32_t RoundCorner() const;
  void SetRoundCorner(int32_t value);
  int32_t RoundCornerBottom() const;
  void SetRoundCornerBottom(int32_t value);
  // A panel that fills the frame; the frame itself is refused with a message box.
  TControl* FormPanel() const { return FFormPanel; }
  bool SetFormPanel(TControl* panel);
  std::string Caption() const;
  void SetCaption(const std::string& value);
  const char* Version() const { return "5.8"; }

  COLORREF Color = GetSysColor(COLOR_BTNFACE);
  COLORREF BorderColor = 0;
  int32_t BorderWidth = 0;
  bool UIStyleAutoUpdateSub = false;

  // The theme's content margins for the current style, as four widths.
  void GetClientMargins(RECT& margins) const;
  int FrameTopHeight() const;
  void PaintFrame();
  void UpdateWindowRegion();

  // The whole window as the frame would draw it: the frame pieces over a
  // background of Color with the title bar in its place. For tests and
  // screenshots.
  TBitmap32 DrawWindow();

 protected:
  bool PaintHook(HDC dc, const RECT& update) override;
  bool EraseHook(HDC) override { return true; }
  void SizeHook() override;

 private:
  explicit TVyForm(TForm& host);
  bool Attach();
  void Detach();
  void HostWindowProc(TMessage& m);
  void StripCaption();
  void RecalculateFrame();
  void ApplyMinimumSizes();
  void PlaceTitleBar();
  TBitmap32 WindowPicture(bool withTitleBar);

  TForm* FHost;  // not owned
  TControl* FFormPanel = nullptr;  // not owned
  TWndMethod FOldWindowProc;
  std::unique_ptr<TVyTitleBar> FTitleBar;
  TVyUIStyle FUIStyle = TVyUIStyle::FromThemeFile;
  int32_t FWStyle = 0;
  bool FDetached = false;
  bool FTitleBarVisible = true;
  RECT FSavedBounds{};
  bool FWasMaximized = false;
};

extern const char* const OnlyOneFrameMessage;
extern const char* const CannotBeFormPanelMessage;

// The UIStyle of the first frame on form (in child order); Winamp5 when form
// is null or carries none.
TVyUIStyle FindFormUIStyle(TForm* form);
// Left, Top, then Width and Height from rect.
void SetFormBounds(TForm& form, const RECT& rect);
// The desktop work area.
void GetWorkArea(RECT& rect);
