// skin.ini text: any file gives a theme whose numbers lie within the clamp,
// and the frame and the title bar draw from it, in both styles, without an
// overflow or a read outside a bitmap.
//
// Input: two bytes for the window's width and height (0..255 each), then the
// file's text. The lookup below reads it the way the profile functions do:
// "[Section]" lines, then "Key=Value" lines, names without regard to case,
// blanks around them dropped, the first match winning.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "skin/FrameDraw.h"
#include "skin/ThemeIni.h"
#include "skin/ThemeStore.h"
#include "skin/TitleBarDraw.h"

namespace {

std::string Lower(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

std::map<std::string, std::string> ParseIni(std::string_view text) {
  std::map<std::string, std::string> values;  // "section\nkey" -> value
  std::string section;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = Trim(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.front() == '[') {
      size_t close = line.find(']');
      section = Lower(Trim(line.substr(1, close == std::string_view::npos ? line.npos : close - 1)));
      continue;
    }
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    values.emplace(section + "\n" + Lower(Trim(line.substr(0, eq))),
                   std::string(Trim(line.substr(eq + 1))));
  }
  return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (size < 2) return 0;
  const int width = bytes[0], height = bytes[1];
  const auto ini = ParseIni(std::string_view(reinterpret_cast<const char*>(bytes) + 2, size - 2));
  TVyThemeDef theme = ThemeFromIni([&](const char* section, const char* key) {
    auto it = ini.find(Lower(section) + "\n" + Lower(key));
    return it == ini.end() ? std::string() : it->second;
  });
  for (const TThemeElementInfo& e : ThemeElements) {
    const TRect& r = theme.Rects[size_t(e.Id)];
    for (int32_t v : {theme.Values[size_t(e.Id)], r.Left, r.Top, r.Right, r.Bottom})
      Check(v >= -SkinNumberLimit && v <= SkinNumberLimit);
  }
  CommitTheme(std::move(theme), TBitmap32(96, 64, 0x00808080));
  for (int32_t style : {0, 1}) {
    CurrentWStyle = style;
    TBitmap32 window(width, height);
    DrawFrame(window, style == 0, FrameTopHeight(true));
    ClientMargins();
    TTitleBarScene scene;
    scene.Width = width;
    scene.Height = height / 4;
    TBitmap32 bar;
    DrawTitleBar(bar, scene);
  }
  CurrentWStyle = 0;
  ResetThemeStore();
  return 0;
}
