/*
 * Encodes a text in one forward pass over its bytes, without regard to character boundaries.
 */
#include "core/UrlCoder.h"

std::string TUrlCoder::Encode(std::string_view text) const {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  // The worst case is three bytes out for each byte in.
  out.reserve(text.size() * 3);
  for (char ch : text) {
    // A negative char would index before kHex; unsigned, 0xB8 gives the digits 11 and 8, "%B8".
    unsigned char c = static_cast<unsigned char>(ch);
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
      out += ch;
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}
