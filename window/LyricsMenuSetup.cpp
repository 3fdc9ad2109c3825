/*
 * Brings a freshly built menu into line with the saved settings and adds the entries that are not
 * in the fixed layout. Charset entries come from a table, skins from the Skins folder and colour
 * sets from Colors.xml. While adding, each function marks the entry that matches the settings; a
 * saved skin or colour set that no longer exists is replaced by the player's own, and the settings
 * are corrected to match. The functions need the pointers from BuildLyricsMenu, and the item lists
 * are meant to be added once per built menu.
 */
#include "window/LyricsMenuSetup.h"

#include <windows.h>

#include <iterator>
#include <optional>

#include "core/FileIo.h"
#include "core/Folders.h"
#include "core/IniFiles.h"
#include "core/StringHelpers.h"
#include "core/Text.h"
#include "core/Xml.h"
#include "window/ColorSchemeFiles.h"
#include "window/SkinNames.h"

// Runs parallel to CharsetValues, so both must be changed together; "-" is a separator and its
// value there is only a filler.
const char* const CharsetCaptions[kCharsetCount] = {
    "系统默认(&D)", "-", "简体中文(&S)", "繁体中文(&T)", "-", "Thai", "Vietnamese",
    "韩文(&K)", "日文(&J)", "Hangul", "-", "Arabic", "Baltic", "East Urope", "Greek",
    "Hebrew", "Turkish", "Russian"};
const int32_t CharsetValues[kCharsetCount] = {1,   0,   134, 136, 0,   222, 163, 130, 128,
                                              129, 0,   178, 186, 238, 161, 177, 162, 204};

namespace {

// Disabling the checked item keeps the choice in force from being clicked again. Nothing is
// unmarked here, so the other items of the group must still be free.
void Choose(TMenuItem* item) {
  item->Checked = true;
  item->Enabled = false;
}

// Clears the saved path and name as well, so the settings do not keep pointing to a skin that
// cannot be found.
void FallBackToPlayerSkin(TLyricsMenuItems& m, TSetInfo& info) {
  info.UsePlayerSkin = 0;
  Choose(m.mnuPlayerSkin);
  info.SkinPath.clear();
  info.SkinName.clear();
}

}  // namespace

void SetInitialMenuState(TLyricsMenuItems& m, TSetInfo& info) {
  TMenuItem* styles[] = {m.mnuMultiLineLyrics, m.mnuDoubleLineLyrics, m.mnuSingleLineLyrics,
                         m.mnuLevelScrollLyrics};
  // The number comes from the settings and is used as an index, so one outside 0 to 3 leaves all
  // styles unmarked.
  if (info.CurDspStyle >= 0 && info.CurDspStyle <= 3) Choose(styles[info.CurDspStyle]);
  if (info.GcWStyle == 0) Choose(m.mnuStandardStyle);
  if (info.GcWStyle == 1) Choose(m.mnuMiniStyle);
  if (info.GcWTransparency == 0) Choose(m.mnuNoTransparency);
  if (info.GcWTransparency == 1) Choose(m.mnuBackTransparency);
  m.mnuHalfTransparency->Visible = false;
  m.mnuKaraoka->Checked = info.GcWKaraoka == 1;
  if (info.PlayerKind != 1) {
    m.mnuWinampCreateSkin->Visible = false;
  } else if (info.PlayerVersion < 29) {
    m.mnuWinampCreateSkin->Visible = false;
    // Kind 1 with version 28 loses both the item and the setting; from 29 on the item is shown,
    // checked when the setting is not 1.
    info.WinampCreateSkin = 0;
  } else {
    m.mnuWinampCreateSkin->Visible = true;
    m.mnuWinampCreateSkin->Checked = info.WinampCreateSkin != 1;
  }
  for (TMenuItem* item : {m.N55, m.N66, m.N67, m.N68, m.N59, m.N60}) item->Visible = false;
}

void AddCharsetItems(TLyricsMenuItems& m, const TSetInfo& info, const TItemClick& onClick) {
  // The index restarts and the group grows by 1000 at each separator. Row 3, traditional Chinese,
  // is the second entry of group 2000: 5240100 + 2000 + 2 = 5242102.
  int32_t group = 1000, index = 1;
  for (int row = 0; row < kCharsetCount; ++row) {
    TMenuItem& item = m.mnuCharset->Add("", CharsetCaptions[row]);
    item.Hint = std::to_string(CharsetValues[row]);
    if (item.IsSeparator()) {
      item.Tag = 0;
      index = 1;
      group += 1000;
    } else {
      item.Tag = 5240100 + group + index;
      ++index;
    }
    if (CharsetValues[row] == info.FontCharset) Choose(&item);
    item.OnClick = onClick;
  }
}

