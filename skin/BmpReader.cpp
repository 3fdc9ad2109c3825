#include "skin/BmpReader.h"

#include <algorithm>
#include <bit>
#include <optional>

namespace {

constexpr size_t FileHeaderSize = 14;
constexpr size_t CoreHeaderSize = 12;
constexpr size_t InfoHeaderSize = 40;

enum : uint32_t { BiRgb = 0, BiRle8 = 1, BiRle4 = 2, BiBitfields = 3, BiAlphaBitfields = 6 };

// Low byte first; the caller must make sure that at + 1 lies inside b. The uint8_t casts keep a
// negative char from spreading its sign into the upper bits.
uint16_t Get16(std::string_view b, size_t at) {
  return uint16_t(uint8_t(b[at]) | (uint8_t(b[at + 1]) << 8));
}
uint32_t Get32(std::string_view b, size_t at) {
  return uint32_t(uint8_t(b[at])) | (uint32_t(uint8_t(b[at + 1])) << 8) |
         (uint32_t(uint8_t(b[at + 2])) << 16) | (uint32_t(uint8_t(b[at + 3])) << 24);
}

// One colour channel of a bit-field pixel: where it sits and how wide it is.
struct TChannel {
  uint32_t Mask = 0;
  int Shift = 0;
  int Length = 0;  // bits in the channel, 0 for an empty mask

