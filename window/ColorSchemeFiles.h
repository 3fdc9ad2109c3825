#pragma once
// The colour files the lyrics window reads its three colours from: the colour
// sets of "Colors.xml", the classic skin's "pledit.txt" values and the modern
// skin's "system-colors.xml". Platform-free: the files are read by the caller.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/Xml.h"

// Background, other lines, current line; colours are $00BBGGRR.
struct TColorTriple {
  uint32_t Back = 0, Fore = 0, Select = 0;
  bool operator==(const TColorTriple&) const = default;
};

// Black, green, white: the look of a classic skin's playlist.
constexpr TColorTriple ClassicColors{0x00000000, 0x0000D800, 0x00FFFFFF};
// RGB(28, 61, 125), white, RGB(187, 210, 255).
constexpr TColorTriple ModernColors{0x007D3D1C, 0x00FFFFFF, 0x00FFD2BB};

// Where the colours come from when they follow the player.
enum class TPlayerColors {
  None,           // no host we know: the colours stay as they are
  ClassicTriple,  // a Windows Media Player host: the classic triple
  ClassicSkin,    // a Winamp wearing a classic skin: its "pledit.txt"
  ModernSkin,     // a Winamp wearing a modern skin: its "system-colors.xml"
};

// A Winamp 2.9 or later is asked for its skin kind (askSkinKind; 1 = classic).
// An older one knows no such request and wears only classic skins: it is not asked.
TPlayerColors PlayerColorSource(int32_t playerKind, int32_t playerVersion,
                                const std::function<long()>& askSkinKind);

// The player's own triple: classic or modern after its skin kind, all zero for
// a host we do not know.
TColorTriple PlayerDefaultColors(TPlayerColors source);

// The id a "color" element of "Colors.xml" is offered under: lower-cased, and
// the two built-in ids renamed so that a file entry never takes one of them.
std::string ColorSetId(std::string_view idAttribute);

// The three colours of one "color" element of "Colors.xml"; a missing or
// unreadable colour keeps its default.
TColorTriple ColorSetColors(const TXmlElement& color, const TColorTriple& defaults);

// The first "color" child of root whose id (as ColorSetId gives it) equals
// colorId exactly; a missing or unreadable colour keeps its default.
std::optional<TColorTriple> FindColorSet(const TXmlElement& root, std::string_view colorId,
                                         const TColorTriple& defaults);

// One value of "pledit.txt": "#" and six hexadecimal digits RRGGBB. Only the
// first six characters after the "#" count; anything else keeps defaultColor.
uint32_t PleditColor(std::string_view value, uint32_t defaultColor);

// "system-colors.xml" has many top elements: they are wrapped in one root,
// put after the XML declaration when one of the first five lines holds it.
std::string WrapSystemColors(std::string_view fileText);

// Parses fileText into document (reused from call to call) and sets from it
// the colours of the three list ids, later elements over earlier ones. A file
// that does not parse leaves colors as they were.
void ReadSystemColors(std::string_view fileText, TXmlResult& document, TColorTriple& colors);
