/*
 * Serialises a bitmap into an in-memory .bmp string: a 54-byte header built field by field with
 * the little-endian helpers, then the pixel rows.
 */
#include "skin/BmpWriter.h"

void PutBmp16(std::string& out, uint32_t v) {
  out += char(v & 0xFF);
  out += char((v >> 8) & 0xFF);
}
void PutBmp32(std::string& out, uint32_t v) {
  PutBmp16(out, v & 0xFFFF);
  PutBmp16(out, v >> 16);
}

std::string WriteBmp24(const TBitmap32& bitmap) {
  // Rounds the row's bytes up to a multiple of 4, as the format demands: width 7 gives 21, so the
  // stride is 24 and each row ends in 3 zero bytes.
  const uint32_t stride = (uint32_t(bitmap.Width()) * 3 + 3) & ~3u;
  const uint32_t imageSize = stride * uint32_t(bitmap.Height());
  std::string out;
  out.reserve(54 + imageSize);
  out += "BM";
  PutBmp32(out, 54 + imageSize);  // file size
  PutBmp32(out, 0);               // reserved
  PutBmp32(out, 54);              // offset of the rows
  PutBmp32(out, 40);              // info header size
  PutBmp32(out, uint32_t(bitmap.Width()));
  PutBmp32(out, uint32_t(bitmap.Height()));
  PutBmp16(out, 1);   // planes
  PutBmp16(out, 24);  // bits per pixel
  PutBmp32(out, 0);   // BI_RGB
  PutBmp32(out, imageSize);
  PutBmp32(out, 2835);  // 72 dpi
  PutBmp32(out, 2835);
  PutBmp32(out, 0);  // colours used
  PutBmp32(out, 0);  // colours important
  // A positive height in the header announces bottom-up rows, so the last row must come first.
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
