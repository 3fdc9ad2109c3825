#pragma once
// The theme made from the player's classic skin: "pledit.bmp" patched with
// pieces of "titlebar.bmp" and of itself, and a fixed element table.
// Platform-free; the files are read by ThemeFiles.h.

#include "skin/Bitmap32.h"
#include "skin/ThemeDef.h"

// The sixteen block copies, in order, onto pledit. Blocks reaching outside
// either picture are clipped (missing pixels black); a move within pledit
// reads its whole source block before writing.
void PatchPlayerSkin(TBitmap32& pledit, const TBitmap32& titlebar);

// The element table, named "WINAMP2SKIN".
TVyThemeDef PlayerSkinThemeDef();
