#pragma once
// Form-encoding of query values for the lyrics service. Platform-free.

#include <string>
#include <string_view>

class TUrlCoder {
 public:
  // Byte by byte: a space becomes "+", ASCII digits and letters stay, every
  // other byte (each byte of a double-byte character too) becomes "%" and two
  // upper-case hexadecimal digits.
  std::string Encode(std::string_view text) const;
};
