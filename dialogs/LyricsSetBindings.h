#pragma once
// Which setting of the state object each check box and radio group of the
// settings dialog shows, and how. The dialog fills its controls from this
// table and its handlers write through it, so the inverted flags live in one
// place; the tests walk the same table.
#include <cstddef>
#include <iterator>
#include <string_view>

#include "core/SetInfo.h"
#include "dialogs/SettingFlags.h"

struct TCheckBinding {
  const char* Control;
  int32_t TSetInfo::*Field;
  TFlagSense Sense;
  bool Plain;  // its click writes the flag and does nothing else
};

inline constexpr TFlagSense kWhenOne = TFlagSense::CheckedWhenOne;
inline constexpr TFlagSense kUnlessOne = TFlagSense::CheckedUnlessOne;

inline constexpr TCheckBinding SettingCheckBoxes[] = {
    {"chkWinamp2", &TSetInfo::Winamp2Load, kUnlessOne, true},
    {"chkWinamp5", &TSetInfo::Winamp5Load, kUnlessOne, true},
    {"chkFoobar2000", &TSetInfo::Foobar2000Load, kUnlessOne, true},
    {"chkRealOne", &TSetInfo::RealOneLoad, kUnlessOne, true},
    {"chkQCDPlayer", &TSetInfo::QCDLoad, kUnlessOne, true},
    {"chkItunes", &TSetInfo::ITunesLoad, kUnlessOne, true},
    {"chkJukebox", &TSetInfo::JukeBoxLoad, kUnlessOne, true},
    {"chkWmp9", &TSetInfo::WMPLoad, kUnlessOne, true},
    {"chkShowTop", &TSetInfo::GcWShowTop, kWhenOne, false},  // always-on-top command
    {"chkMagnetic", &TSetInfo::MagneticPlayer, kUnlessOne, false},  // and the docking list
    {"chkWithWinampFocus", &TSetInfo::WithPlayerFocusMinRst, kUnlessOne, true},
    {"chkAutoReSizeW", &TSetInfo::AutoRegulateW, kWhenOne, true},
    {"chkMiniAutoReSizeH", &TSetInfo::AutoRegulateH, kUnlessOne, true},
    {"chkKaraoka", &TSetInfo::GcWKaraoka, kWhenOne, false},  // karaoke command
    {"chkNoLyricsHideWindow", &TSetInfo::GcWHideIfNoLyrics, kWhenOne, true},
    {"chkUseCurrentFontAndColor", &TSetInfo::UsePlayerMatchColor, kUnlessOne, false},
    {"chkAutoDownloadLyrics", &TSetInfo::CanAutoDownloadLyrics, kUnlessOne, true},
    {"chkMultiLyricsDlg", &TSetInfo::MultiShowDownloadDlg, kUnlessOne, true},
    {"chkSaveLyricsAtMusic", &TSetInfo::LrcDownloadToPath, kWhenOne, true},
    {"chkAutoSearchFromMp3", &TSetInfo::SearchLrcFromMp3, kUnlessOne, true},
};

// The binding of the check box with this name; null for a control without one.
inline const TCheckBinding* CheckBindingOf(std::string_view name) {
  for (const TCheckBinding& b : SettingCheckBoxes)
    if (name == b.Control) return &b;
  return nullptr;
}

struct TRadioBinding {
  int32_t TSetInfo::*Field;
  const TRadioChoice* Choices;  // the last one also stands for every other value
  size_t Count;
  bool Plain;  // a click writes its value (plus the side effects the dialog names)
};

inline constexpr TRadioChoice kInternetChoices[] = {{"rbnNoLink", 1}, {"rbnInternetLink", 0}};
inline constexpr TRadioChoice kProxyChoices[] = {{"rbnUseProxy", 1}, {"rbnNoProxy", 0}};
inline constexpr TRadioChoice kTrayChoices[] = {{"rbnNoShow", 1}, {"rbnShowSystembar", 0}};
inline constexpr TRadioChoice kStyleChoices[] = {{"rbnLyricsDouble", 1},
                                                 {"rbnLyricsSingle", 2},
                                                 {"rbnLyricsLevelScroll", 3},
                                                 {"rbnLyricsMultiLine", 0}};
inline constexpr TRadioChoice kAlignChoices[] = {
    {"rbnAlignLeft", 1}, {"rbnAlignRight", 2}, {"rbnAlignCenter", 0}};
inline constexpr TRadioChoice kTransparencyChoices[] = {
    {"rbnTransparencyUseBG", 1}, {"rbnSetTransparency", 2}, {"rbnNoTransparency", 0}};
inline constexpr TRadioChoice kExistsChoices[] = {
    {"rbnExistsRename", 1}, {"rbnExistsOvercast", 2}, {"rbnExistsCancel", 0}};

inline constexpr TRadioBinding SettingRadioGroups[] = {
    {&TSetInfo::UseInternetLink, kInternetChoices, std::size(kInternetChoices), true},
    {&TSetInfo::UseProxy, kProxyChoices, std::size(kProxyChoices), true},
    {&TSetInfo::ShowAtTaskbarAndTray, kTrayChoices, std::size(kTrayChoices), true},
    {&TSetInfo::CurDspStyle, kStyleChoices, std::size(kStyleChoices), false},  // menu commands
    {&TSetInfo::CurDspAlign, kAlignChoices, std::size(kAlignChoices), true},
    {&TSetInfo::GcWTransparency, kTransparencyChoices, std::size(kTransparencyChoices),
     false},  // menu commands, but the hidden "2" button writes its value
    {&TSetInfo::LrcExistsToDo, kExistsChoices, std::size(kExistsChoices), true},
};
