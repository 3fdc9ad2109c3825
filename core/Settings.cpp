// The two settings files in "SetInfo\": the main file shared by every host of
// this plug-in folder, and the per-installation file of one host. One table of
// keys drives both loading and saving; its order is the order of writing.
#include "core/Settings.h"

#include <windows.h>

#include <optional>

#include "core/Folders.h"
#include "core/HostInterface.h"
#include "core/IniFiles.h"
#include "core/LowerCase.h"
#include "core/LyricsInfo.h"
#include "core/ProtectedText.h"
#include "core/Text.h"

namespace {

enum class TSettingsFile { Main, Player };
enum class TKeyKind { Integer, Colour, Text, Password, HostPath };

struct TSettingKey {
  TSettingsFile File;
  const char* Section;
  const char* Key;
  TKeyKind Kind;
  int32_t TSetInfo::*Integer = nullptr;
  TColor TSetInfo::*Colour = nullptr;
  std::string TSetInfo::*Text = nullptr;
  int32_t Default = 0;
  const char* TextDefault = "";
};

constexpr TSettingKey Int(TSettingsFile file, const char* section, const char* key,
                          int32_t TSetInfo::*field, int32_t def = 0) {
  return {file, section, key, TKeyKind::Integer, field, nullptr, nullptr, def, ""};
}
constexpr TSettingKey Colour(const char* key, TColor TSetInfo::*field, TColor def) {
  return {TSettingsFile::Player, "WindowInfo", key, TKeyKind::Colour, nullptr, field, nullptr,
          static_cast<int32_t>(def), ""};
}
constexpr TSettingKey Text(const char* section, const char* key, std::string TSetInfo::*field,
                           const char* def = "", TKeyKind kind = TKeyKind::Text) {
  return {TSettingsFile::Player, section, key, kind, nullptr, nullptr, field, 0, def};
}

constexpr auto kMain = TSettingsFile::Main;
constexpr auto kPlayer = TSettingsFile::Player;

// Inverted flags (0 switches the feature on): MagneticPlayer, WithPlayerFocusMinRst,
// AutoRegulateH, CanAutoDownloadLyrics, MultiShowDownloadDlg, SearchLrcFromMp3,
// AutoLinkToMusic; the PlayerLoad flags (0 = load with that player).
const TSettingKey kKeys[] = {
    Int(kMain, "PlayerLoad", "Winamp2Load", &TSetInfo::Winamp2Load),
    Int(kMain, "PlayerLoad", "Winamp5Load", &TSetInfo::Winamp5Load),
    Int(kMain, "PlayerLoad", "Foobar2000Load", &TSetInfo::Foobar2000Load),
    Int(kMain, "PlayerLoad", "RealOneLoad", &TSetInfo::RealOneLoad),
    Int(kMain, "PlayerLoad", "WMPLoad", &TSetInfo::WMPLoad),
    Int(kMain, "PlayerLoad", "QCDLoad", &TSetInfo::QCDLoad),
    Int(kMain, "PlayerLoad", "ITunesLoad", &TSetInfo::ITunesLoad),
    Int(kMain, "PlayerLoad", "JukeBoxLoad", &TSetInfo::JukeBoxLoad),

    // Written for FindPlayerIni only, never loaded into the field.
    Text("MainInfo", "PlugPath", &TSetInfo::PlugPath, "", TKeyKind::HostPath),

    Int(kPlayer, "WindowPos", "Left", &TSetInfo::WindowLeft),
    Int(kPlayer, "WindowPos", "Top", &TSetInfo::WindowTop),
    Int(kPlayer, "WindowPos", "Width", &TSetInfo::WindowWidth, 275),
    Int(kPlayer, "WindowPos", "Height", &TSetInfo::WindowHeight, 100),

    Int(kPlayer, "WindowInfo", "GcWStyle", &TSetInfo::GcWStyle),
    Int(kPlayer, "WindowInfo", "UsePlayerSkin", &TSetInfo::UsePlayerSkin),
    Text("WindowInfo", "SkinPath", &TSetInfo::SkinPath),
    Text("WindowInfo", "SkinName", &TSetInfo::SkinName),
    Int(kPlayer, "WindowInfo", "WinampCreateSkin", &TSetInfo::WinampCreateSkin),
    Text("WindowInfo", "ColorID", &TSetInfo::ColorID),
    Text("WindowInfo", "ColorName", &TSetInfo::ColorName),
    Int(kPlayer, "WindowInfo", "GcWShowTop", &TSetInfo::GcWShowTop),
    Int(kPlayer, "WindowInfo", "MagneticPlayer", &TSetInfo::MagneticPlayer),
    Int(kPlayer, "WindowInfo", "WithPlayerFocusMinRst", &TSetInfo::WithPlayerFocusMinRst),
    Int(kPlayer, "WindowInfo", "AutoRegulateW", &TSetInfo::AutoRegulateW),
    Int(kPlayer, "WindowInfo", "AutoRegulateH", &TSetInfo::AutoRegulateH),
    Int(kPlayer, "WindowInfo", "ShowAtTaskbarAndTray", &TSetInfo::ShowAtTaskbarAndTray),
    Int(kPlayer, "WindowInfo", "CurDspStyle", &TSetInfo::CurDspStyle),
    Int(kPlayer, "WindowInfo", "CurDspAlign", &TSetInfo::CurDspAlign),
    Int(kPlayer, "WindowInfo", "GcWKaraoka", &TSetInfo::GcWKaraoka),
    Int(kPlayer, "WindowInfo", "GcWHideIfNoLyrics", &TSetInfo::GcWHideIfNoLyrics),
    Int(kPlayer, "WindowInfo", "GcWTransparency", &TSetInfo::GcWTransparency),
    Int(kPlayer, "WindowInfo", "TransparencyValue", &TSetInfo::TransparencyValue),
    Int(kPlayer, "WindowInfo", "UsePlayerMatchColor", &TSetInfo::UsePlayerMatchColor),
    Int(kPlayer, "WindowInfo", "GcWSpaceHeight", &TSetInfo::GcWSpaceHeight, 5),
    Int(kPlayer, "WindowInfo", "FontCharset", &TSetInfo::FontCharset, 134),  // GB2312
    Int(kPlayer, "WindowInfo", "FontSize", &TSetInfo::FontSize, 9),
    Int(kPlayer, "WindowInfo", "FontBold", &TSetInfo::FontBold),
    Int(kPlayer, "WindowInfo", "FontItalic", &TSetInfo::FontItalic),
    Text("WindowInfo", "FontNM", &TSetInfo::FontNM, "宋体"),
    Colour("SelectColor", &TSetInfo::SelectColor, 0x00FFFFFF),
    Colour("ForeColor", &TSetInfo::ForeColor, 0x0000D800),
    Colour("BackColor", &TSetInfo::BackColor, 0x00000000),  // CurBackColor too, on load
    Int(kPlayer, "WindowInfo", "GrayColor", &TSetInfo::GrayColor),
    Int(kPlayer, "WindowInfo", "SelectOutline", &TSetInfo::SelectOutline),
    Int(kPlayer, "WindowInfo", "SelectGrayOutline", &TSetInfo::SelectGrayOutline),
    Int(kPlayer, "WindowInfo", "ShadowColor", &TSetInfo::ShadowColor),
    Int(kPlayer, "WindowInfo", "CanAutoDownloadLyrics", &TSetInfo::CanAutoDownloadLyrics),
    Int(kPlayer, "WindowInfo", "MultiShowDownloadDlg", &TSetInfo::MultiShowDownloadDlg),
    Int(kPlayer, "WindowInfo", "LrcDownloadToPath", &TSetInfo::LrcDownloadToPath),
    // Empty here; LoadSettings puts the plug-in's download folder in its place.
    Text("WindowInfo", "ChiefLrcSavePath", &TSetInfo::ChiefLrcSavePath),
    Int(kPlayer, "WindowInfo", "FailTautologyTimes", &TSetInfo::FailTautologyTimes),
    Int(kPlayer, "WindowInfo", "LrcExistsToDo", &TSetInfo::LrcExistsToDo),
    Int(kPlayer, "WindowInfo", "SearchLrcFromMp3", &TSetInfo::SearchLrcFromMp3),

    Int(kPlayer, "NetInfo", "UseInternetLink", &TSetInfo::UseInternetLink),
    Int(kPlayer, "NetInfo", "UseProxy", &TSetInfo::UseProxy),
    Text("NetInfo", "ProxyHost", &TSetInfo::ProxyHost),
    Text("NetInfo", "ProxyPort", &TSetInfo::ProxyPort),
    Text("NetInfo", "ProxyUser", &TSetInfo::ProxyUser),
    Text("NetInfo", "ProxyPassword", &TSetInfo::ProxyPassword, "", TKeyKind::Password),
    // Addresses that resolve nowhere until the user or the installer sets real ones.
    Text("NetInfo", "LyricsServiceUrl", &TSetInfo::LyricsServiceUrl,
         "http://lyrics.oruma.example/"),
    // Empty until a real service is configured: the probe then fails at once,
    // without a name lookup that could hold the player up.
    Text("NetInfo", "ProbeHost", &TSetInfo::ProbeHost, ""),
    Text("NetInfo", "BannerPageUrl", &TSetInfo::BannerPageUrl,
         "http://lyrics.oruma.example/new/ad.htm"),
    Text("NetInfo", "SkinsPageUrl", &TSetInfo::SkinsPageUrl,
         "http://lyrics.oruma.example/skins.htm"),

    // Last, after NetInfo: in a new file they still end the WindowInfo section.
    Int(kPlayer, "WindowInfo", "AutoLinkToMusic", &TSetInfo::AutoLinkToMusic),
    Int(kPlayer, "WindowInfo", "LrcTitleShowStyle", &TSetInfo::LrcTitleShowStyle),
};

const std::string& FileOf(const TLyricsInfo& info, TSettingsFile file) {
  return file == TSettingsFile::Main ? info.MainIniFile : info.PlayerIniFile;
}

void LoadKey(TLyricsInfo& info, const TSettingKey& key) {
  const std::string& file = FileOf(info, key.File);
  switch (key.Kind) {
    case TKeyKind::Integer:
      info.*key.Integer = IniReadInteger(file, key.Section, key.Key, key.Default);
      break;
    case TKeyKind::Colour:
      info.*key.Colour =
          static_cast<TColor>(IniReadInteger(file, key.Section, key.Key, key.Default));
      break;
    case TKeyKind::Text:
      info.*key.Text = IniReadString(file, key.Section, key.Key, key.TextDefault);
      break;
    case TKeyKind::Password:
      info.*key.Text = UnprotectText(IniReadString(file, key.Section, key.Key, ""));
      break;
    case TKeyKind::HostPath:
      break;
  }
}

// False when the value could not be written. A password that cannot be
// protected, or whose protected form is too long to be read back whole, is not
// written at all: the key keeps its old value.
bool SaveKey(const TLyricsInfo& info, const TSettingKey& key) {
  const std::string& file = FileOf(info, key.File);
  switch (key.Kind) {
    case TKeyKind::Integer:
      return IniWriteInteger(file, key.Section, key.Key, info.*key.Integer);
    case TKeyKind::Colour:
      return IniWriteInteger(file, key.Section, key.Key, static_cast<int32_t>(info.*key.Colour));
    case TKeyKind::Text:
    case TKeyKind::HostPath:
      return IniWriteString(file, key.Section, key.Key, info.*key.Text);
    case TKeyKind::Password: {
      std::optional<std::string> stored = ProtectText(info.*key.Text);
      return stored && stored->size() <= kMaxIniText &&
             IniWriteString(file, key.Section, key.Key, *stored);
    }
  }
  return false;
}

void CaptureWindowPosition(TLyricsInfo& info) {
  RECT r{};
  if (info.PlayerKind == 1 && IsEmbeddedMode()) {
    r = EmbedState.r;
  } else if (info.PlayerKind == 1 || info.PlayerKind == 2) {
    if (!info.LyricsWnd || !GetWindowRect(info.LyricsWnd, &r)) return;
  } else {
    return;
  }
  info.WindowLeft = r.left;
  info.WindowTop = r.top;
  info.WindowWidth = r.right - r.left;
  info.WindowHeight = r.bottom - r.top;
}

}  // namespace

