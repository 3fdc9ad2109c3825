#pragma once
// The lyrics menu's state at creation: check marks from the settings, the
// character-set items from their table, skin items from "Skins\*\Skin.ini",
// colour-set items from "Colors.xml", with the fallbacks when a saved skin or
// colour set is gone, and the items this version hides.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/SetInfo.h"
#include "window/LyricsMenuLayout.h"

using TItemClick = std::function<void(TMenuItem&)>;

constexpr int kCharsetCount = 18;
extern const char* const CharsetCaptions[kCharsetCount];
extern const int32_t CharsetValues[kCharsetCount];

// Marks of display style, window style, transparency, karaoke and the
// Winamp-made skin (which it may switch off: WinampCreateSkin := 0); hides the
// effect items without a command.
void SetInitialMenuState(TLyricsMenuItems& m, TSetInfo& info);

void AddCharsetItems(TLyricsMenuItems& m, const TSetInfo& info, const TItemClick& onClick);

// The "Skin.ini" of every folder under pluginFolder + "Skins\" that has one, in
// the order the folder lists them; at most kMaxSkinFolders entries are looked at.
std::vector<std::string> SkinIniFiles(const std::string& pluginFolder);
constexpr int kMaxSkinFolders = 1000;

// Skin-folder items under pluginFolder + "Skins\", then the skin check marks
// (falling back to the player's skin when the saved one is gone).
void AddSkinItems(TLyricsMenuItems& m, TSetInfo& info, const std::string& pluginFolder,
                  const TItemClick& onClick);

// Colour-set items from pluginFolder + "Colors.xml" when it exists (with the
// default colours for the player's skin kind: 1 classic), then the colour
// check marks. A file the XML reader refuses gives no items.
void AddColorItems(TLyricsMenuItems& m, TSetInfo& info, const std::string& pluginFolder,
                   int32_t playerSkinKind, const TItemClick& onClick);

// Upload, the editors, the tag and file management submenus and the update check.
void HideUnusedItems(TLyricsMenuItems& m);

// At most this many skin folders and colour sets get an item (their Tags end in 01 to 99).
constexpr int kMaxListedSets = 99;
