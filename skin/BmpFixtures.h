#pragma once
// Bitmap files built field by field for the tests: any header, palette and row
// bytes, and RLE streams encoded from a picture of palette indexes.
// Platform-free.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// The fields of a bitmap to build; Rows are the stored rows, padding included
// (for RLE, the compressed stream).
struct TBmpFields {
  uint32_t HeaderSize = 40;
  int32_t Width = 1;
  int32_t Height = 1;
  uint16_t Planes = 1;
  uint16_t Bits = 24;
  uint32_t Compression = 0;
  uint32_t ColorsUsed = 0;
  int64_t SizeImage = -1;       // -1: the length of Rows
  std::vector<uint32_t> Masks;  // after a 40-byte header, inside a larger one
  std::string Palette;          // B, G, R(, 0) per entry
  std::string Rows;
};

// Info header, masks, palette, rows: the form of a bitmap resource.
std::string BuildDib(const TBmpFields& s);
// The same with a file header in front: the right file size, rows right after
// the palette.
std::string BuildFile(const TBmpFields& s);

std::string Bytes(std::initializer_list<int> list);

// Palette indexes, top row first, encoded as an RLE8 (bits 8) or RLE4 (bits 4)
// stream: runs of equal indexes as runs, the rest in absolute mode, an end of
// row after each row but the top one, and the end mark.
std::string EncodeRle(const std::vector<uint8_t>& indexes, int width, int height, int bits);

// Stored rows of an uncompressed picture: values are palette indexes (1, 4 or
// 8 bits) or stored pixel values (16, 24 or 32 bits), top row first; rows go
// bottom-up unless topDown, each padded to four bytes.
std::string PackRows(const std::vector<uint32_t>& values, int width, int height, int bits,
                     bool topDown = false);