// Returns the full path of each Skin.ini one level below Skins, in the order the system lists the
// folders; empty when the search finds nothing.
std::vector<std::string> SkinIniFiles(const std::string& pluginFolder) {
  std::vector<std::string> files;
  const std::string skins = pluginFolder + "Skins\\";
  WIN32_FIND_DATAA fd;
  HANDLE find = FindFirstFileA((skins + "*.*").c_str(), &fd);
  if (find == INVALID_HANDLE_VALUE) return files;
  int seen = 0;
  do {
    const std::string folder = fd.cFileName;
    if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || folder == "." || folder == "..")
      continue;
    const std::string ini = skins + folder + "\\Skin.ini";
    if (FileExists(ini)) files.push_back(ini);
  } while (++seen < kMaxSkinFolders && FindNextFileA(find, &fd));
  FindClose(find);
  return files;
}

void AddSkinItems(TLyricsMenuItems& m, TSetInfo& info, const std::string& pluginFolder,
                  const TItemClick& onClick) {
  bool found = false;
  int n = 0;
  for (const std::string& ini : SkinIniFiles(pluginFolder)) {
    if (n >= kMaxListedSets) break;
    const std::optional<std::string> name =
        SkinListCaption(IniReadString(ini, "SkinInfo", "Name", ""));
    // A skin without a usable caption is skipped before n is raised, so the Tags stay without
    // gaps.
    if (!name) continue;
    ++n;
    TMenuItem& item = m.mnuSkin->Add("", *name, 5224900 + n);
    // The Hint carries the path of the Skin.ini, and the saved SkinPath is compared with it as
    // exact text.
    item.Hint = ini;
    item.OnClick = onClick;
    if (item.Hint == info.SkinPath) {
      Choose(&item);
      info.SkinName = item.Caption;
      found = true;
    }
  }

  // A saved path takes precedence over a saved name; the built-in names count only when the path
  // is empty, and in any letter case.
  if (info.UsePlayerSkin != 1) {
    Choose(m.mnuPlayerSkin);
  } else if (!info.SkinPath.empty()) {
    if (!found) FallBackToPlayerSkin(m, info);
  } else {
    const std::string lower = LowerAscii(info.SkinName);
    if (lower == "winamp2default") Choose(m.mnuWinamp2Skin);
    else if (lower == "winamp5default") Choose(m.mnuWinamp5Skin);
    else FallBackToPlayerSkin(m, info);
  }
}

void AddColorItems(TLyricsMenuItems& m, TSetInfo& info, const std::string& pluginFolder,
                   int32_t playerSkinKind, const TItemClick& onClick) {
  bool found = false;
  const std::string file = pluginFolder + "Colors.xml";
  if (FileExists(file)) {
    // The defaults are stored before the file is parsed, so the colours are set even if it cannot
    // be read or holds no matching set.
    const TColorTriple defaults =
        info.PlayerKind == 1 && playerSkinKind != 1 ? ModernColors : ClassicColors;
    info.CurBackColor = info.BackColor = defaults.Back;
    info.ForeColor = defaults.Fore;
    info.SelectColor = defaults.Select;

    const TXmlLimits limits;
    std::optional<std::string> bytes = ReadWholeFile(file, limits.MaxBytes);
    // A file that cannot be read gives a result without a root, so no items are added and the
    // choice below still runs.
    TXmlResult doc = bytes ? ParseXml(*bytes, limits) : TXmlResult{};
    if (doc.Root) {
      int n = 0;
      for (const TXmlElement& child : doc.Root->Children) {
        if (LowerAscii(child.Name) != "color") continue;
        if (n >= kMaxListedSets) break;
        const std::string id = ColorSetId(child.Attribute("id"));
        ++n;
        TMenuItem& item = m.mnuColor->Add("", child.Attribute("name"), 5252900 + n);
        item.Hint = id;
        item.OnClick = onClick;
        if (id == info.ColorID) {
          Choose(&item);
          info.ColorName = item.Caption;
          const TColorTriple colors = ColorSetColors(child, defaults);
          info.CurBackColor = info.BackColor = colors.Back;
          info.ForeColor = colors.Fore;
          info.SelectColor = colors.Select;
          found = true;
        }
      }
    }
  }

  if (info.UsePlayerMatchColor != 1) {
    Choose(m.mnuSkinColor);
  } else if (!found) {
    if (info.ColorID == "winamp2defaultcolor") {
      Choose(m.mnuWinamp2Color);
      info.ColorName.clear();
    } else if (info.ColorID == "winamp5defaultcolor") {
      Choose(m.mnuWinamp5Color);
      info.ColorName.clear();
    } else {
      info.UsePlayerMatchColor = 0;
      Choose(m.mnuSkinColor);
      info.ColorID.clear();
      info.ColorName.clear();
    }
  }
}

// Hides the items but keeps their shortcuts in the menu; the key of the upload item N4 still opens
// its dialog.
void HideUnusedItems(TLyricsMenuItems& m) {
  for (TMenuItem* item : {m.N4, m.N23, m.N24, m.N25, m.N39, m.N50, m.N17}) item->Visible = false;
}