void LoadSettings() {
  if (!LyricsInfo) return;
  TLyricsInfo& info = *LyricsInfo;
  const std::string plugin = info.PluginFolder();
  ForceDirectories(plugin + "SetInfo");  // a folder that cannot be made stays missing
  info.MainIniFile = plugin + "SetInfo\\OrumaLyrics.ini";
  for (const TSettingKey& key : kKeys) LoadKey(info, key);
  info.CurBackColor = info.BackColor;
  // The finder and the download append file names straight to this folder.
  if (info.ChiefLrcSavePath.empty())
    info.ChiefLrcSavePath = plugin + "download\\";
  else
    info.ChiefLrcSavePath = IncludeTrailingBackslash(info.ChiefLrcSavePath);
  ForceDirectories(info.ChiefLrcSavePath);
}

bool SaveSettings() {
  if (!LyricsInfo) return false;
  TLyricsInfo& info = *LyricsInfo;
  CaptureWindowPosition(info);
  const std::string plugin = info.PluginFolder();
  ForceDirectories(plugin + "SetInfo");
  info.MainIniFile = plugin + "SetInfo\\OrumaLyrics.ini";
  bool ok = true;
  // Once a file refuses a value it refuses the rest; stop writing to it.
  bool mainWritable = true, playerWritable = true;
  for (const TSettingKey& key : kKeys) {
    bool& writable = key.File == TSettingsFile::Main ? mainWritable : playerWritable;
    if (!writable) continue;
    if (SaveKey(info, key)) continue;
    ok = false;
    if (key.Kind != TKeyKind::Password) writable = false;
  }
  return ok;
}

std::string FindPlayerIni(const std::string& ModuleFile, const std::string& PlugPath) {
  const std::string folder = ExtractFilePath(ModuleFile) + "SetInfo\\";
  const std::string wanted = AnsiLowerCase(PlugPath);
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "*.ini").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return {};
  std::string result;
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    const std::string file = folder + found.cFileName;
    const std::string stored = IniReadString(file, "MainInfo", "PlugPath", "");
    if (!stored.empty() && AnsiLowerCase(stored) == wanted) {
      result = file;
      break;
    }
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return result;
}
