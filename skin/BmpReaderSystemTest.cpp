// Our reader against the system's: every layout and encoding, written as a small
// picture of distinct pixels, must read with the pixels LoadImage gives; files
// the system refuses are refused, and broken files keep their errors.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin/BmpFixtures.h"
#include "skin/BmpReader.h"
#include "tools/testsupport/TempFolder.h"

namespace {

constexpr int W = 7, H = 3;  // odd width: rows of every depth are padded

// The picture as LoadImage gives it, or an empty one when it refuses the file.
TBitmap32 LoadWithSystem(const std::string& path) {
  HBITMAP bitmap = HBITMAP(LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  if (!bitmap) return {};
  BITMAP info{};
  GetObjectA(bitmap, sizeof info, &info);
  TBitmap32 picture(info.bmWidth, info.bmHeight);
  BITMAPINFO request{};
  request.bmiHeader.biSize = sizeof request.bmiHeader;
  request.bmiHeader.biWidth = info.bmWidth;
  request.bmiHeader.biHeight = -info.bmHeight;  // top-down, like TBitmap32
  request.bmiHeader.biPlanes = 1;
  request.bmiHeader.biBitCount = 32;
  HDC dc = GetDC(nullptr);
  const int rows =
      GetDIBits(dc, bitmap, 0, UINT(info.bmHeight), picture.Bits(), &request, DIB_RGB_COLORS);
  ReleaseDC(nullptr, dc);
  DeleteObject(bitmap);
  if (rows != info.bmHeight) return {};
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) picture.Row(y)[x] &= 0xFFFFFF;
  return picture;
}

// Palette entry i: distinct colours, none black or white.
std::string Palette(int entries, int entrySize = 4) {
  std::string out;
  for (int i = 0; i < entries; ++i) {
    out += char(20 + i * 7);   // blue
    out += char(230 - i * 3);  // green
    out += char(40 + i * 11);  // red
    if (entrySize == 4) out += '\0';
  }
  return out;
}

// Palette indexes of the picture, top row first: all different as far as the
// depth allows, and a run of equal ones in the middle row for RLE.
std::vector<uint32_t> Indexes(int bits) {
  std::vector<uint32_t> out;
  const uint32_t count = 1u << bits;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      out.push_back(y == 1 && x >= 2 && x < 6 ? 1 : uint32_t(x * 3 + y * 5 + 2) % count);
  return out;
}

// Stored pixel values for the direct-colour depths, all different.
std::vector<uint32_t> Values(int bits) {
  std::vector<uint32_t> out;
  const uint64_t mask = bits == 32 ? 0xFFFFFFFFull : (1ull << bits) - 1;
  for (int i = 0; i < W * H; ++i) out.push_back(uint32_t((0x9E3779B9ull * uint64_t(i + 1)) & mask));
  return out;
}

std::vector<uint8_t> Bytes8(const std::vector<uint32_t>& values) {
  return std::vector<uint8_t>(values.begin(), values.end());
}

struct TSystemCase {
  std::string Name;
  std::string File;
  // For a top-down file: the same picture stored bottom-up, read by the system
  // in its place. Wine's LoadImage leaves top-down files blank (Windows reads
  // them), so there the bottom-up twin says what the picture is.
  std::string BottomUpTwin;
};

// The uncompressed layouts, each bottom-up and top-down.
void AddBothWays(std::vector<TSystemCase>& cases, const std::string& name, TBmpFields fields,
                 const std::vector<uint32_t>& values) {
  fields.Width = W;
  fields.Height = H;
  fields.Rows = PackRows(values, W, H, fields.Bits);
  const std::string bottomUp = BuildFile(fields);
  cases.push_back({name, bottomUp, ""});
  fields.Height = -H;
  fields.Rows = PackRows(values, W, H, fields.Bits, true);
  cases.push_back({name + " top-down", BuildFile(fields), bottomUp});
}

void SetFileSize(std::string& file, uint32_t size) {
  for (int i = 0; i < 4; ++i) file[2 + size_t(i)] = char(size >> (8 * i));
}

std::vector<TSystemCase> SystemCases() {
  std::vector<TSystemCase> cases;
  AddBothWays(cases, "1 bpp", {.Bits = 1, .Palette = Palette(2)}, Indexes(1));
  AddBothWays(cases, "1 bpp black and white",
              {.Bits = 1, .Palette = Bytes({0, 0, 0, 0, 255, 255, 255, 0})}, Indexes(1));
  AddBothWays(cases, "4 bpp", {.Bits = 4, .Palette = Palette(16)}, Indexes(4));
  AddBothWays(cases, "8 bpp", {.Bits = 8, .Palette = Palette(256)}, Indexes(8));
  const std::string eightBit = cases[cases.size() - 2].File;
  AddBothWays(cases, "8 bpp, 40 colours used",
              {.Bits = 8, .ColorsUsed = 40, .Palette = Palette(40)}, Indexes(8));
  AddBothWays(cases, "16 bpp 5-5-5", {.Bits = 16}, Values(15));
  AddBothWays(cases, "16 bpp bit fields 5-6-5",
              {.Bits = 16, .Compression = 3, .Masks = {0xF800, 0x07E0, 0x001F}}, Values(16));
  AddBothWays(cases, "16 bpp bit fields 4-4-4, V5 header",
              {.HeaderSize = 124, .Bits = 16, .Compression = 3, .Masks = {0x0F00, 0x00F0, 0x000F}},
              Values(16));
  AddBothWays(cases, "24 bpp", {.Bits = 24}, Values(24));
  AddBothWays(cases, "32 bpp", {.Bits = 32}, Values(32));
  AddBothWays(cases, "32 bpp bit fields, blue first",
              {.Bits = 32, .Compression = 3, .Masks = {0x000000FF, 0x0000FF00, 0x00FF0000}},
              Values(32));
  AddBothWays(cases, "32 bpp bit fields 10-10-10, V4 header",
              {.HeaderSize = 108,
               .Bits = 32,
               .Compression = 3,
               .Masks = {0x3FF00000, 0x000FFC00, 0x000003FF}},
              Values(32));

  // The core header: three bytes a palette entry, also cut short.
  auto core = [](int bits, int entries) {
    const std::string rows = PackRows(Indexes(bits), W, H, bits);
    std::string header = Bytes({12, 0, 0, 0, W, 0, H, 0, 1, 0, bits, 0});
    const std::string dib = header + Palette(entries, 3);
    std::string file = "BM" + std::string(8, '\0');
    const uint32_t offset = uint32_t(14 + dib.size());
    file += Bytes({int(offset & 0xFF), int(offset >> 8), 0, 0});
    SetFileSize(file, uint32_t(14 + dib.size() + rows.size()));
    return file + dib + rows;
  };
  cases.push_back({"8 bpp core header", core(8, 256), ""});
  cases.push_back({"4 bpp core header, 9 of 16 colours", core(4, 9), ""});

  // Short palettes: the rows start before the palette's end; the indexes past
  // the stored entries read the rows' own bytes as colours.
  cases.push_back({"8 bpp, 20 of 256 colours",
                   BuildFile({.Width = W,
                              .Height = H,
                              .Bits = 8,
                              .Palette = Palette(20),
                              .Rows = PackRows(Indexes(8), W, H, 8)}),
                   ""});
  cases.push_back({"4 bpp, 5 of 16 colours",
                   BuildFile({.Width = W,
                              .Height = H,
                              .Bits = 4,
                              .Palette = Palette(5),
                              .Rows = PackRows(Indexes(4), W, H, 4)}),
                   ""});
  cases.push_back({"1 bpp, 1 of 2 colours",
                   BuildFile({.Width = W,
                              .Height = H,
                              .Bits = 1,
                              .Palette = Palette(1),
                              .Rows = PackRows(Indexes(1), W, H, 1)}),
                   ""});
  cases.push_back({"8 bpp, 300 colours used",
                   BuildFile({.Width = W,
                              .Height = H,
                              .Bits = 8,
                              .ColorsUsed = 300,
                              .Palette = Palette(256),
                              .Rows = PackRows(Indexes(8), W, H, 8)}),
                   ""});

  // RLE: encoded from the picture, and streams with moves, early ends of row
  // and an early end mark, which leave pixels unpainted.
  const TBmpFields rle8{.Width = W,
                        .Height = H,
                        .Bits = 8,
                        .Compression = 1,
                        .Palette = Palette(256),
                        .Rows = EncodeRle(Bytes8(Indexes(8)), W, H, 8)};
  cases.push_back({"RLE8", BuildFile(rle8), ""});
  const TBmpFields rle4{.Width = W,
                        .Height = H,
                        .Bits = 4,
                        .Compression = 2,
                        .ColorsUsed = 16,
                        .Palette = Palette(16),
                        .Rows = EncodeRle(Bytes8(Indexes(4)), W, H, 4)};
  cases.push_back({"RLE4", BuildFile(rle4), ""});
  TBmpFields skips = rle8;
  skips.Rows = Bytes({2, 5, 0, 3, 9, 8, 7, 0, 0, 2, 1, 1, 9, 6,  // run, stretch, move, run
                      0, 0, 0, 4, 1, 2, 3, 4, 0, 1});            // early row end, end mark
  cases.push_back({"RLE8 with skipped pixels", BuildFile(skips), ""});
  skips = rle4;
  skips.Rows = Bytes({3, 0x5A, 0,    2,    1,    0, 4, 0xC3, 0, 0,  // odd column run after a move
                      0, 5,    0x12, 0x34, 0x50, 0, 1, 0xF0, 0, 1});
  cases.push_back({"RLE4 with skipped pixels", BuildFile(skips), ""});
  TBmpFields rleShort = rle8;
  rleShort.Palette = Palette(30);
  rleShort.Rows = EncodeRle(Bytes8(Indexes(8)), W, H, 8);
  cases.push_back({"RLE8, 30 of 256 colours", BuildFile(rleShort), ""});
  TBmpFields rleNoEnd = rle8;
  rleNoEnd.Rows.resize(rleNoEnd.Rows.size() - 2);  // no end mark
  cases.push_back({"RLE8 without its end mark", BuildFile(rleNoEnd), ""});

  // Size fields that do not match the file.
  for (uint32_t size : {0u, 20u, 1000000u}) {
    std::string file = BuildFile(rle8);
    SetFileSize(file, size);
    cases.push_back({"RLE8, file size " + std::to_string(size), file, ""});
    file = eightBit;
    SetFileSize(file, size);
    cases.push_back({"8 bpp, file size " + std::to_string(size), file, ""});
  }
  TBmpFields sized = rle8;
  sized.SizeImage = 1000000;
  cases.push_back({"RLE8, stream size past the file", BuildFile(sized), ""});
  sized.SizeImage = int64_t(sized.Rows.size()) - 8;
  cases.push_back({"RLE8, stream size short of the stream", BuildFile(sized), ""});
  sized = {
      .Width = W, .Height = H, .Bits = 24, .SizeImage = 3, .Rows = PackRows(Values(24), W, H, 24)};
  cases.push_back({"24 bpp, image size 3", BuildFile(sized), ""});
  std::string noOffset = BuildFile(rle4);
  noOffset[10] = noOffset[11] = 0;
  cases.push_back({"RLE4, rows offset 0", noOffset, ""});
  return cases;
}

}  // namespace

