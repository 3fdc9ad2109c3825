/*
 * Builds a skin's shown name by trimming first and then comparing a lower-cased copy, so that
 * neither padding nor letter case hides a built-in name.
 */
#include "window/SkinNames.h"

#include "core/StringHelpers.h"
#include "core/Text.h"

std::optional<std::string> SkinListCaption(const std::string& name) {
  std::string caption = TrimEx(name, TrimBoth);
  if (caption.empty()) return std::nullopt;
  const std::string lower = LowerAscii(caption);
  if (lower == "winamp2default") return std::string("Winamp2 Default");
  if (lower == "winamp5default") return std::string("Winamp5 Default");
  return caption;
}
