// Code-page conversions for the native tree, through glibc's iconv "GBK".
#include <iconv.h>

#include <cerrno>
#include <string>

#include "core/Text.h"

namespace {

// Converts from one iconv charset to another; an unconvertible or malformed
// input character becomes `replacement` and the conversion goes on.
std::string Convert(const char* from, const char* to, const char* data, size_t size,
                    size_t unitSize, std::string_view replacement) {
  std::string out;
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return out;
  char* in = const_cast<char*>(data);
  size_t inLeft = size;
  char buffer[256];
  while (inLeft > 0) {
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    size_t r = iconv(cd, &in, &inLeft, &dst, &dstLeft);
    out.append(buffer, dst - buffer);
    if (r == static_cast<size_t>(-1)) {
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL (truncated): replace one input unit and go on.
      out.append(replacement);
      size_t skip = unitSize < inLeft ? unitSize : inLeft;
      in += skip;
      inLeft -= skip;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace

std::string Utf16ToAnsi(std::u16string_view s) {
  return Convert("UTF-16LE", "GBK", reinterpret_cast<const char*>(s.data()), s.size() * 2, 2, "?");
}

std::string Utf8ToAnsi(std::string_view s) {
  return Convert("UTF-8", "GBK", s.data(), s.size(), 1, "?");
}

std::string Latin1ToAnsi(std::string_view s) {
  return Convert("ISO-8859-1", "GBK", s.data(), s.size(), 1, "?");
}

std::u16string AnsiToUtf16(std::string_view s) {
  std::string bytes = Convert("GBK", "UTF-16LE", s.data(), s.size(), 1, std::string("?\0", 2));
  std::u16string r(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < r.size(); ++i)
    r[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                 static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
  return r;
}

std::string AnsiToUtf8(std::string_view s) { return Convert("GBK", "UTF-8", s.data(), s.size(), 1, "?"); }