TEST(BmpReaderAgainstTheSystem, EveryLayoutReadsWithTheSystemsPixels) {
  TTempFolder temp;
  int compared = 0;
  for (const TSystemCase& c : SystemCases()) {
    ASSERT_TRUE(temp.Write("picture.bmp", c.File));
    ASSERT_TRUE(temp.Write("twin.bmp", c.BottomUpTwin.empty() ? c.File : c.BottomUpTwin));
    const TBitmap32 system = LoadWithSystem(temp / "twin.bmp");
    ASSERT_FALSE(system.Empty()) << c.Name << ": the system refuses it";
    const TBmpResult ours = ReadBmpFile(c.File);
    if (!ours.Ok() || ours.Bitmap.Width() != system.Width() ||
        ours.Bitmap.Height() != system.Height()) {
      ADD_FAILURE() << c.Name << ": " << BmpErrorText(ours.Error) << ", " << ours.Bitmap.Width()
                    << " x " << ours.Bitmap.Height();
      continue;
    }
    int differing = 0;
    for (int y = 0; y < system.Height(); ++y)
      for (int x = 0; x < system.Width(); ++x)
        if (ours.Bitmap.Pixel(x, y) != system.Pixel(x, y) && differing++ < 3)
          ADD_FAILURE() << c.Name << " at " << x << "," << y << ": ours " << std::hex
                        << ours.Bitmap.Pixel(x, y) << ", the system's " << system.Pixel(x, y);
    EXPECT_EQ(differing, 0) << c.Name;
    ++compared;
  }
  EXPECT_EQ(compared, 46);
}

