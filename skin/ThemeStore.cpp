/*
 * Holds the theme globals and the few functions that read or replace them. The accessors check an
 * element's kind before indexing, so a wrong id gives a harmless result. Loaders hand over
 * finished themes through CommitTheme. A static object loads the Winamp 5 theme at start-up and
 * empties the store at exit.
 */
#include "skin/ThemeStore.h"

#include <utility>

#include "skin/BuiltinThemes.h"

TVyThemeDef CurrentTheme;
TBitmap32 ThemeBitmap;
std::string SkinFileName;
int32_t CurrentWStyle = 0;

void GetThemeRect(ThemeElementId id, TRect& rect) {
  if (IsRectElement(id)) rect = CurrentTheme.Rects[size_t(id)];
}

int32_t GetThemeValue(ThemeElementId id) {
  return IsValueElement(id) ? CurrentTheme.Values[size_t(id)] : 0;
}

void ExtractThemeImage(ThemeElementId id, TBitmap32& bitmap) {
  if (!IsRectElement(id)) {
    bitmap = TBitmap32();
    return;
  }
  bitmap = ExtractRect(ThemeBitmap, CurrentTheme.Rects[size_t(id)]);
}

bool PointInRectXY(int32_t x, int32_t y, const TRect& rect) {
  return rect.Left <= x && x <= rect.Right && rect.Top <= y && y <= rect.Bottom;
}

void CommitTheme(TVyThemeDef theme, TBitmap32 bitmap) {
  // Both arguments are taken by value and moved, so the caller's finished bitmap need not be
  // copied.
  ThemeBitmap = std::move(bitmap);
  CurrentTheme = std::move(theme);
}

void ResetThemeStore() {
  CurrentWStyle = 0;
  SkinFileName.clear();
  LoadWinamp5Theme();
}

namespace {

// Library load and unload. The globals above are defined earlier in this same
// file, so they exist before this runs.
struct TThemeStartup {
  TThemeStartup() { LoadWinamp5Theme(); }
  ~TThemeStartup() {
    CurrentTheme = TVyThemeDef();
    ThemeBitmap = TBitmap32();
    SkinFileName.clear();
  }
} ThemeStartup;

}  // namespace