  // To 8 bits the way the system's reader does it: the channel's top eight bits
  // (all of them, when it has fewer) moved to the top of the byte, and the
  // empty low bits filled once from the channel's own top bits.
  uint8_t Expand(uint32_t pixel) const {
    if (Length == 0) return 0;
    const uint32_t value = (pixel & Mask) >> Shift;
    if (Length >= 8) return uint8_t(value >> (Length - 8));
    const uint32_t top = value << (8 - Length);
    return uint8_t(top | (top >> Length));
  }
};

// Masks must be one run of bits; anything else is not a colour channel.
bool MakeChannel(uint32_t mask, TChannel& channel) {
  channel = TChannel{};
  if (mask == 0) return true;
  const int shift = std::countr_zero(mask);
  const uint32_t run = mask >> shift;
  if ((run & (run + 1)) != 0) return false;
  channel.Mask = mask;
  channel.Shift = shift;
  channel.Length = std::popcount(run);
  return true;
}

struct THeader {
  int64_t Width = 0;
  int64_t Height = 0;  // positive: rows stored bottom-up
  bool TopDown = false;
  int Bits = 0;
  uint32_t Compression = BiRgb;
  uint32_t SizeImage = 0;      // for RLE: the length of the compressed rows
  size_t PaletteCount = 0;     // colours the pixel indexes can reach
  size_t ColorTableCount = 0;  // entries stored after the header and masks
  size_t PaletteEntrySize = 4;
  bool HasMasks = false;
  uint32_t Masks[3] = {0, 0, 0};  // red, green, blue
};

bool IsRle(const THeader& h) {
  return h.Compression == BiRle8 || h.Compression == BiRle4;
}

TBmpError ParseInfoHeader(std::string_view dib, THeader& h, size_t& headerSize) {
  if (dib.size() < 4) return TBmpError::TooShort;
  headerSize = Get32(dib, 0);
  // The header sizes the system's reader takes: core, info, V4 and V5.
  if (headerSize != CoreHeaderSize && headerSize != InfoHeaderSize && headerSize != 108 &&
      headerSize != 124) {
    return headerSize < CoreHeaderSize ? TBmpError::BadHeader : TBmpError::Unsupported;
  }
  if (headerSize > dib.size()) return TBmpError::TooShort;
  uint16_t planes = 0;
  if (headerSize == CoreHeaderSize) {
    h.Width = Get16(dib, 4);
    h.Height = Get16(dib, 6);
    planes = Get16(dib, 8);
    h.Bits = Get16(dib, 10);
    h.PaletteEntrySize = 3;
    if (h.Bits <= 8) h.PaletteCount = size_t(1) << h.Bits;
    h.ColorTableCount = h.PaletteCount;
  } else {
    h.Width = int32_t(Get32(dib, 4));
    const int32_t height = int32_t(Get32(dib, 8));
    planes = Get16(dib, 12);
    h.Bits = Get16(dib, 14);
    h.Compression = Get32(dib, 16);
    h.SizeImage = Get32(dib, 20);
    const uint32_t colorsUsed = Get32(dib, 32);
    h.TopDown = height < 0;
    h.Height = h.TopDown ? -int64_t(height) : int64_t(height);
    if (h.Bits <= 8) {
      // More colours than the indexes reach: the table has as many as they reach.
      const size_t most = size_t(1) << (h.Bits > 0 && h.Bits <= 8 ? h.Bits : 0);
      h.PaletteCount = colorsUsed == 0 || colorsUsed > most ? most : colorsUsed;
      h.ColorTableCount = h.PaletteCount;
    } else {
      h.ColorTableCount = colorsUsed;  // an optional table the pixels do not use
    }
    if (headerSize > InfoHeaderSize) {  // the masks are part of the larger headers
      for (int i = 0; i < 3; ++i) h.Masks[i] = Get32(dib, 40 + 4 * size_t(i));
    }
  }
  if (planes != 1) return TBmpError::BadHeader;
  if (h.Bits != 1 && h.Bits != 4 && h.Bits != 8 && h.Bits != 16 && h.Bits != 24 && h.Bits != 32)
    return TBmpError::BadHeader;
  if (h.Width <= 0 || h.Height <= 0) return TBmpError::BadHeader;
  if (IsRle(h)) {
    // RLE8 is for 8 bits a pixel, RLE4 for 4, and rows are always bottom-up.
    if (h.Bits != (h.Compression == BiRle8 ? 8 : 4) || h.TopDown) return TBmpError::Unsupported;
  } else if (h.Compression == BiBitfields || h.Compression == BiAlphaBitfields) {
    if (h.Bits != 16 && h.Bits != 32) return TBmpError::BadHeader;
    h.HasMasks = true;
  } else if (h.Compression != BiRgb) {
    return TBmpError::Unsupported;
  }
  if (h.Width > TBitmap32::MaxSide || h.Height > TBitmap32::MaxSide ||
      h.Width * h.Height > TBitmap32::MaxPixels)
    return TBmpError::TooLarge;
  return TBmpError::None;
}

// Converts the pixel rows at pixels (already checked to be long enough).
TBitmap32 ConvertPixels(const THeader& h, const uint32_t* palette, std::string_view pixels,
                        size_t stride) {
  TChannel channels[3];
  if (h.HasMasks) {
    // The result can be ignored: ReadFromInfoHeader has already refused masks with gaps.
    for (int i = 0; i < 3; ++i) MakeChannel(h.Masks[i], channels[i]);
  } else if (h.Bits == 16) {  // 5-5-5
    MakeChannel(0x7C00, channels[0]);
    MakeChannel(0x03E0, channels[1]);
    MakeChannel(0x001F, channels[2]);
  }
  const int width = int(h.Width);
  const int height = int(h.Height);
  TBitmap32 bitmap(width, height);
  for (int row = 0; row < height; ++row) {
    const unsigned char* src =
        reinterpret_cast<const unsigned char*>(pixels.data()) + size_t(row) * stride;
    // Bottom-up rows are turned over here: with height 3, stored rows 0, 1, 2 go to 2, 1, 0.
    uint32_t* dest = bitmap.Row(h.TopDown ? row : height - 1 - row);
    for (int x = 0; x < width; ++x) {
      uint32_t pixel = 0;
      switch (h.Bits) {
        case 1:
        case 4:
        case 8: {
          const size_t bit = size_t(x) * size_t(h.Bits);
          // The leftmost pixel sits in the highest bits of its byte. At 4 bits, x = 1 starts at
          // bit 4 and gets shift 0, the low half; x = 0 gets shift 4, the high half.
          const unsigned shift = unsigned(8 - h.Bits - int(bit % 8));
          const size_t index = (src[bit / 8] >> shift) & ((1u << h.Bits) - 1);
          // An index past the palette is black: some writers trim the palette.
          pixel = index < h.PaletteCount ? palette[index] : 0;
          break;
        }
        case 16: {
          const uint32_t v = uint32_t(src[2 * x]) | (uint32_t(src[2 * x + 1]) << 8);
          pixel = Rgb32(channels[0].Expand(v), channels[1].Expand(v), channels[2].Expand(v));
          break;
        }
        case 24:
          pixel = Rgb32(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
          break;
        case 32: {
          const unsigned char* p = src + 4 * size_t(x);
          if (h.HasMasks) {
            const uint32_t v = uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) |
                               (uint32_t(p[3]) << 24);
            pixel = Rgb32(channels[0].Expand(v), channels[1].Expand(v), channels[2].Expand(v));
          } else {
            // The fourth byte is dropped, so the top byte of the pixel stays 0.
            pixel = Rgb32(p[2], p[1], p[0]);
          }
          break;
        }
      }
      dest[x] = pixel;
    }
  }
  return bitmap;
}

// Decodes RLE8 or RLE4 rows as the system's reader does. The stream is a series
// of two-byte commands: a count with a colour index (a run; for RLE4 the byte
// holds two indexes that alternate), or zero with 0 (end of row), 1 (end of the
// picture), 2 (a move right and up by the next two bytes) or a count of indexes
// that follow, padded to an even length. Pixels no command reaches stay black;
// runs stop at the row's end, and the picture's top ends the decoding. The last
// two bytes of the size the header gives are taken as the end mark: commands
// are read only before them.
TBitmap32 DecodeRle(const THeader& h, const uint32_t* palette, std::string_view stream) {
  const int width = int(h.Width);
  const int height = int(h.Height);
  TBitmap32 bitmap(width, height);
  const size_t end =
      std::min<size_t>(h.SizeImage, stream.size() + 2) - std::min<size_t>(h.SizeImage, 2);
  const auto byteAt = [&](size_t i) { return uint8_t(stream[i]); };
  const bool rle4 = h.Compression == BiRle4;
  int x = 0;
  int y = 0;  // counted from the bottom row
  const auto put = [&](int at, size_t index) {
    bitmap.Row(height - 1 - y)[at] = index < h.PaletteCount ? palette[index] : 0;
  };
  size_t i = 0;
  while (end - i >= 2) {
    const uint8_t count = byteAt(i);
    const uint8_t value = byteAt(i + 1);
    i += 2;
    if (count > 0) {
      const int n = std::min(int(count), width - x);
      for (int k = 0; k < n; ++k) put(x + k, rle4 ? (k % 2 == 0 ? value >> 4 : value & 15) : value);
      x += n;
    } else if (value == 0) {
      x = 0;
      if (++y >= height) break;
    } else if (value == 1) {
      break;
    } else if (value == 2) {
      if (end - i < 2) break;
      x = std::min(x + byteAt(i), width);
      y += byteAt(i + 1);
      i += 2;
      if (y >= height) break;
    } else {
      const size_t bytes = rle4 ? (size_t(value) + 1) / 2 : value;
      const size_t padded = (bytes + 1) & ~size_t(1);
      if (padded > end - i) break;
      const int n = std::min(int(value), width - x);
      for (int k = 0; k < n; ++k) {
        const uint8_t b = byteAt(i + (rle4 ? size_t(k) / 2 : size_t(k)));
        put(x + k, rle4 ? (k % 2 == 0 ? b >> 4 : b & 15) : b);
      }
      x += n;
      i += padded;
    }
  }
  return bitmap;
}

// dib: from the info header on. pixelOffset: where the rows start, counted from
// dib's first byte (a file's header says so); none for "right after the header,
// masks and colour table", as in a bitmap resource.
TBmpResult ReadFromInfoHeader(std::string_view dib, std::optional<size_t> pixelOffset) {
  TBmpResult result;
  THeader h;
  size_t headerSize = 0;
  result.Error = ParseInfoHeader(dib, h, headerSize);
  if (!result.Ok()) return result;

  size_t pos = headerSize;
  // A 40-byte header keeps its masks right after it (a fourth one for alpha).
  if (h.HasMasks && headerSize == InfoHeaderSize) {
    const size_t maskBytes = h.Compression == BiAlphaBitfields ? 16 : 12;
    if (maskBytes > dib.size() - pos) return {TBmpError::Truncated, {}};
    for (int i = 0; i < 3; ++i) h.Masks[i] = Get32(dib, pos + 4 * size_t(i));
    pos += maskBytes;
  }
  if (h.HasMasks) {
    TChannel check;
    for (uint32_t mask : h.Masks)
      if (!MakeChannel(mask, check) || (h.Bits == 16 && mask > 0xFFFF))
        return {TBmpError::BadHeader, {}};
  }
  const size_t headersEnd = pos;
  // The colour table is as long as the header says. In a file whose rows start
  // before its end (a short palette), the system's reader takes the missing
  // entries from the bytes that follow, and past the file's end as black.
  const uint64_t tableBytes = uint64_t(h.ColorTableCount) * h.PaletteEntrySize;
  if (!pixelOffset && tableBytes > dib.size() - pos) return {TBmpError::Truncated, {}};
  uint32_t palette[256] = {};
  const auto byteAt = [&](size_t at) { return at < dib.size() ? uint8_t(dib[at]) : uint8_t(0); };
  for (size_t i = 0; i < h.PaletteCount; ++i) {
    const size_t at = pos + i * h.PaletteEntrySize;
    palette[i] = Rgb32(byteAt(at + 2), byteAt(at + 1), byteAt(at));
  }
  const size_t rowsAt = pixelOffset ? *pixelOffset : pos + size_t(tableBytes);
  if (rowsAt < headersEnd) return {TBmpError::BadHeader, {}};  // rows would overlap the headers
  if (rowsAt > dib.size()) return {TBmpError::Truncated, {}};
  if (IsRle(h)) {
    result.Bitmap = DecodeRle(h, palette, dib.substr(rowsAt));
    return result;
  }
  // Both factors are capped above, so this cannot overflow.
  const size_t stride = ((size_t(h.Width) * size_t(h.Bits) + 31) / 32) * 4;
  const size_t pixelBytes = stride * size_t(h.Height);
  if (pixelBytes > dib.size() - rowsAt) return {TBmpError::Truncated, {}};
  result.Bitmap = ConvertPixels(h, palette, dib.substr(rowsAt, pixelBytes), stride);
  return result;
}

}  // namespace

