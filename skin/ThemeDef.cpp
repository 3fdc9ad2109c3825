/*
 * Describes the 109 theme elements in one constant table and answers questions about an element id
 * from it. Lookup is by position, not by search: FindThemeElement turns an id into a slot, and the
 * two kind tests build on it, so the range check stands in one place. MakeThemeDef walks the same
 * table to unpack a plain row table into a theme record, letting each element's kind decide
 * whether its row is a rectangle or an integer. Nothing here changes after start-up, and no call
 * depends on an earlier one.
 */
#include "skin/ThemeDef.h"

// Row n must hold id n + 1, because FindThemeElement indexes by position and does not compare the
// Id field. The ThemeId enum counts in the same order, so a row added or moved here needs the same
// change there. Button images come as four rows in the order Down, Up, Def, Gray: MenuBtnDown is
// 54, and 54 + BtnGray (3) is 57, MenuBtnGray. Button positions come in threes: 86 flag, 87 left,
// 88 top. A row too few would still compile and leave a last entry with null Key and Section.
const std::array<TThemeElementInfo, ThemeElementCount> ThemeElements = {{
    {1, "TitleLeft", "StdFull", TThemeKind::Rect, 0},
    {2, "TitleCenter", "StdFull", TThemeKind::Rect, 0},
    {3, "TitleRight", "StdFull", TThemeKind::Rect, 0},
    {4, "TitleSpace", "StdFull", TThemeKind::Rect, 0},
    {5, "GrayTitleLeft", "StdFull", TThemeKind::Rect, 0},
    {6, "GrayTitleCenter", "StdFull", TThemeKind::Rect, 0},
    {7, "GrayTitleRight", "StdFull", TThemeKind::Rect, 0},
    {8, "GrayTitleSpace", "StdFull", TThemeKind::Rect, 0},
    {9, "LeftTop", "StdFull", TThemeKind::Rect, 0},
    {10, "LeftMiddle", "StdFull", TThemeKind::Rect, 0},
    {11, "LeftBottom", "StdFull", TThemeKind::Rect, 0},
    {12, "RightTop", "StdFull", TThemeKind::Rect, 0},
    {13, "RightMiddle", "StdFull", TThemeKind::Rect, 0},
    {14, "RightBottom", "StdFull", TThemeKind::Rect, 0},
    {15, "BottomLeft", "StdFull", TThemeKind::Rect, 0},
    {16, "BottomCenter", "StdFull", TThemeKind::Rect, 0},
    {17, "BottomRight", "StdFull", TThemeKind::Rect, 0},
    {18, "TopHeight", "StdFull", TThemeKind::Value, 18},
    {19, "BottomHeight", "StdFull", TThemeKind::Value, 8},
    {20, "LeftWidth", "StdFull", TThemeKind::Value, 7},
    {21, "RightWidth", "StdFull", TThemeKind::Value, 8},
    {22, "TopRealHeight", "StdFull", TThemeKind::Value, 18},
    {23, "BottomRealHeight", "StdFull", TThemeKind::Value, 8},
    {24, "LeftRealWidth", "StdFull", TThemeKind::Value, 7},
    {25, "RightRealWidth", "StdFull", TThemeKind::Value, 8},
    {26, "MiniTitleLeft", "MiniFull", TThemeKind::Rect, 0},
    {27, "MiniTitleCenter", "MiniFull", TThemeKind::Rect, 0},
    {28, "MiniTitleRight", "MiniFull", TThemeKind::Rect, 0},
    {29, "MiniGrayTitleLeft", "MiniFull", TThemeKind::Rect, 0},
    {30, "MiniGrayTitleCenter", "MiniFull", TThemeKind::Rect, 0},
    {31, "MiniGrayTitleRight", "MiniFull", TThemeKind::Rect, 0},
    {32, "MiniLeft", "MiniFull", TThemeKind::Rect, 0},
    {33, "MiniRight", "MiniFull", TThemeKind::Rect, 0},
    {34, "MiniBottomLeft", "MiniFull", TThemeKind::Rect, 0},
    {35, "MiniBottomCenter", "MiniFull", TThemeKind::Rect, 0},
    {36, "MiniBottomRight", "MiniFull", TThemeKind::Rect, 0},
    {37, "MiniGrayLeft", "MiniFull", TThemeKind::Rect, 0},
    {38, "MiniGrayRight", "MiniFull", TThemeKind::Rect, 0},
    {39, "MiniGrayBottomLeft", "MiniFull", TThemeKind::Rect, 0},
    {40, "MiniGrayBottomCenter", "MiniFull", TThemeKind::Rect, 0},
    {41, "MiniGrayBottomRight", "MiniFull", TThemeKind::Rect, 0},
    {42, "MiniTopHeight", "MiniFull", TThemeKind::Value, 12},
    {43, "MiniBottomHeight", "MiniFull", TThemeKind::Value, 3},
    {44, "MiniLeftWidth", "MiniFull", TThemeKind::Value, 4},
    {45, "MiniRightWidth", "MiniFull", TThemeKind::Value, 31},
    {46, "MiniTopRealHeight", "MiniFull", TThemeKind::Value, 3},
    {47, "MiniBottomRealHeight", "MiniFull", TThemeKind::Value, 3},
    {48, "MiniLeftRealWidth", "MiniFull", TThemeKind::Value, 4},
    {49, "MiniRightRealWidth", "MiniFull", TThemeKind::Value, 31},
    {50, "MinWidth", "Full", TThemeKind::Value, 275},
    {51, "MinHeight", "Full", TThemeKind::Value, 100},
    {52, "MiniMinWidth", "Full", TThemeKind::Value, 275},
    {53, "MiniMinHeight", "Full", TThemeKind::Value, 18},
    {54, "MenuBtnDown", "StdButton", TThemeKind::Rect, 0},
    {55, "MenuBtnUp", "StdButton", TThemeKind::Rect, 0},
    {56, "MenuBtnDef", "StdButton", TThemeKind::Rect, 0},
    {57, "MenuBtnGray", "StdButton", TThemeKind::Rect, 0},
    {58, "MinBtnDown", "StdButton", TThemeKind::Rect, 0},
    {59, "MinBtnUp", "StdButton", TThemeKind::Rect, 0},
    {60, "MinBtnDef", "StdButton", TThemeKind::Rect, 0},
    {61, "MinBtnGray", "StdButton", TThemeKind::Rect, 0},
    {62, "MiniBtnDown", "StdButton", TThemeKind::Rect, 0},
    {63, "MiniBtnUp", "StdButton", TThemeKind::Rect, 0},
    {64, "MiniBtnDef", "StdButton", TThemeKind::Rect, 0},
    {65, "MiniBtnGray", "StdButton", TThemeKind::Rect, 0},
    {66, "CloseBtnDown", "StdButton", TThemeKind::Rect, 0},
    {67, "CloseBtnUp", "StdButton", TThemeKind::Rect, 0},
    {68, "CloseBtnDef", "StdButton", TThemeKind::Rect, 0},
    {69, "CloseBtnGray", "StdButton", TThemeKind::Rect, 0},
    {70, "MiniMenuBtnDown", "MiniButton", TThemeKind::Rect, 0},
    {71, "MiniMenuBtnUp", "MiniButton", TThemeKind::Rect, 0},
    {72, "MiniMenuBtnDef", "MiniButton", TThemeKind::Rect, 0},
    {73, "MiniMenuBtnGray", "MiniButton", TThemeKind::Rect, 0},
    {74, "MiniMinBtnDown", "MiniButton", TThemeKind::Rect, 0},
    {75, "MiniMinBtnUp", "MiniButton", TThemeKind::Rect, 0},
    {76, "MiniMinBtnDef", "MiniButton", TThemeKind::Rect, 0},
    {77, "MiniMinBtnGray", "MiniButton", TThemeKind::Rect, 0},
    {78, "MiniMiniBtnDown", "MiniButton", TThemeKind::Rect, 0},
    {79, "MiniMiniBtnUp", "MiniButton", TThemeKind::Rect, 0},
    {80, "MiniMiniBtnDef", "MiniButton", TThemeKind::Rect, 0},
    {81, "MiniMiniBtnGray", "MiniButton", TThemeKind::Rect, 0},
    {82, "MiniCloseBtnDown", "MiniButton", TThemeKind::Rect, 0},
    {83, "MiniCloseBtnUp", "MiniButton", TThemeKind::Rect, 0},
    {84, "MiniCloseBtnDef", "MiniButton", TThemeKind::Rect, 0},
    {85, "MiniCloseBtnGray", "MiniButton", TThemeKind::Rect, 0},
    {86, "MenuFlag", "StdButtonPos", TThemeKind::Value, 9},
    {87, "MenuButtonLeft", "StdButtonPos", TThemeKind::Value, 0},
    {88, "MenuButtonTop", "StdButtonPos", TThemeKind::Value, 0},
    {89, "MinFlag", "StdButtonPos", TThemeKind::Value, 0},
    {90, "MinButtonLeft", "StdButtonPos", TThemeKind::Value, 31},
    {91, "MinButtonTop", "StdButtonPos", TThemeKind::Value, 3},
    {92, "MiniFlag", "StdButtonPos", TThemeKind::Value, 0},
    {93, "MiniButtonLeft", "StdButtonPos", TThemeKind::Value, 21},
    {94, "MiniButtonTop", "StdButtonPos", TThemeKind::Value, 3},
    {95, "CloseFlag", "StdButtonPos", TThemeKind::Value, 0},
    {96, "CloseButtonLeft", "StdButtonPos", TThemeKind::Value, 11},
    {97, "CloseButtonTop", "StdButtonPos", TThemeKind::Value, 3},
    {98, "MiniMenuFlag", "MiniButtonPos", TThemeKind::Value, 9},
    {99, "MiniMenuButtonLeft", "MiniButtonPos", TThemeKind::Value, 0},
    {100, "MiniMenuButtonTop", "MiniButtonPos", TThemeKind::Value, 0},
    {101, "MiniMinFlag", "MiniButtonPos", TThemeKind::Value, 0},
    {102, "MiniMinButtonLeft", "MiniButtonPos", TThemeKind::Value, 31},
    {103, "MiniMinButtonTop", "MiniButtonPos", TThemeKind::Value, 3},
    {104, "MiniMiniFlag", "MiniButtonPos", TThemeKind::Value, 0},
    {105, "MiniMiniButtonLeft", "MiniButtonPos", TThemeKind::Value, 21},
    {106, "MiniMiniButtonTop", "MiniButtonPos", TThemeKind::Value, 3},
    {107, "MiniCloseFlag", "MiniButtonPos", TThemeKind::Value, 0},
    {108, "MiniCloseButtonLeft", "MiniButtonPos", TThemeKind::Value, 11},
    {109, "MiniCloseButtonTop", "MiniButtonPos", TThemeKind::Value, 3},
}};

