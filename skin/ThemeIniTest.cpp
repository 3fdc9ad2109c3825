/*
 * Checks the step from skin.ini text to theme without any file: a map stands in for the ini and
 * FromIni adapts it to the reader that ThemeFromIni expects. The first tests look at the numbers
 * that come out. The last one commits extreme themes and draws with them, to show that clamped
 * values can go through the drawing arithmetic.
 */
#include "skin/ThemeIni.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "skin/FrameDraw.h"
#include "skin/TitleBarDraw.h"
#include "skin/ThemeStore.h"

namespace {

using TIni = std::map<std::string, std::string>;  // "Section/Key" -> text

TVyThemeDef FromIni(const TIni& ini) {
  return ThemeFromIni([&](const char* section, const char* key) {
    auto it = ini.find(std::string(section) + "/" + key);
    return it == ini.end() ? std::string() : it->second;
  });
}

}  // namespace

TEST(ThemeIni, ClampsNumbersToPlusOrMinus65535) {
  // "$FFFFFFFF" is read as a 32-bit pattern, which is -1 and so lies within the limits;
  // "$7FFFFFFF" is positive and is cut to 65535.
  struct {
    std::string Text;
    int32_t Value;
  } cases[] = {{"2147483647", 65535}, {"-2147483648", -65535}, {"65536", 65535},
               {"65535", 65535},      {"-65536", -65535},      {"$7FFFFFFF", 65535},
               {"$FFFFFFFF", -1},     {"10", 10},              {"-3", -3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    TVyThemeDef theme = FromIni({{"StdFull/BottomHeight", c.Text},
                                 {"StdFull/TitleLeft", "0,-1," + c.Text + "," + c.Text}});
    EXPECT_EQ(theme.Values[ThemeId::BottomHeight], c.Value);
    EXPECT_EQ(theme.Rects[ThemeId::TitleLeft], MakeRect(0, -1, c.Value, c.Value));
  }
}

TEST(ThemeIni, MissingOrMalformedNumbersTakeTheirDefaults) {
  TVyThemeDef theme = FromIni({{"StdFull/TopHeight", "12x"}, {"Full/MinWidth", "-5"}});
  EXPECT_EQ(theme.ThemeName, "FROMTHEMEFILE");
  EXPECT_EQ(theme.Values[ThemeId::TopHeight], 18);
  EXPECT_EQ(theme.Values[ThemeId::BottomHeight], 8);
  EXPECT_EQ(theme.Values[ThemeId::MinWidth], 0) << "a minimum size below 0 is taken as 0";
  EXPECT_EQ(theme.Rects[ThemeId::TitleLeft], TRect{});
}

TEST(ThemeIni, AThemeOfNumbersAtTheIntegerLimitsDrawsItsFrameAndTitleBar) {
  for (const char* extreme : {"2147483647", "-2147483648"}) {
    SCOPED_TRACE(extreme);
    TIni ini;
    // Four equal edges make each rectangle empty, while the integers become 65535 or -65535,
    // except that minimum sizes become 0 in the negative run.
    for (const TThemeElementInfo& e : ThemeElements) {
      const std::string x = extreme;
      ini[std::string(e.Section) + "/" + e.Key] =
          e.Kind == TThemeKind::Rect ? x + "," + x + "," + x + "," + x : x;
    }
    CommitTheme(FromIni(ini), TBitmap32(64, 64, 0x123456));
    // Style 1 is mini and 0 standard, so both sets of elements are drawn.
    for (int32_t style : {0, 1}) {
      CurrentWStyle = style;
      TBitmap32 window(300, 120);
      DrawFrame(window, true, FrameTopHeight(true));
      TTitleBarScene scene;
      scene.Width = 300;
      scene.Height = 20;
      TBitmap32 bar;
      EXPECT_EQ(DrawTitleBar(bar, scene), -1);
      EXPECT_EQ(window.Width(), 300);
    }
    CurrentWStyle = 0;
    ResetThemeStore();
  }
}
