/*
 * Assembles bitmaps in memory as byte strings. EncodeRle and PackRows turn a picture given top row
 * first into stored rows, which a test places in TBmpFields; BuildDib then writes header, masks,
 * palette and rows, and BuildFile puts the 14-byte file header in front. The fields are written as
 * given and not checked against each other, so headers that contradict their data can be built
 * too.
 */
#include "skin/BmpFixtures.h"

#include "skin/BmpWriter.h"

namespace {

// One row of indexes in RLE: runs of three or more as runs, the rest as
// absolute stretches (one or two left over go as runs of their own).
void EncodeRow(std::string& out, const uint8_t* row, int width, int bits) {
  int x = 0;
  // Stops at 255 because the count must fit in one byte. When called, no run of three starts at x,
  // so it moves at least one index and the outer loop always advances.
  auto literalEnd = [&](int from) {  // where the next run of three starts
    int at = from;
    while (at < width && at - from < 255) {
      if (at + 2 < width && row[at] == row[at + 1] && row[at] == row[at + 2]) break;
      ++at;
    }
    return at;
  };
  while (x < width) {
    int run = 1;
    while (x + run < width && run < 255 && row[x + run] == row[x]) ++run;
    if (run >= 3) {
      out += char(run);
      // An RLE4 run byte holds two alternating indexes, so a run of index 5 needs 0x55.
      out += char(bits == 8 ? row[x] : (row[x] << 4) | row[x]);
      x += run;
      continue;
    }
    const int n = literalEnd(x) - x;
    // After a zero byte, the values 0, 1 and 2 mean end of row, end of picture and move, so they
    // cannot serve as counts.
    if (n < 3) {  // absolute mode takes three or more
      for (int k = 0; k < n; ++k) {
        out += char(1);
        out += char(bits == 8 ? row[x + k] : row[x + k] << 4);
      }
      x += n;
      continue;
    }
    out += char(0);
    out += char(n);
    std::string data;
    for (int k = 0; k < n; ++k) {
      if (bits == 8)
        data += char(row[x + k]);
      else if (k % 2 == 0)
        data += char(row[x + k] << 4);
      else
        data.back() = char(uint8_t(data.back()) | row[x + k]);
    }
    // Absolute data is padded to an even length: five RLE4 indexes take three bytes and one of
    // padding.
    if (data.size() % 2) data += '\0';
    out += data;
    x += n;
  }
}

}  // namespace

std::string BuildDib(const TBmpFields& s) {
  std::string out;
  PutBmp32(out, s.HeaderSize);
  if (s.HeaderSize == 12) {
    PutBmp16(out, uint32_t(s.Width));
    PutBmp16(out, uint32_t(s.Height));
    PutBmp16(out, s.Planes);
    PutBmp16(out, s.Bits);
  } else {
    PutBmp32(out, uint32_t(s.Width));
    PutBmp32(out, uint32_t(s.Height));
    PutBmp16(out, s.Planes);
    PutBmp16(out, s.Bits);
    PutBmp32(out, s.Compression);
    PutBmp32(out, s.SizeImage < 0 ? uint32_t(s.Rows.size()) : uint32_t(s.SizeImage));
    PutBmp32(out, 0);
    PutBmp32(out, 0);
    PutBmp32(out, s.ColorsUsed);
    PutBmp32(out, 0);
    if (s.HeaderSize > 40) {
      for (size_t i = 0; i < 4; ++i) PutBmp32(out, i < s.Masks.size() ? s.Masks[i] : 0);
      // The masks end at byte 56; the rest of a larger header is zeros.
      out.resize(s.HeaderSize, '\0');
    } else {
      for (uint32_t m : s.Masks) PutBmp32(out, m);
    }
  }
  return out + s.Palette + s.Rows;
}

std::string BuildFile(const TBmpFields& s) {
  const std::string dib = BuildDib(s);
  std::string out = "BM";
  PutBmp32(out, uint32_t(14 + dib.size()));
  PutBmp32(out, 0);
  // Everything before the rows: with a 40-byte header, no masks and an 8-byte palette, 14 + 48 =
  // 62.
  PutBmp32(out, uint32_t(14 + dib.size() - s.Rows.size()));
  return out + dib;
}

std::string Bytes(std::initializer_list<int> list) {
  std::string out;
  for (int b : list) out += char(b);
  return out;
}

std::string EncodeRle(const std::vector<uint8_t>& indexes, int width, int height, int bits) {
  std::string out;
  for (int y = height - 1; y >= 0; --y) {
    EncodeRow(out, indexes.data() + size_t(y) * size_t(width), width, bits);
    if (y > 0) out += std::string(2, '\0');
  }
  return out + Bytes({0, 1});
}

std::string PackRows(const std::vector<uint32_t>& values, int width, int height, int bits,
                     bool topDown) {
  // Rounds up to whole 32-bit units: three pixels of 24 bits are 72 bits, giving 12 bytes.
  const size_t stride = ((size_t(width) * size_t(bits) + 31) / 32) * 4;
  std::string out(stride * size_t(height), '\0');
  for (int y = 0; y < height; ++y) {
    const size_t row = size_t(topDown ? y : height - 1 - y) * stride;
    for (int x = 0; x < width; ++x) {
      const uint32_t v = values[size_t(y) * size_t(width) + size_t(x)];
      const size_t bit = size_t(x) * size_t(bits);
      if (bits <= 8) {
        // The leftmost pixel takes the highest bits: at 4 bits, x = 0 shifts by 4 and x = 1 by 0.
        const unsigned shift = unsigned(8 - bits - int(bit % 8));
        out[row + bit / 8] = char(uint8_t(out[row + bit / 8]) | (v << shift));
      } else {
        // Lowest byte first, so a value 0x00RRGGBB is stored as B, G, R.
        for (int b = 0; b < bits / 8; ++b) out[row + bit / 8 + size_t(b)] = char(v >> (8 * b));
      }
    }
  }
  return out;
}
