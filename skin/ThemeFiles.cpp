/*
 * Loads a theme from the files that SkinFileName points to. Both loaders follow one path: make the
 * name absolute, check that the files are there, read the bitmaps into locals, and call
 * CommitTheme last. An unsuitable path or absent file ends in LoadWinamp2Theme, while an
 * unreadable bitmap ends in Fail before the store is touched.
 */
#include "skin/ThemeFiles.h"

#include <windows.h>

#include <algorithm>
#include <utility>

#include "core/IniFiles.h"
#include "core/FileIo.h"
#include "core/Folders.h"
#include "core/LyricsInfo.h"
#include "core/Text.h"
#include "skin/BmpReader.h"
#include "skin/BuiltinThemes.h"
#include "skin/PlayerSkinTheme.h"
#include "skin/ThemeIni.h"
#include "skin/ThemeStore.h"
#include "skin/ThemeValues.h"

namespace {

// Far beyond any skin bitmap; keeps a hostile file from taking all memory.
constexpr DWORD MaxBitmapFileSize = 64 * 1024 * 1024;


// On failure bitmap is left alone and error names the file.
bool ReadBitmapFile(const std::string& path, TBitmap32& bitmap, std::string& error) {
  std::optional<std::string> bytes = ReadWholeFile(path, MaxBitmapFileSize);
  if (!bytes) {
    error = "cannot read " + path;
    return false;
  }
  TBmpResult result = ReadBmpFile(*bytes);
  if (!result.Ok()) {
    error = path + ": " + BmpErrorText(result.Error);
    return false;
  }
  bitmap = std::move(result.Bitmap);
  return true;
}

bool Fail(std::string* error, const std::string& text) {
  if (error) *error = text;
  return false;
}

// The folder every theme file must lie in, lower-cased: "<plug-in>\Skins\".
std::string SkinsFolder() {
  // An empty result makes LoadThemeFile fall back to the Winamp 2 theme.
  if (!LyricsInfo || LyricsInfo->PluginFolder().empty()) return "";
  const std::string folder = UsableSkinPath(LyricsInfo->PluginFolder() + "Skins\\");
  // The closing backslash keeps a sibling such as "Skins2\" from matching as a prefix.
  return folder.empty() ? "" : LowerAscii(IncludeTrailingBackslash(folder));
}

TVyThemeDef ReadThemeIni(const std::string& ini) {
  return ThemeFromIni([&](const char* section, const char* key) {
    return IniReadString(ini, section, key, "");
  });
}

}  // namespace

std::string UsableSkinPath(const std::string& path) {
  if (path.empty()) return "";
  char buffer[MAX_PATH];
  const DWORD length = GetFullPathNameA(path.c_str(), MAX_PATH, buffer, nullptr);
  // When the buffer is too small, the call returns the size it needs, not a length written.
  if (length == 0 || length >= MAX_PATH) return "";
  std::string full(buffer, length);
  // "\\server\share", "\\.\device" and "\\?\..." are not skin folders.
  if (full.size() < 3 || full[0] == '\\' || full[1] != ':' || full[2] != '\\') return "";
  return full;
}

bool LoadThemeFile(std::string* error) {
  const std::string ini = UsableSkinPath(SkinFileName);
  if (ini.empty() || LowerAscii(ExtractFileName(ini)) != "skin.ini" || !FileExists(ini))
    return LoadWinamp2Theme();
  const std::string skins = SkinsFolder();
  // Both sides are absolute and lower-cased, so ".." steps are already resolved and case cannot
  // matter.
  if (skins.empty() || LowerAscii(ini).compare(0, skins.size(), skins) != 0)
    return LoadWinamp2Theme();
  const std::string bmp = ExtractFilePath(ini) + "skin.bmp";
  if (!FileExists(bmp)) return LoadWinamp2Theme();
  TBitmap32 bitmap;
  std::string text;
  if (!ReadBitmapFile(bmp, bitmap, text)) return Fail(error, text);
  CommitTheme(ReadThemeIni(ini), std::move(bitmap));
  return true;
}

bool LoadPlayerSkinTheme(std::string* error) {
  const std::string pledit = UsableSkinPath(SkinFileName);
  if (pledit.empty()) return LoadWinamp2Theme();
  const std::string titlebar = ExtractFilePath(pledit) + "titlebar.bmp";
  if (!FileExists(pledit) || !FileExists(titlebar)) return LoadWinamp2Theme();
  TBitmap32 titlebarBitmap, bitmap;
  std::string text;
  // The || stops at the first bad file, so text describes that one.
  if (!ReadBitmapFile(titlebar, titlebarBitmap, text) || !ReadBitmapFile(pledit, bitmap, text))
    return Fail(error, text);
  // Patching works on the local bitmap, before the store sees it.
  PatchPlayerSkin(bitmap, titlebarBitmap);
  CommitTheme(PlayerSkinThemeDef(), std::move(bitmap));
  return true;
}
