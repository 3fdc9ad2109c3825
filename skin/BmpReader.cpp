/*
 * Turns the bytes of a .bmp file or a bitmap resource into a TBitmap32. ReadBmpFile checks the
 * file header and passes the rest to ReadFromInfoHeader, which ReadDib enters directly without a
 * pixel offset. There ParseInfoHeader fills a THeader, masks and palette are read in stored order
 * behind a running position, and ConvertPixels runs only once the whole row block is known to fit.
 * Failures come back as an error code with an empty bitmap, and nothing is kept between calls.
 */
#include "skin/BmpReader.h"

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
  uint32_t Max = 0;  // largest value of the channel, 0 for an empty mask

  // Scales to 0..255, rounding down, so that a full channel gives exactly 255: a 5-bit 16 becomes
  // 16 * 255 / 31 = 131. The product is 64-bit because a mask may be up to 32 bits wide.
  uint8_t Expand(uint32_t pixel) const {
    if (Max == 0) return 0;
    return uint8_t(uint64_t((pixel & Mask) >> Shift) * 255 / Max);
  }
};

// Masks must be one run of bits; anything else is not a colour channel.
bool MakeChannel(uint32_t mask, TChannel& channel) {
  channel = TChannel{};
  // An empty mask is allowed and reads as 0 in every pixel. It must leave here, as countr_zero
  // would give 32, too wide a shift for the type.
  if (mask == 0) return true;
  const int shift = std::countr_zero(mask);
  const uint32_t run = mask >> shift;
  // Adding 1 to a solid run carries past all its bits: 0x1F & 0x20 is 0. A gap stops the carry:
  // mask 0xF0F0 gives the run 0xF0F, and 0xF0F & 0xF10 is 0xF00.
  if ((run & (run + 1)) != 0) return false;
  channel.Mask = mask;
  channel.Shift = shift;
  channel.Max = run;
  return true;
}

struct THeader {
  int64_t Width = 0;
  int64_t Height = 0;  // positive: rows stored bottom-up
  bool TopDown = false;
  int Bits = 0;
  uint32_t Compression = BiRgb;
  size_t PaletteCount = 0;
  size_t PaletteEntrySize = 4;
  bool HasMasks = false;
  uint32_t Masks[3] = {0, 0, 0};  // red, green, blue
};

