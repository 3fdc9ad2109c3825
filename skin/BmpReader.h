#pragma once
// Our own reader for Windows bitmap files (.bmp) and for the same picture
// without its file header (a bitmap resource). Platform-free: no <windows.h>.
//
// Reads what the system's bitmap reader reads, with the same pixels: the core
// header (12 bytes) and the info, V4 and V5 headers (40, 108 and 124 bytes); 1,
// 4 and 8 bits per pixel with a palette, also RLE4 and RLE8 compressed; 16 and
// 32 with or without bit fields; 24 plain; rows bottom-up or top-down. Like the
// system's reader it ignores the file size field, takes a palette that the rows
// cut short, and leaves black what an RLE stream does not reach. JPEG and PNG
// inside are refused. Every header field is checked against the bytes there
// are; the result is always a TBitmap32 in its own pixel format.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "skin/Bitmap32.h"

enum class TBmpError {
  None,
  TooShort,     // fewer bytes than the headers need
  NotBitmap,    // no "BM" signature
  BadHeader,    // a header field that no valid bitmap has
  Unsupported,  // valid, but a form we do not read (compression, header size)
  TooLarge,     // beyond the bitmap size caps
  Truncated,    // palette or pixel rows reach past the end of the data
};

struct TBmpResult {
  TBmpError Error = TBmpError::None;
  TBitmap32 Bitmap;  // empty unless Error is None
  bool Ok() const { return Error == TBmpError::None; }
};

// A whole .bmp file: file header, info header, palette, pixels.
TBmpResult ReadBmpFile(std::string_view bytes);
// A bitmap resource: info header, bit masks or palette, pixels right after.
TBmpResult ReadDib(std::string_view bytes);

// A short English description, for error messages.
const char* BmpErrorText(TBmpError error);
