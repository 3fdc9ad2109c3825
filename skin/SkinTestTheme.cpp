/*
 * Fills a 203 by 118 bitmap with coordinate-coded pixels and commits it with the Winamp 5
 * elements, renamed "TEST".
 */
#include "skin/SkinTestTheme.h"

#include "skin/BuiltinThemes.h"
#include "skin/ThemeStore.h"

void LoadCoordinateTestTheme() {
  TBitmap32 bitmap(203, 118);
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x) bitmap.SetPixel(x, y, ThemePixel(x, y));
  TVyThemeDef theme = Winamp5ThemeDef();
  theme.ThemeName = "TEST";
  CommitTheme(theme, std::move(bitmap));
}
