/*
 * Builds the file in one string: 54 bytes of header, low byte first because every field goes
 * through Put16, then the pixel rows from the last up to the first.
 */
#include "skin/BmpWriter.h"

namespace {

void Put16(std::string& out, uint32_t v) {
  out += char(v & 0xFF);
  out += char((v >> 8) & 0xFF);
}
void Put32(std::string& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

}  // namespace

std::string WriteBmp24(const TBitmap32& bitmap) {
  // Rows are padded to a multiple of four bytes. A width of 3 needs 9 bytes and gets 12, so three
  // zeros follow each row; a width of 4 needs exactly 12 and gets none.
  const uint32_t stride = (uint32_t(bitmap.Width()) * 3 + 3) & ~3u;
  const uint32_t imageSize = stride * uint32_t(bitmap.Height());
  std::string out;
  out.reserve(54 + imageSize);
  out += "BM";
  Put32(out, 54 + imageSize);  // file size
  Put32(out, 0);               // reserved
  Put32(out, 54);              // offset of the rows
  Put32(out, 40);              // info header size
  Put32(out, uint32_t(bitmap.Width()));
  Put32(out, uint32_t(bitmap.Height()));
  Put16(out, 1);   // planes
  Put16(out, 24);  // bits per pixel
  Put32(out, 0);   // BI_RGB
  Put32(out, imageSize);
  Put32(out, 2835);  // 72 dpi
  Put32(out, 2835);
  Put32(out, 0);  // colours used
  Put32(out, 0);  // colours important
  for (int y = bitmap.Height() - 1; y >= 0; --y) {
    const uint32_t* row = bitmap.Row(y);
    for (int x = 0; x < bitmap.Width(); ++x) {
      out += char(BlueOf(row[x]));
      out += char(GreenOf(row[x]));
      out += char(RedOf(row[x]));
    }
    out.append(stride - uint32_t(bitmap.Width()) * 3, '\0');
  }
  return out;
}
