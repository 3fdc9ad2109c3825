#pragma once
// The two file-based theme sources, both reading SkinFileName: a skin folder's
// "skin.ini" and "skin.bmp" (LoadThemeFile), and the player's classic skin,
// "pledit.bmp" with "titlebar.bmp" beside it (LoadPlayerSkinTheme).
//
// Files that are missing, or paths that cannot be used (UNC and device paths;
// for a theme file, anything outside the plug-in folder's "Skins\"), give the
// Winamp 2 theme without a message. A bitmap that exists but cannot be read is
// an error: the function returns false with a message in *error and the old
// theme stays whole.

#include <string>

bool LoadThemeFile(std::string* error = nullptr);
bool LoadPlayerSkinTheme(std::string* error = nullptr);

// The absolute form of path, or "" for a path we refuse (UNC, device, empty).
std::string UsableSkinPath(const std::string& path);
