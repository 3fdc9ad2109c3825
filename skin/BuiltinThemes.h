#pragma once
// The two themes built into the library: the bitmap resources "BaseWinamp2Skin"
// (162 x 78) and "BaseWinamp5Skin" (203 x 118) with their element tables.
// Platform-free apart from where the bitmap bytes come from (BuiltinSkinData.h).

#include "skin/ThemeDef.h"

// The element tables alone, named "WINAMP2" and "WINAMP5".
TVyThemeDef Winamp2ThemeDef();
TVyThemeDef Winamp5ThemeDef();

// Replace the whole theme; CurrentWStyle and SkinFileName are left alone. False
// (and the old theme kept) only if the resource cannot be read.
bool LoadWinamp2Theme();
bool LoadWinamp5Theme();
