#pragma once
// The skin theme: one record of 109 elements, each a rectangle of the skin
// bitmap or an integer, addressed by its element id (1..109). The one table
// below names them all (key, skin.ini section, kind, default); the loaders,
// the accessors and the tests go through it. Platform-free: no <windows.h>.

#include <array>
#include <cstdint>
#include <string>

#include "skin/Geometry.h"

enum class TVyUIStyle : uint8_t { FromThemeFile = 0, Winamp2 = 1, Winamp5 = 2, Winamp2Skin = 3 };

// The number by which the frame, the title bar and the buttons address an element.
using ThemeElementId = int;
constexpr int ThemeElementCount = 109;

enum class TThemeKind : uint8_t { Rect, Value };

struct TThemeElementInfo {
  ThemeElementId Id;
  const char* Key;      // the skin.ini key, also the element's name
  const char* Section;  // the skin.ini section
  TThemeKind Kind;
  int32_t Default;  // skin.ini default of an integer; rectangles default to (0,0,0,0)
};

// Element id - 1 -> its description, in id order.
extern const std::array<TThemeElementInfo, ThemeElementCount> ThemeElements;

// Nullptr for an id outside 1..109.
const TThemeElementInfo* FindThemeElement(ThemeElementId id);
bool IsRectElement(ThemeElementId id);
bool IsValueElement(ThemeElementId id);

// Element ids the drawing code names, in the order of the table.
namespace ThemeId {
// clang-format off
enum : ThemeElementId {
  TitleLeft = 1, TitleCenter, TitleRight, TitleSpace,
  GrayTitleLeft, GrayTitleCenter, GrayTitleRight, GrayTitleSpace,
  LeftTop, LeftMiddle, LeftBottom, RightTop, RightMiddle, RightBottom,
  BottomLeft, BottomCenter, BottomRight,
  TopHeight, BottomHeight, LeftWidth, RightWidth,
  TopRealHeight, BottomRealHeight, LeftRealWidth, RightRealWidth,
  MiniTitleLeft, MiniTitleCenter, MiniTitleRight,
  MiniGrayTitleLeft, MiniGrayTitleCenter, MiniGrayTitleRight,
  MiniLeft, MiniRight, MiniBottomLeft, MiniBottomCenter, MiniBottomRight,
  MiniGrayLeft, MiniGrayRight, MiniGrayBottomLeft, MiniGrayBottomCenter, MiniGrayBottomRight,
  MiniTopHeight, MiniBottomHeight, MiniLeftWidth, MiniRightWidth,
  MiniTopRealHeight, MiniBottomRealHeight, MiniLeftRealWidth, MiniRightRealWidth,
  MinWidth, MinHeight, MiniMinWidth, MiniMinHeight,
  MenuBtnDown, MenuBtnUp, MenuBtnDef, MenuBtnGray,  // 54: button images, 4 per button
  MinBtnDown = 58, MiniBtnDown = 62, CloseBtnDown = 66,
  MiniMenuBtnDown = 70, MiniMinBtnDown = 74, MiniMiniBtnDown = 78, MiniCloseBtnDown = 82,
  MenuFlag = 86,  // button positions, 3 per button: flag, left, top
  MinFlag = 89, MiniFlag = 92, CloseFlag = 95,
  MiniMenuFlag = 98, MiniMinFlag = 101, MiniMiniFlag = 104, MiniCloseFlag = 107,
};
// Offsets within a button's four images.
// clang-format on
inline constexpr ThemeElementId BtnDown = 0, BtnUp = 1, BtnDef = 2, BtnGray = 3;
}  // namespace ThemeId

struct TVyThemeDef {
  std::string ThemeName;
  // Indexed by element id; slot 0 and the slots of the other kind stay zero.
  std::array<TRect, ThemeElementCount + 1> Rects{};
  std::array<int32_t, ThemeElementCount + 1> Values{};

  friend bool operator==(const TVyThemeDef&, const TVyThemeDef&) = default;
};

// One row per element id: a rectangle's Left, Top, Right, Bottom, or an
// integer in the first field. The built-in and player-skin themes are such tables.
struct TThemeTableEntry {
  int32_t A = 0, B = 0, C = 0, D = 0;
};
using TThemeTable = std::array<TThemeTableEntry, ThemeElementCount>;

TVyThemeDef MakeThemeDef(const std::string& name, const TThemeTable& table);
