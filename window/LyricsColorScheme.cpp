// The three colours of the lyrics: from a named colour set, or from the colour
// file of the skin the player wears.
#include <windows.h>

#include <string>

#include "core/FileIo.h"
#include "core/Folders.h"
#include "core/IniFiles.h"
#include "core/LyricsInfo.h"
#include "core/WinampIpc.h"
#include "window/ColorSchemeFiles.h"
#include "window/LyricsMain.h"

namespace {

void SetColors(TLyricsInfo& info, const TColorTriple& colors) {
  info.BackColor = colors.Back;
  info.CurBackColor = colors.Back;
  info.ForeColor = colors.Fore;
  info.SelectColor = colors.Select;
}

// Where the player's colours come from; a Winamp before 2.9 is not asked.
TPlayerColors PlayerColors(const TLyricsInfo& info) {
  return PlayerColorSource(info.PlayerKind, info.PlayerVersion, [&] {
    return static_cast<long>(SendPlayer(info.PlayerWnd, 0, IPC_SKINKIND));
  });
}

// The named set: built in, or the first of "Colors.xml" with its id. Nothing
// when no such set exists or the file cannot be read.
bool ApplyNamedColorSet(TLyricsInfo& info) {
  if (info.ColorID == "winamp2defaultcolor") {
    SetColors(info, ClassicColors);
    return true;
  }
  if (info.ColorID == "winamp5defaultcolor") {
    SetColors(info, ModernColors);
    return true;
  }
  const std::string file = info.PluginFolder() + "Colors.xml";
  if (!FileExists(file)) return false;
  const TXmlLimits limits;
  const std::optional<std::string> text = ReadWholeFile(file, limits.MaxBytes);
  if (!text) return false;
  const TXmlResult doc = ParseXml(*text, limits);
  const TColorTriple defaults = PlayerDefaultColors(PlayerColors(info));
  SetColors(info, defaults);
  if (!doc.Root) return false;
  const std::optional<TColorTriple> set = FindColorSet(*doc.Root, info.ColorID, defaults);
  if (!set) return false;
  SetColors(info, *set);
  return true;
}

}  // namespace

void TfrmOrumaLyrics::ApplyColorScheme() {
  TLyricsInfo& info = *LyricsInfo;
  ApplyColorSource();
  // The new background replaced the transparent key: the next paint puts the
  // key back while transparency is on, so a saved transparency survives the
  // colours resolved at start-up.
  if (info.GcWTransparency == 1) info.TransparencyChanged = true;
}

void TfrmOrumaLyrics::ApplyColorSource() {
  TLyricsInfo& info = *LyricsInfo;
  if (info.UsePlayerMatchColor == 1 && ApplyNamedColorSet(info)) return;

  // No such set: the colours follow the player's skin, and the menu says so.
  info.UsePlayerMatchColor = 0;
  for (size_t i = 0; i < mnuColor->Count(); ++i) {
    TMenuItem& item = (*mnuColor)[i];
    if (item.Tag > 5252099) {
      item.Enabled = true;
      item.Checked = false;
    }
  }
  mnuSkinColor->Checked = true;
  mnuSkinColor->Enabled = false;
  info.ColorID.clear();
  info.ColorName.clear();

  const TPlayerColors source = PlayerColors(info);
  if (source == TPlayerColors::ClassicSkin || source == TPlayerColors::ModernSkin) {
    const std::string file = info.PlayerColorFile;
    if (source == TPlayerColors::ClassicSkin) {
      // A missing file or key reads as empty: that colour keeps its default. A
      // name that is no file (the first "N") is not handed to the profile
      // functions, which would look for it in the Windows folder.
      TColorTriple colors = ClassicColors;
      if (FileExists(file)) {
        colors.Back = PleditColor(IniReadString(file, "text", "NormalBG", ""), colors.Back);
        colors.Fore = PleditColor(IniReadString(file, "text", "Normal", ""), colors.Fore);
        colors.Select = PleditColor(IniReadString(file, "text", "Current", ""), colors.Select);
      }
      SetColors(info, colors);
    } else {
      TColorTriple colors = ModernColors;
      SetColors(info, colors);
      if (FileExists(file) && FSystemColorsXml) {
        const std::optional<std::string> text = ReadWholeFile(file, TXmlLimits{}.MaxBytes);
        if (text) ReadSystemColors(*text, *FSystemColorsXml, colors);
        SetColors(info, colors);
      }
    }
  } else if (source == TPlayerColors::ClassicTriple) {
    SetColors(info, ClassicColors);
  }
}
