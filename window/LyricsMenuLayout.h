#pragma once
// The lyrics window's popup menu as laid out in the form: every item with its
// caption, Tag and shortcut, and named pointers to the items other code uses.
#include "forms/PopupMenu.h"

struct TLyricsMenuItems {
  TMenuItem *mnuDownload, *N4, *N2;
  TMenuItem *N6, *mnuOptionSet, *N9, *N10, *N11, *N12, *N13;
  TMenuItem *mnuSkin, *N41, *N42, *mnuPlayerSkin, *mnuWinampCreateSkin, *mnuWinamp2Skin,
      *mnuWinamp5Skin;
  TMenuItem *N36, *N46, *mnuMultiLineLyrics, *mnuDoubleLineLyrics, *mnuSingleLineLyrics,
      *mnuLevelScrollLyrics, *mnuKaraoka, *N55, *N66, *N67, *N68, *mnuNoTransparency,
      *mnuHalfTransparency, *mnuBackTransparency, *N59, *N60;
  TMenuItem* mnuCharset;
  TMenuItem *mnuColor, *mnuColorSet, *mnuSkinColor, *mnuWinamp2Color, *mnuWinamp5Color;
  TMenuItem *mnuFileInfo, *mnuLyricsEdit;
  TMenuItem *N20, *N21, *N26, *N23, *N25, *N24, *mnuDown, *mnuUp;
  TMenuItem *N39, *N50;
  TMenuItem *mnuMiniStyle, *mnuStandardStyle, *mnuShowTop;
  TMenuItem *N32, *N7, *N17, *N31, *N35;
};

// Fills menu with the stored layout (everything visible and unchecked, as the
// form is loaded) and returns the named items. Every command item's click
// goes to onClick.
TLyricsMenuItems BuildLyricsMenu(TPopupMenu& menu, const std::function<void(TMenuItem&)>& onClick);