TEST(BmpReaderAgainstTheSystem, FilesTheSystemRefusesAreRefused) {
  const TBmpFields good{.Width = 2, .Height = 2, .Bits = 24, .Rows = std::string(16, '\x40')};
  auto withHeaderSize = [&](uint32_t size) {
    TBmpFields s = good;
    s.HeaderSize = size;
    return BuildFile(s);
  };
  const struct {
    std::string Bytes;
    TBmpError Error;
  } cases[] = {
      {"", TBmpError::TooShort},
      {"BM", TBmpError::TooShort},
      {"PK" + BuildFile(good).substr(2), TBmpError::NotBitmap},
      {withHeaderSize(8), TBmpError::BadHeader},
      {withHeaderSize(52), TBmpError::Unsupported},
      {withHeaderSize(56), TBmpError::Unsupported},
      {withHeaderSize(64), TBmpError::Unsupported},
  };
  TTempFolder temp;
  for (const auto& c : cases) {
    ASSERT_TRUE(temp.Write("refused.bmp", c.Bytes));
    EXPECT_TRUE(LoadWithSystem(temp / "refused.bmp").Empty()) << c.Bytes.size();
    const TBmpResult ours = ReadBmpFile(c.Bytes);
    EXPECT_EQ(int(ours.Error), int(c.Error)) << BmpErrorText(ours.Error);
  }
}

