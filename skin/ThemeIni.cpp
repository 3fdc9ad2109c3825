/*
 * Builds a theme by asking the caller's Read for each table element in turn, parsing the text by
 * kind and clamping the numbers.
 */
#include "skin/ThemeIni.h"

#include <algorithm>

#include "skin/ThemeValues.h"

int32_t ClampSkinNumber(int32_t value) {
  return std::clamp(value, -SkinNumberLimit, SkinNumberLimit);
}

TVyThemeDef ThemeFromIni(const TSkinIniRead& Read) {
  TVyThemeDef theme;
  theme.ThemeName = "FROMTHEMEFILE";
  for (const TThemeElementInfo& e : ThemeElements) {
    const std::string text = Read(e.Section, e.Key);
    if (e.Kind == TThemeKind::Rect) {
      TRect& r = theme.Rects[size_t(e.Id)];
      // Text that does not parse leaves an empty rectangle.
      ParseRectValue(text, r);
      r = MakeRect(ClampSkinNumber(r.Left), ClampSkinNumber(r.Top), ClampSkinNumber(r.Right),
                   ClampSkinNumber(r.Bottom));
    } else {
      // The default replaces only text that is not a number; a written 0 stays 0.
      int32_t value = ClampSkinNumber(ParseWholeNumber(text).value_or(e.Default));
      // Minimum window sizes below 0 mean nothing; take them as 0.
      if (e.Id >= ThemeId::MinWidth && e.Id <= ThemeId::MiniMinHeight) value = std::max(value, 0);
      theme.Values[size_t(e.Id)] = value;
    }
  }
  return theme;
}
