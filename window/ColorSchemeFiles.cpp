/*
 * Turns colour text that the caller has already read into triples, and decides which source and
 * which starting triple a player gets. The readers take the colours to fall back on, so one bad
 * value costs one colour and not the whole set. A colour set is found by putting a candidate's id
 * through the normalising step before comparing it. System colours are wrapped, parsed and then
 * walked two levels deep. Nothing is kept between calls.
 */
#include "window/ColorSchemeFiles.h"

#include <vector>

#include "core/StringHelpers.h"
#include "core/Text.h"
#include "window/SkinArrangement.h"

namespace {

constexpr const char* kWrapperOpen = "<orumacolorset>";
constexpr const char* kWrapperClose = "</orumacolorset>";
constexpr size_t kDeclarationLines = 5;  // where the declaration is looked for

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Lines split at CR, LF or CR LF; a last line break ends the last line.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    // CR LF is one break: without this step "a\r\nb" would give an empty line between "a" and "b".
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
      ++end;
    start = end + 1;
  }
  return lines;
}

}  // namespace

// Both fixed names contain capitals, which no lower-cased id can, so other entries cannot collide
// with them.
std::string ColorSetId(std::string_view idAttribute) {
  std::string id = LowerAscii(idAttribute);
  if (id == "winamp2defaultcolor") return "Winamp2Default";
  if (id == "winamp5defaultcolor") return "Winamp5Default";
  return id;
}

TColorTriple ColorSetColors(const TXmlElement& color, const TColorTriple& defaults) {
  return TColorTriple{ParseColor(LowerAscii(color.Attribute("backcolor")), defaults.Back),
                      ParseColor(LowerAscii(color.Attribute("forecolor")), defaults.Fore),
                      ParseColor(LowerAscii(color.Attribute("selectcolor")), defaults.Select)};
}

std::optional<TColorTriple> FindColorSet(const TXmlElement& root, std::string_view colorId,
                                         const TColorTriple& defaults) {
  for (const TXmlElement& child : root.Children)
    if (LowerAscii(child.Name) == "color" && ColorSetId(child.Attribute("id")) == colorId)
      return ColorSetColors(child, defaults);
  return std::nullopt;
}

uint32_t PleditColor(std::string_view value, uint32_t defaultColor) {
  // The length is tested before the "#" goes: "FF0000" is refused, while "FF00001" passes and its
  // last character is ignored.
  if (value.size() < 7) return defaultColor;
  if (value[0] == '#') value.remove_prefix(1);
  if (value.size() < 6) return defaultColor;
  // "#123456" builds 0x123456 here, and the byte swap at the end makes it 0x563412.
  uint32_t rgb = 0;
  for (char c : value.substr(0, 6)) {
    if (!IsHexDigit(c)) return defaultColor;
    // Past the digit test, anything above '9' is a letter; 0x20 folds its case, so 'F' and 'f'
    // both give 15.
    rgb = rgb * 16 + static_cast<uint32_t>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
  }
  // RRGGBB as written; a Windows colour keeps red in the low byte.
  return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

std::string WrapSystemColors(std::string_view fileText) {
  std::vector<std::string> lines;
  for (std::string_view line : SplitLines(fileText)) lines.emplace_back(line);
  bool wrapped = false;
  for (size_t i = 0; i < lines.size() && i < kDeclarationLines; ++i) {
    const size_t end = lines[i].find("?>");
    if (end == std::string::npos || LowerAscii(lines[i]).find("<?xml") == std::string::npos)
      continue;
    // XML allows nothing before its declaration, so the root opens behind it; whatever follows on
    // the same line ends up inside the root.
    lines[i].insert(end + 2, kWrapperOpen);
    wrapped = true;
    break;
  }
  if (!wrapped) lines.insert(lines.begin(), kWrapperOpen);
  lines.emplace_back(kWrapperClose);
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

void ReadSystemColors(std::string_view fileText, TXmlResult& document, TColorTriple& colors) {
  document = ParseXml(WrapSystemColors(fileText));
  if (!document.Root) return;
  // A copy of the incoming colours: a later element with an unreadable value falls back to these,
  // not to what an earlier element set.
  const TColorTriple defaults = colors;
  for (const TXmlElement& top : document.Root->Children) {
    for (const TXmlElement& element : top.Children) {
      if (LowerAscii(element.Name) != "color") continue;
      const std::string id = LowerAscii(element.Attribute("id"));
      const std::string value = element.Attribute("value");
      if (id == "wasabi.list.background")
        colors.Back = ParseColor(value, defaults.Back);
      else if (id == "wasabi.list.text")
        colors.Fore = ParseColor(value, defaults.Fore);
      else if (id == "wasabi.list.text.current")
        colors.Select = ParseColor(value, defaults.Select);
    }
  }
}

TPlayerColors PlayerColorSource(int32_t playerKind, int32_t playerVersion,
                                const std::function<long()>& askSkinKind) {
  if (playerKind == 2) return TPlayerColors::ClassicTriple;
  if (playerKind != 1) return TPlayerColors::None;
  // The version is judged before any question is put, so askSkinKind runs at most once. Any answer
  // but 1, 0 included, counts as modern.
  if (!AsksPlayerSkinKind(playerKind, playerVersion)) return TPlayerColors::ClassicSkin;
  return askSkinKind() == 1 ? TPlayerColors::ClassicSkin : TPlayerColors::ModernSkin;
}

TColorTriple PlayerDefaultColors(TPlayerColors source) {
  switch (source) {
    case TPlayerColors::ClassicTriple:
    case TPlayerColors::ClassicSkin:
      return ClassicColors;
    case TPlayerColors::ModernSkin:
      return ModernColors;
    case TPlayerColors::None:
      break;
  }
  return TColorTriple{};
}
