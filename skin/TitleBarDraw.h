#pragma once
// Drawing of the skin frame's title bar from the current theme into a bitmap:
// the title pieces, then the buttons with their hover, press and inactive
// images. A function of (theme, size, active, style, cursor), so it can be
// checked pixel by pixel without a window. Platform-free: no <windows.h>.

#include <cstdint>
#include <optional>
#include <vector>

#include "skin/Bitmap32.h"
#include "skin/Geometry.h"

enum class TVyTitleBarBtnType : uint8_t {
  VyMini = 0,        // style toggle (standard <-> mini)
  VyMin = 1,         // minimize
  VyClose = 2,       // close
  VyControlBox = 3,  // menu button, at most one per bar
  VyCustom = 4,      // no theme pictures and no theme position
};

// The theme elements of one button kind in one style.
struct TButtonElements {
  int Down, Up, Def, Gray;  // image element ids
  int Flag, Left, Top;      // position element ids
};
// Nullopt for VyCustom.
std::optional<TButtonElements> ButtonElements(TVyTitleBarBtnType type, bool mini);

// The rectangle (bar coordinates) at which the theme places a button whose
// picture is width x height, for a bar barWidth wide. Flag 0 counts from the
// right end, flag 1 from the left; any other flag, and a VyCustom button, has
// no place: such a button is neither drawn nor hit-tested.
std::optional<TRect> ThemeButtonRect(TVyTitleBarBtnType type, bool mini, int barWidth, int width,
                                     int height);

// What the drawing needs of one button (pictures not owned).
struct TTitleButtonView {
  TVyTitleBarBtnType Type = TVyTitleBarBtnType::VyCustom;
  const TBitmap32* PicNormal = nullptr;
  const TBitmap32* PicMouseOn = nullptr;
  const TBitmap32* PicMouseDown = nullptr;
  bool Transparent = false;  // leave out the picture's bottom-left colour
};

struct TTitleBarScene {
  int Width = 0;
  int Height = 0;
  bool FormActive = true;
  bool Pressed = false;   // left button down on the bar
  TPoint Cursor{-1, -1};  // bar coordinates
  bool OnFrame = true;    // on a frame the pieces sit 3 pixels up and left
  std::vector<TTitleButtonView> Buttons;
};

// The title pieces for the current theme and CurrentWStyle, offset by (x0, y0).
void DrawTitle(TBitmap32& bitmap, bool formActive, int x0, int y0);
// The buttons in order; returns the index of the last one under the cursor
// while the form is active, else -1 (the hot index).
int DrawButtons(TBitmap32& bitmap, const TTitleBarScene& scene);
// A new bitmap of the scene's size (black), title then buttons; returns the hot index.
int DrawTitleBar(TBitmap32& bitmap, const TTitleBarScene& scene);

// Fills gap with piece: stretched when the piece is no wider than the gap,
// else its leftmost gap-wide columns 1:1. A gap of no width draws nothing.
void FillGap(TBitmap32& bitmap, const TRect& gap, const TBitmap32& piece);
