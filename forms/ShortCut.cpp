/*
 * Turns a shortcut into menu text by naming its low byte as a key and putting the modifiers in
 * front, in the fixed order Shift, Ctrl, Alt. A key without a name gives an empty text even when
 * modifiers are set.
 */
#include "forms/ShortCut.h"

namespace {

std::string KeyName(WORD key) {
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::string(1, char(key));
  // Key 0x74 gives 0x74 - 0x70 + 1 = 5, hence "F5".
  if (key >= VK_F1 && key <= VK_F24) return "F" + std::to_string(key - VK_F1 + 1);
  switch (key) {
    case VK_UP: return "Up";
    case VK_DOWN: return "Down";
    case VK_LEFT: return "Left";
    case VK_RIGHT: return "Right";
    case VK_DELETE: return "Del";
    case VK_INSERT: return "Ins";
    case VK_RETURN: return "Enter";
    case VK_ESCAPE: return "Esc";
    case VK_SPACE: return "Space";
  }
  return "";
}

}  // namespace

std::string ShortCutText(TShortCut shortCut) {
  if (!shortCut) return "";
  std::string name = KeyName(shortCut & 0xFF);
  if (name.empty()) return "";
  std::string text;
  if (shortCut & scShift) text += "Shift+";
  if (shortCut & scCtrl) text += "Ctrl+";
  if (shortCut & scAlt) text += "Alt+";
  return text + name;
}
