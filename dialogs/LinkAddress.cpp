/*
 * Refuses spaces and control characters first, then wants a known scheme with at least one
 * character after it.
 */
#include "dialogs/LinkAddress.h"

#include "core/Text.h"

bool IsOpenableAddress(std::string_view address) {
  for (unsigned char c : address)
    if (c <= 0x20 || c == 0x7F) return false;
  const std::string lower = LowerAscii(address);
  for (std::string_view scheme : {"http:", "https:", "mailto:"})
    if (lower.size() > scheme.size() && lower.compare(0, scheme.size(), scheme) == 0) return true;
  return false;
}