// Fills h and headerSize from the front of dib, without looking at palette or pixels. After None,
// the header lies wholly inside dib, the depth is one of six, and both sides are positive and
// within the caps; the size arithmetic and array bounds further on depend on that. After an error
// h may be half filled.
TBmpError ParseInfoHeader(std::string_view dib, THeader& h, size_t& headerSize) {
  if (dib.size() < 4) return TBmpError::TooShort;
  headerSize = Get32(dib, 0);
  if (headerSize != CoreHeaderSize && headerSize != InfoHeaderSize && headerSize != 52 &&
      headerSize != 56 && headerSize != 108 && headerSize != 124) {
    return headerSize < CoreHeaderSize ? TBmpError::BadHeader : TBmpError::Unsupported;
  }
  // The fields below sit at fixed places inside the announced header, so this one check covers all
  // their reads.
  if (headerSize > dib.size()) return TBmpError::TooShort;
  uint16_t planes = 0;
  if (headerSize == CoreHeaderSize) {
    h.Width = Get16(dib, 4);
    h.Height = Get16(dib, 6);
    planes = Get16(dib, 8);
    h.Bits = Get16(dib, 10);
    h.PaletteEntrySize = 3;
    // The core header has no colour count, so the palette is always full: 256 entries of 3 bytes
    // at 8 bits.
    if (h.Bits <= 8) h.PaletteCount = size_t(1) << h.Bits;
  } else {
    h.Width = int32_t(Get32(dib, 4));
    const int32_t height = int32_t(Get32(dib, 8));
    planes = Get16(dib, 12);
    h.Bits = Get16(dib, 14);
    h.Compression = Get32(dib, 16);
    const uint32_t colorsUsed = Get32(dib, 32);
    h.TopDown = height < 0;
    // Widened before the sign is changed, because -INT32_MIN does not fit 32 bits.
    h.Height = h.TopDown ? -int64_t(height) : int64_t(height);
    if (h.Bits <= 8) {
      // A depth of 0 can still arrive here, as depths are judged only further down. The bound
      // keeps PaletteCount within the 256 entries of the caller's palette array.
      const size_t most = size_t(1) << (h.Bits > 0 && h.Bits <= 8 ? h.Bits : 0);
      if (colorsUsed > most) return TBmpError::BadHeader;
      h.PaletteCount = colorsUsed == 0 ? most : colorsUsed;
    }
    if (headerSize >= 52) {  // the masks are part of the larger headers
      for (int i = 0; i < 3; ++i) h.Masks[i] = Get32(dib, 40 + 4 * size_t(i));
    }
  }
  if (planes != 1) return TBmpError::BadHeader;
  if (h.Bits != 1 && h.Bits != 4 && h.Bits != 8 && h.Bits != 16 && h.Bits != 24 && h.Bits != 32)
    return TBmpError::BadHeader;
  if (h.Width <= 0 || h.Height <= 0) return TBmpError::BadHeader;
  if (h.Compression == BiRle8 || h.Compression == BiRle4) {
    return TBmpError::Unsupported;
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

// dib: from the info header on. pixelOffset: where the rows start, counted from
// dib's first byte; none for "right after the header, masks and palette".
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
    // pos never exceeds dib.size() here or at the palette, so the subtraction cannot wrap around.
    if (maskBytes > dib.size() - pos) return {TBmpError::Truncated, {}};
    for (int i = 0; i < 3; ++i) h.Masks[i] = Get32(dib, pos + 4 * size_t(i));
    pos += maskBytes;
  }
  if (h.HasMasks) {
    // For 16-bit pixels a mask above 0xFFFF would name bits that the pixel does not have.
    TChannel check;
    for (uint32_t mask : h.Masks)
      if (!MakeChannel(mask, check) || (h.Bits == 16 && mask > 0xFFFF))
        return {TBmpError::BadHeader, {}};
  }
  uint32_t palette[256] = {};
  if (h.PaletteCount > 0) {
    const size_t paletteBytes = h.PaletteCount * h.PaletteEntrySize;
    if (paletteBytes > dib.size() - pos) return {TBmpError::Truncated, {}};
    for (size_t i = 0; i < h.PaletteCount; ++i) {
      const size_t at = pos + i * h.PaletteEntrySize;
      palette[i] = Rgb32(uint8_t(dib[at + 2]), uint8_t(dib[at + 1]), uint8_t(dib[at]));
    }
    pos += paletteBytes;
  }
  // A file states where its rows start and may leave a gap after the palette; a resource has them
  // directly at pos.
  const size_t rowsAt = pixelOffset.value_or(pos);
  if (rowsAt < pos) return {TBmpError::BadHeader, {}};  // rows would overlap the headers
  // Both factors are capped above, so this cannot overflow.
  const size_t stride = ((size_t(h.Width) * size_t(h.Bits) + 31) / 32) * 4;
  // The stride is rounded up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) /
  // 32 = 4 words, so 16 bytes.
  const size_t pixelBytes = stride * size_t(h.Height);
  if (rowsAt > dib.size() || pixelBytes > dib.size() - rowsAt) return {TBmpError::Truncated, {}};
  result.Bitmap = ConvertPixels(h, palette, dib.substr(rowsAt, pixelBytes), stride);
  return result;
}

}  // namespace

TBmpResult ReadBmpFile(std::string_view bytes) {
  // The 4 extra bytes are the size field that opens the info header.
  if (bytes.size() < FileHeaderSize + 4) return {TBmpError::TooShort, {}};
  if (bytes[0] != 'B' || bytes[1] != 'M') return {TBmpError::NotBitmap, {}};
  const uint32_t fileSize = Get32(bytes, 2);
  const uint32_t offBits = Get32(bytes, 10);
  // Some writers leave the size 0; a size beyond the data means it was cut off.
  if (fileSize != 0 && fileSize > bytes.size()) return {TBmpError::Truncated, {}};
  if (offBits < FileHeaderSize) return {TBmpError::BadHeader, {}};
  // The stored offset counts from the start of the file, the new view from byte 14, so 54 becomes
  // 40. The check above keeps the subtraction from wrapping.
  return ReadFromInfoHeader(bytes.substr(FileHeaderSize), offBits - FileHeaderSize);
}

TBmpResult ReadDib(std::string_view bytes) { return ReadFromInfoHeader(bytes, std::nullopt); }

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