// The result points into the constant table: it stays valid for the life of the program and the
// caller must not free it.
const TThemeElementInfo* FindThemeElement(ThemeElementId id) {
  // The check comes before the cast to size_t, which would turn 0 - 1 into a huge index. Ids 0, -1
  // and 110 all end here.
  if (id < 1 || id > ThemeElementCount) return nullptr;
  // Ids count from 1 and slots from 0: id 18 (TopHeight) is slot 17, and id 109 is the last slot,
  // 108.
  return &ThemeElements[size_t(id - 1)];
}

// Also serves as the bounds check for indexing TVyThemeDef::Rects, since an id outside the table
// gives false. Id 64 gives true; ids 18 and 0 give false.
bool IsRectElement(ThemeElementId id) {
  const TThemeElementInfo* info = FindThemeElement(id);
  return info && info->Kind == TThemeKind::Rect;
}

// Not the opposite of IsRectElement: for an id outside 1..109, such as 0 or 110, both are false.
// Callers that need an integer must ask this one.
bool IsValueElement(ThemeElementId id) {
  const TThemeElementInfo* info = FindThemeElement(id);
  return info && info->Kind == TThemeKind::Value;
}

// Takes the numbers as they stand, without the clamping that ThemeFromIni applies, so a table must
// already hold usable values.
TVyThemeDef MakeThemeDef(const std::string& name, const TThemeTable& table) {
  TVyThemeDef theme;
  theme.ThemeName = name;
  for (const TThemeElementInfo& info : ThemeElements) {
    // The row table starts at slot 0 but the arrays of the record are indexed by the id itself: id
    // 18 is read from table[17] and stored in Values[18].
    const TThemeTableEntry& e = table[size_t(info.Id - 1)];
    // The kind comes from ThemeElements, not from the row. For an integer element only A is used;
    // whatever B, C and D hold is dropped.
    if (info.Kind == TThemeKind::Rect)
      theme.Rects[size_t(info.Id)] = MakeRect(e.A, e.B, e.C, e.D);
    else
      theme.Values[size_t(info.Id)] = e.A;
  }
  // The slots not written keep the zeros of their initialisers, so two themes built from equal
  // tables and names compare equal with ==.
  return theme;
}