// Broken files keep the errors they had. The system's reader makes a picture of
// some of them anyway, from bytes that are not there or a header no writer
// makes; ours refuses them.
TEST(BmpReaderAgainstTheSystem, TruncatedAndMalformedFilesAreRefusedAsBefore) {
  const TBmpFields good{.Width = 2, .Height = 2, .Bits = 24, .Rows = std::string(16, '\x40')};
  auto with = [&](auto change) {
    TBmpFields s = good;
    change(s);
    return BuildFile(s);
  };
  std::string cut = BuildFile(good);
  cut.pop_back();
  std::string offsetPastEnd = BuildFile(good);
  offsetPastEnd[10] = char(0xF0);
  std::string offsetInHeader = BuildFile(good);
  offsetInHeader[10] = 20;
  std::string rleOffsetPastEnd = with([](TBmpFields& s) {
    s.Bits = 8, s.Compression = 1, s.Rows = Bytes({2, 0, 0, 1});
  });
  rleOffsetPastEnd[10] = char(0xF0);
  const struct {
    std::string Bytes;
    TBmpError Error;
  } cases[] = {
      {cut, TBmpError::Truncated},
      {BuildFile(good).substr(0, 60), TBmpError::Truncated},
      {offsetPastEnd, TBmpError::Truncated},
      {rleOffsetPastEnd, TBmpError::Truncated},
      {offsetInHeader, TBmpError::BadHeader},
      {with([](TBmpFields& s) { s.Planes = 2; }), TBmpError::BadHeader},
      {with([](TBmpFields& s) { s.Bits = 7; }), TBmpError::BadHeader},
      {with([](TBmpFields& s) { s.Width = 0; }), TBmpError::BadHeader},
      {with([](TBmpFields& s) { s.Height = 0; }), TBmpError::BadHeader},
      {with([](TBmpFields& s) { s.Width = 20000; }), TBmpError::TooLarge},
      {with([](TBmpFields& s) { s.Compression = 4; }), TBmpError::Unsupported},
      {with([](TBmpFields& s) { s.Compression = 3; }), TBmpError::BadHeader},
      {with([](TBmpFields& s) { s.Compression = 1; }), TBmpError::Unsupported},
      {with([](TBmpFields& s) { s.Bits = 8, s.Compression = 1, s.Height = -2; }),
       TBmpError::Unsupported},
      {with([](TBmpFields& s) {
         s.Bits = 32, s.Compression = 3, s.Masks = {0xF0F0, 0x0F00, 0x000F};
       }),
       TBmpError::BadHeader},
  };
  for (const auto& c : cases) {
    const TBmpResult ours = ReadBmpFile(c.Bytes);
    EXPECT_EQ(int(ours.Error), int(c.Error)) << BmpErrorText(ours.Error);
    EXPECT_TRUE(ours.Bitmap.Empty());
  }
}
