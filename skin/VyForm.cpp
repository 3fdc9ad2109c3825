#include "skin/VyForm.h"

#include <algorithm>

#include "forms/Form.h"
#include "forms/MessageBox.h"
#include "skin/BitmapDraw.h"
#include "skin/BuiltinThemes.h"
#include "skin/FrameDraw.h"
#include "skin/ThemeFiles.h"
#include "skin/ThemeStore.h"

const char* const OnlyOneFrameMessage =
    "Sorry, You can create only one TVyForm component in one form!";
const char* const CannotBeFormPanelMessage =
    "Sorry, you can't select the Form assign to FormPanel property";

namespace {

TVyForm* FirstFrame(HWND host) {
  // Direct children only, in z order (the order they were made in).
  for (HWND child = GetWindow(host, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (auto* frame = dynamic_cast<TVyForm*>(TControl::FromHandle(child))) return frame;
  return nullptr;
}

}  // namespace

std::unique_ptr<TVyForm> TVyForm::Create(TForm& host) {
  if (!host.Handle()) return nullptr;
  if (FirstFrame(host.Handle())) {
    ShowMessageBox(host.Handle(), OnlyOneFrameMessage, "Error", MB_OK | MB_ICONERROR);
    return nullptr;
  }
  std::unique_ptr<TVyForm> frame(new TVyForm(host));
  // A half-made frame is destroyed here. Its FOldWindowProc is still empty, so Detach leaves the
  // host alone.
  if (!frame->Attach()) return nullptr;
  return frame;
}

TVyForm::TVyForm(TForm& host) : FHost(&host) {}

TVyUIStyle FindFormUIStyle(TForm* form) {
  TVyForm* frame = form && form->Handle() ? FirstFrame(form->Handle()) : nullptr;
  return frame ? frame->UIStyle() : TVyUIStyle::Winamp5;
}

void SetFormBounds(TForm& form, const RECT& rect) {
  SetWindowPos(form.Handle(), nullptr, rect.left, rect.top, rect.right - rect.left,
               rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void GetWorkArea(RECT& rect) { SystemParametersInfoA(SPI_GETWORKAREA, 0, &rect, 0); }

// The host gets its handler back first, so messages sent during the teardown no longer reach this
// object. The title bar, a child window of the frame, goes before the frame's own window.
TVyForm::~TVyForm() {
  Detach();
  FTitleBar.reset();
  DestroyHandle();
}

// Both windows are created before the host is changed, so a false return leaves the host's style,
// minimum sizes and window procedure as they were.
bool TVyForm::Attach() {
  HWND host = FHost->Handle();
  RECT client{};
  GetClientRect(host, &client);
  TControlArgs args;
  args.ClassName = "OrumaSkinFrame";
  args.Parent = host;
  args.Width = client.right;
  args.Height = client.bottom;
  if (!CreateHandle(args)) return false;
  GetWindowRect(host, &FSavedBounds);
  FWasMaximized = IsZoomed(host) != FALSE;
  FTitleBar = std::make_unique<TVyTitleBar>();
  if (!FTitleBar->Create(Handle(), true)) return false;
  // Until a UIStyle is set the host keeps these, whatever the bar took from the theme.
  FHost->MinHeight = 16;
  FHost->MinWidth = 125;
  FTitleBar->Caption = FHost->Caption();
  // A host without a border gets the thin sizing border the pieces lie on.
  if (FHost->BorderStyle() == TBorderStyle::None) FHost->SetBorderStyle(TBorderStyle::Sizeable);
  StripCaption();
  // Saved before it is replaced, since HostWindowProc forwards to it. The lambda holds this, so it
  // must not stay on the host after the frame is gone.
  FOldWindowProc = FHost->WindowProc;
  FHost->WindowProc = [this](TMessage& m) { HostWindowProc(m); };
  SetAlign(TAlign::Client);
  // Comes after the hook, so that the WM_NCCALCSIZE it causes already passes through
  // HostWindowProc and gets the bottom extension.
  RecalculateFrame();
  PlaceTitleBar();
  return true;
}

void TVyForm::Detach() {
  if (FDetached) return;
  FDetached = true;
  HWND host = FHost->Handle();
  if (!host || !FOldWindowProc) return;
  // With FDetached set, HostWindowProc drops messages without forwarding them. The old procedure
  // must therefore be back before the style change below sends its messages.
  FHost->WindowProc = FOldWindowProc;
  SetWindowLongA(host, GWL_STYLE, GetWindowLongA(host, GWL_STYLE) | WS_CAPTION);
  RecalculateFrame();
}

// WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME; either one counts and both are cleared, while
// the sizing border's bit stays. Nothing is written when neither is set, so the WM_STYLECHANGED
// sent by this very change finds no caption and the handler does not go round again.
void TVyForm::StripCaption() {
  HWND host = FHost->Handle();
  const LONG style = GetWindowLongA(host, GWL_STYLE);
  if (style & WS_CAPTION) SetWindowLongA(host, GWL_STYLE, style & ~LONG(WS_CAPTION));
}

// Windows keeps the old frame metrics after a style change until SWP_FRAMECHANGED makes it send
// WM_NCCALCSIZE; position, size and z order stay untouched.
void TVyForm::RecalculateFrame() {
  if (FHost->Handle())
    SetWindowPos(FHost->Handle(), nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// The bar takes the frame's client width but keeps its own height, so this has to run again
// whenever either may have changed.
void TVyForm::PlaceTitleBar() {
  if (FTitleBar && FTitleBar->Handle())
    SetWindowPos(FTitleBar->Handle(), nullptr, 0, 0, ClientWidth(), FTitleBar->Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void TVyForm::SizeHook() {
  PlaceTitleBar();
  InvalidateRect(Handle(), nullptr, FALSE);
}

// The values depend on the loaded theme and the current WStyle, so both must be set before the
// call. A negative value becomes 0.
void TVyForm::ApplyMinimumSizes() {
  FHost->MinHeight = std::max(0, GetThemeValue(ThemeId::MiniMinHeight));
  FHost->MinWidth = std::max(0, GetThemeValue(ThemeId::MiniMinWidth));
}

bool TVyForm::SetUIStyle(TVyUIStyle value, std::string* error) {
  FUIStyle = value;
  bool loaded = true;
  switch (value) {
    case TVyUIStyle::FromThemeFile:
      loaded = LoadThemeFile(error);
      break;
    case TVyUIStyle::Winamp2:
      loaded = LoadWinamp2Theme();
      break;
    case TVyUIStyle::Winamp5:
      loaded = LoadWinamp5Theme();
      break;
    case TVyUIStyle::Winamp2Skin:
      loaded = LoadPlayerSkinTheme(error);
      break;
  }
  // After a failed load the restyling steps below are skipped.
  if (!loaded) return false;
  ApplyMinimumSizes();
  FTitleBar->SetUIStyle(value);
  RecalculateFrame();
  PlaceTitleBar();
  InvalidateRect(Handle(), nullptr, FALSE);
  PaintFrame();
  FTitleBar->RefreshStyle();
  // Placing reads the bar's current height, so it is repeated after the refresh.
  PlaceTitleBar();
  return true;
}

void TVyForm::SetWStyle(int32_t value) {
  FWStyle = value;
  // The theme lookups read this global, so it is set before the minimum sizes are fetched. With
  // the Winamp5 theme, going from 0 to 1 takes the host's minimum height from 100 to 27.
  CurrentWStyle = value;
  ApplyMinimumSizes();
  FTitleBar->RefreshStyle();
  PlaceTitleBar();
  InvalidateRect(Handle(), nullptr, FALSE);
  PaintFrame();
}

bool TVyForm::TitleBarVisible() const { return FTitleBarVisible; }

void TVyForm::SetTitleBarVisible(bool value) {
  if (value == FTitleBarVisible) return;
  FTitleBarVisible = value;
  ShowWindow(FTitleBar->Handle(), value ? SW_SHOWNA : SW_HIDE);
  PlaceTitleBar();
  PaintFrame();
}

// Tests the frame's own WS_VISIBLE bit and not IsWindowVisible, so a frame on a host that is not
// shown yet still counts as visible and already shapes the client area.
bool TVyForm::Visible() const {
  return Handle() && (GetWindowLongA(Handle(), GWL_STYLE) & WS_VISIBLE);
}

void TVyForm::SetVisible(bool value) {
  ShowWindow(Handle(), value ? SW_SHOWNA : SW_HIDE);
  RecalculateFrame();  // the 2-pixel bottom extension follows the frame
}

// Reads as 0 while the title bar is hidden, but the bar keeps the value, which counts again once
// it is shown.
int32_t TVyForm::RoundCorner() const { return FTitleBarVisible ? FTitleBar->RoundCorner : 0; }
void TVyForm::SetRoundCorner(int32_t value) {
  FTitleBar->RoundCorner = value;
  UpdateWindowRegion();
}
int32_t TVyForm::RoundCornerBottom() const {
  return FTitleBarVisible ? FTitleBar->RoundCornerBottom : 0;
}
void TVyForm::SetRoundCornerBottom(int32_t value) {
  FTitleBar->RoundCornerBottom = value;
  UpdateWindowRegion();
}

bool TVyForm::SetFormPanel(TControl* panel) {
  if (panel == this) {
    ShowMessageBox(FHost->Handle(), CannotBeFormPanelMessage, "Error", MB_OK | MB_ICONERROR);
    return false;
  }
  // Null forgets the panel; the one set before keeps its alignment.
  FFormPanel = panel;
  if (panel) panel->SetAlign(TAlign::Client);
  return true;
}

std::string TVyForm::Caption() const { return FTitleBar->Caption; }
void TVyForm::SetCaption(const std::string& value) {
  FTitleBar->Caption = value;
  FHost->SetCaption(value);
}

void TVyForm::GetClientMargins(RECT& margins) const {
  const TRect m = ClientMargins();
  margins = RECT{m.Left, m.Top, m.Right, m.Bottom};
}

int TVyForm::FrameTopHeight() const {
  // The leading :: picks the free function; without it the name would mean this method.
  return FTitleBar && FTitleBarVisible ? ::FrameTopHeight(true) : 0;
}

// The picture is in window coordinates, with 0,0 at the window's outer corner. The screen paths
// pass false for the title bar, because the bar is a window of its own there.
TBitmap32 TVyForm::WindowPicture(bool withTitleBar) {
  RECT window{};
  GetWindowRect(FHost->Handle(), &window);
  TBitmap32 picture(window.right - window.left, window.bottom - window.top,
                    PixelFromColorRef(Color));
  if (withTitleBar && FTitleBarVisible && FTitleBar->Handle()) {
    POINT origin{0, 0};
    // The bar's place is its screen origin less the window's: a window at 100,100 with the bar's
    // origin at 103,103 puts it at 3,3.
    ClientToScreen(FTitleBar->Handle(), &origin);
    const TBitmap32 bar = FTitleBar->DrawScene(TPoint{-1, -1});
    CopyRect(picture,
             MakeRect(origin.x - window.left, origin.y - window.top,
                      origin.x - window.left + bar.Width(), origin.y - window.top + bar.Height()),
             bar, MakeRect(0, 0, bar.Width(), bar.Height()));
  }
  // Drawn last, so that the frame's pieces lie over the edges of the title bar.
  DrawFrame(picture, FTitleBar->FormActive(), FrameTopHeight());
  return picture;
}

TBitmap32 TVyForm::DrawWindow() { return WindowPicture(true); }

void TVyForm::PaintFrame() {
  HWND host = FHost->Handle();
  if (FDetached || !Visible() || !host || IsIconic(host)) return;
  const TBitmap32 picture = WindowPicture(false);
  HDC dc = GetWindowDC(host);
  if (!dc) return;
  // Only the frame's pieces; the client area is the frame panel's to paint.
  RECT window{}, client{};
  GetWindowRect(host, &window);
  GetClientRect(host, &client);
  POINT origin{0, 0};
  ClientToScreen(host, &origin);
  // The client area's offset inside the window, because a window DC starts at the outer corner. A
  // window at x 100 whose client area begins at 103 gives ox 3.
  const int ox = origin.x - window.left, oy = origin.y - window.top;
  ExcludeClipRect(dc, ox, oy, ox + client.right, oy + client.bottom);
  DrawBitmap32(dc, 0, 0, picture);
  ReleaseDC(host, dc);
}

bool TVyForm::PaintHook(HDC dc, const RECT&) {
  if (FDetached || !FHost->Handle()) return true;
  // The title follows whether the host is the active window now: a window that
  // was shown without being activated gets no activation message to say so.
  const bool active = GetActiveWindow() == FHost->Handle();
  if (active != FTitleBar->FormActive()) {
    FTitleBar->SetFormActive(active);
    PaintFrame();
  }
  const TBitmap32 picture = WindowPicture(false);
  RECT window{};
  GetWindowRect(FHost->Handle(), &window);
  POINT origin{0, 0};
  ClientToScreen(Handle(), &origin);
  const int ox = origin.x - window.left, oy = origin.y - window.top;
  DrawBitmap32(dc, 0, 0,
               ExtractRect(picture, MakeRect(ox, oy, ox + ClientWidth(), oy + ClientHeight())));
  return true;
}

// The region is two halves, split at row m, because the top and bottom corners have their own
// ellipse sizes.
void TVyForm::UpdateWindowRegion() {
  HWND host = FHost->Handle();
  if (!host) return;
  RECT window{};
  GetWindowRect(host, &window);
  const int w = window.right - window.left, h = window.bottom - window.top;
  const int m = h / 2;
  const int r = RoundCorner();
  const int rb = std::max(RoundCornerBottom(), 0);  // -1 counts as 0
  // CreateRoundRectRgn leaves out the last column and row, so 1 is added for the region to reach
  // the full width and height.
  HRGN upper = CreateRoundRectRgn(0, 0, w + 1, m + 1, r, r);
  HRGN lower = CreateRoundRectRgn(0, m, w + 1, h + 1, rb, rb);
  // Each half is rounded at all four corners, so the squares fill the ones at the seam again. For
  // w 320, h 150 and r 20, m is 75 and the first two cover rows 35 to 74 at columns 0 to 39 and
  // 280 to 319.
  const RECT squares[] = {{0, m - 2 * r, 2 * r, m},
                          {w - 2 * r, m - 2 * r, w, m},
                          {0, m, 2 * rb, m + 2 * rb},
                          {w - 2 * rb, m, w, m + 2 * rb}};
  for (int i = 0; i < 4; ++i) {
    HRGN square = CreateRectRgnIndirect(&squares[i]);
    CombineRgn(i < 2 ? upper : lower, i < 2 ? upper : lower, square, RGN_OR);
    DeleteObject(square);
  }
  CombineRgn(upper, upper, lower, RGN_OR);
  DeleteObject(lower);
  // The window owns the region from here on.
  if (!SetWindowRgn(host, upper, TRUE)) DeleteObject(upper);
}

// Works in three steps: adjust or answer a message, forward it to the host's own handler, then
// react to the result. A return in the first step keeps the message from the host.
void TVyForm::HostWindowProc(TMessage& m) {
  if (FDetached) return;
  switch (m.Msg) {
    case WM_NCCALCSIZE:
      if (m.WParam && Visible()) {
        auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(m.LParam);
        if (params && params->lppos) {
          const WINDOWPOS& p = *params->lppos;
          // Replaces the proposed window rectangle before the host's handler derives the client
          // area from it, which makes that area 2 rows taller: y 100 and height 150 give a bottom
          // of 252. Only a nonzero WParam means that LParam points to this structure.
          params->rgrc[0] = RECT{p.x, p.y, p.x + p.cx, p.y + p.cy + 2};
        }
      }
      break;
    case FrameInsetMessage:
      m.Result = 0;
      return;
    // Windows uses the low four bits of WParam itself, so they are masked off before the
    // comparison.
    case WM_SYSCOMMAND:
      // Alt+Space: our own system menu in place of the window's.
      if ((m.WParam & 0xFFF0) == SC_KEYMENU && m.LParam == VK_SPACE) {
        RECT window{};
        GetWindowRect(FHost->Handle(), &window);
        FTitleBar->SystemMenu().PopupAt(window.left, window.top + FTitleBar->Height());
        m.Result = 0;
        return;
      }
      break;
  }
  // Read once before forwarding, so that both uses agree even if the host's handler shows or hides
  // the frame. WM_NCPAINT is held back while the frame is shown, or the host would draw its own
  // border; for a minimized host it is forwarded below instead.
  const bool shown = Visible();
  if (m.Msg != WM_NCPAINT || !shown) FOldWindowProc(m);
  switch (m.Msg) {
    case WM_ACTIVATE:
      // Set before the painting, because WindowPicture draws the frame from the bar's active
      // state.
      FTitleBar->SetFormActive(LOWORD(m.WParam) != WA_INACTIVE);
      PaintFrame();
      InvalidateRect(Handle(), nullptr, FALSE);
      break;
    case WM_NCPAINT:
      if (shown) {
        if (IsIconic(FHost->Handle()))
          FOldWindowProc(m);
        else
          PaintFrame();
        m.Result = 0;
      }
      break;
    case WM_STYLECHANGED:
      // A border style change puts the caption back: take it off again.
      if (m.WParam == WPARAM(GWL_STYLE) &&
          (GetWindowLongA(FHost->Handle(), GWL_STYLE) & WS_CAPTION)) {
        StripCaption();
        RecalculateFrame();
      }
      break;
    case WM_SIZE: {
      HWND host = FHost->Handle();
      if (FWasMaximized && !IsZoomed(host)) {
        // Cleared before SetFormBounds, which sends another WM_SIZE. Attach alone sets the flag,
        // so this happens at most once per frame.
        FWasMaximized = false;
        SetFormBounds(*FHost, FSavedBounds);
      }
      if (IsZoomed(host)) {
        RECT work{};
        GetWorkArea(work);
        // A work area of 0,0 to 1920,1040 gives -4,-4 to 1924,1039.
        const RECT target{work.left - 4, work.top - 4, work.right + 4, work.bottom - 1};
        RECT now{};
        GetWindowRect(host, &now);
        // Resizing brings WM_SIZE back here; the comparison ends that, since the nested call finds
        // the bounds already right.
        if (!EqualRect(&now, &target)) SetFormBounds(*FHost, target);
      }
      if (!IsIconic(host)) PaintFrame();
      FTitleBar->RefreshMiniButtons();
      UpdateWindowRegion();
      break;
    }
  }
}