TBmpResult ReadBmpFile(std::string_view bytes) {
  if (bytes.size() < FileHeaderSize + 4) return {TBmpError::TooShort, {}};
  if (bytes[0] != 'B' || bytes[1] != 'M') return {TBmpError::NotBitmap, {}};
  // The file size field is not read: the system's reader ignores it, and writers
  // get it wrong both ways. Truncation shows in the rows.
  const uint32_t offBits = Get32(bytes, 10);
  const std::string_view dib = bytes.substr(FileHeaderSize);
  // An offset of 0 means the rows follow the header and colour table.
  if (offBits == 0) return ReadFromInfoHeader(dib, std::nullopt);
  if (offBits < FileHeaderSize) return {TBmpError::BadHeader, {}};
  return ReadFromInfoHeader(dib, offBits - FileHeaderSize);
}

TBmpResult ReadDib(std::string_view bytes) {
  return ReadFromInfoHeader(bytes, std::nullopt);
}

// The texts are string literals: the pointer stays valid and must not be freed.
const char* BmpErrorText(TBmpError error) {
  switch (error) {
    case TBmpError::None:
      return "no error";
    case TBmpError::TooShort:
      return "the file is too short for a bitmap";
    case TBmpError::NotBitmap:
      return "the file is not a bitmap";
    case TBmpError::BadHeader:
      return "the bitmap header is invalid";
    case TBmpError::Unsupported:
      return "this kind of bitmap is not supported";
    case TBmpError::TooLarge:
      return "the bitmap is too large";
    case TBmpError::Truncated:
      return "the bitmap file is truncated";
  }
  return "unknown bitmap error";
}
