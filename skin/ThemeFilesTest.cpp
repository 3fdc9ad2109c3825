/*
 * Checks the two file-based theme loaders against files written to a temporary folder. A test
 * writes its ini and bitmap files, points the global SkinFileName at one of them, calls a loader
 * and then inspects the globals CurrentTheme and ThemeBitmap. The fixture resets that shared store
 * around each test. Where a fallback or a failure is expected, a marker theme is committed first,
 * so that a kept theme and a replaced one cannot be confused.
 */
#include "skin/ThemeFiles.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/LyricsInfo.h"
#include "skin/BmpFixtures.h"
#include "skin/BmpWriter.h"
#include "skin/BuiltinThemes.h"
#include "skin/ThemeStore.h"
#include "tools/testsupport/TempFolder.h"

namespace {

// Packs a pixel's origin into its colour, so a copied block shows where it came from: bit 23 marks
// the titlebar, x starts at bit 8, y fills the low byte. (true, 29, 2) gives 0x801D02. y must stay
// below 256, or it would spill into x.
uint32_t Code(bool titlebar, int x, int y) {
  return (titlebar ? 0x800000u : 0u) | (uint32_t(x) << 8) | uint32_t(y);
}

TBitmap32 Coded(bool titlebar, int width, int height) {
  TBitmap32 b(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) b.SetPixel(x, y, Code(titlebar, x, y));
  return b;
}

// A picture of palette indexes in runs of three columns, every row different,
// as an RLE file (bits 8 or 4) and as the pixels it stands for.
struct TRlePicture {
  int Width, Height, Bits;
  // The modulo keeps the index inside the palette: with 4 bits, x = 6 and y = 2 give 2 + 14 = 16,
  // which wraps to 0.
  uint8_t Index(int x, int y) const { return uint8_t((x / 3 + y * 7) % (1 << Bits)); }
  // The last component is the index itself, so no two palette entries share a colour and a wrongly
  // decoded index shows up as a wrong pixel.
  static uint32_t Colour(int i) { return Rgb32(uint8_t(i * 37), uint8_t(255 - i), uint8_t(i)); }
  std::string File() const {
    std::vector<uint8_t> indexes;
    for (int y = 0; y < Height; ++y)
      for (int x = 0; x < Width; ++x) indexes.push_back(Index(x, y));
    TBmpFields fields;
    fields.Width = Width;
    fields.Height = Height;
    fields.Bits = uint16_t(Bits);
    // 1 is BI_RLE8 and 2 is BI_RLE4; the value has to agree with Bits.
    fields.Compression = Bits == 8 ? 1 : 2;
    for (int i = 0; i < 1 << Bits; ++i) {
      const uint32_t c = Colour(i);
      // Palette entries are stored as blue, green, red and a reserved zero byte.
      fields.Palette += Bytes({BlueOf(c), GreenOf(c), RedOf(c), 0});
    }
    fields.Rows = EncodeRle(indexes, Width, Height, Bits);
    return BuildFile(fields);
  }
  TBitmap32 Pixels() const {
    TBitmap32 b(Width, Height);
    for (int y = 0; y < Height; ++y)
      for (int x = 0; x < Width; ++x) b.SetPixel(x, y, Colour(Index(x, y)));
    return b;
  }
};

class ThemeFiles : public testing::Test {
 protected:
  // Places the plug-in's module file inside the temporary folder, which makes "Plugin\Skins\"
  // there the folder that LoadThemeFile accepts.
  void SetUp() override {
    info = std::make_unique<TLyricsInfo>();
    info->ModuleFile = temp / "Plugin\\OrumaLyrics.dll";
    LyricsInfo = info.get();
    ResetThemeStore();
  }
  // Clears the global pointer while info still owns the object; the member is destroyed only
  // afterwards, so the pointer never dangles.
  void TearDown() override {
    LyricsInfo = nullptr;
    ResetThemeStore();
  }
  // Loads a theme other than the two the loaders fall back to.
  void LoadSomethingElse() {
    // The name and the 7 x 7 bitmap are what ExpectUnchanged looks for; neither matches the 162 x
    // 78 Winamp 2 theme that ExpectWinamp2 looks for.
    TVyThemeDef other = Winamp5ThemeDef();
    other.ThemeName = "BEFORE";
    CommitTheme(other, TBitmap32(7, 7, 0xABCDEF));
  }
  void ExpectUnchanged() {
    EXPECT_EQ(CurrentTheme.ThemeName, "BEFORE");
    EXPECT_EQ(ThemeBitmap, TBitmap32(7, 7, 0xABCDEF));
  }
  void ExpectWinamp2() {
    EXPECT_EQ(CurrentTheme, Winamp2ThemeDef());
    EXPECT_EQ(ThemeBitmap.Width(), 162);
    EXPECT_EQ(ThemeBitmap.Height(), 78);
  }

  TTempFolder temp;
  std::unique_ptr<TLyricsInfo> info;
};

// The values cover the parsing rules: spaces after and before a comma, the hexadecimal prefixes,
// text that is no number, an empty value, and negative numbers both for minimum sizes and for a
// button position.
constexpr const char* SkinIni =
    "[SkinInfo]\r\nName=Blue\r\n"
    "[StdFull]\r\nTitleLeft=1, 2, 3, 4\r\nTitleCenter=1 ,2,3,4\r\nTitleRight=$10,0,x20,0x8\r\n"
    "TopHeight=$20\r\nBottomHeight=abc\r\n"
    "[Full]\r\nMinWidth=-5\r\nMinHeight=\r\nMiniMinHeight=-1\r\n"
    "[MiniButtonPos]\r\nMiniCloseButtonTop=-3\r\n";

}  // namespace

TEST_F(ThemeFiles, AnUpperCaseSkinIniWithItsBitmapLoadsTheFileTheme) {
  ASSERT_TRUE(temp.Write("Plugin\\Skins\\Blue\\SKIN.INI", SkinIni));
  ASSERT_TRUE(temp.Write("Plugin\\Skins\\Blue\\skin.bmp", WriteBmp24(TBitmap32(40, 30, 0x112233))));
  SkinFileName = temp / "Plugin\\Skins\\Blue\\SKIN.INI";
  LoadSomethingElse();
  std::string error;
  ASSERT_TRUE(LoadThemeFile(&error)) << error;
  EXPECT_EQ(CurrentTheme.ThemeName, "FROMTHEMEFILE");
  EXPECT_EQ(ThemeBitmap, TBitmap32(40, 30, 0x112233));
  EXPECT_EQ(CurrentTheme.Rects[1], MakeRect(1, 2, 3, 4));
  // The first field is "1 " and nothing may follow the digits, so the whole rectangle becomes
  // zeros, not just its Left.
  EXPECT_EQ(CurrentTheme.Rects[2], TRect{});  // a space before a comma
  // "$10", "x20" and "0x8" are hexadecimal: 16, 32 and 8.
  EXPECT_EQ(CurrentTheme.Rects[3], MakeRect(16, 0, 32, 8));
  EXPECT_EQ(GetThemeValue(18), 32);
  EXPECT_EQ(GetThemeValue(19), 8);    // malformed: the default
  EXPECT_EQ(GetThemeValue(50), 0);    // negative minimum: 0
  EXPECT_EQ(GetThemeValue(51), 100);  // empty: the default
  EXPECT_EQ(GetThemeValue(53), 0);
  EXPECT_EQ(GetThemeValue(109), -3);  // other integers are taken as they are
  EXPECT_EQ(GetThemeValue(86), 9);    // absent: the default
}

TEST_F(ThemeFiles, OnlySkinInfoGivesEmptyRectanglesAndDefaultIntegers) {
  ASSERT_TRUE(temp.Write("Plugin\\Skins\\Plain\\skin.ini", "[SkinInfo]\r\nName=Plain\r\n"));
  ASSERT_TRUE(temp.Write("Plugin\\Skins\\Plain\\skin.bmp", WriteBmp24(TBitmap32(4, 4))));
  SkinFileName = temp / "Plugin\\Skins\\Plain\\skin.ini";
  ASSERT_TRUE(LoadThemeFile());
  for (const TThemeElementInfo& e : ThemeElements) {
    if (e.Kind == TThemeKind::Rect)
      EXPECT_EQ(CurrentTheme.Rects[size_t(e.Id)], TRect{}) << e.Key;
    else
      EXPECT_EQ(GetThemeValue(e.Id), e.Default) << e.Key;
  }
  // The loop compares with the table's own defaults; these literals pin three of them, so an
  // accidental edit of the table is noticed too.
  EXPECT_EQ(GetThemeValue(18), 18);
  EXPECT_EQ(GetThemeValue(50), 275);
  EXPECT_EQ(GetThemeValue(51), 100);
}

TEST_F(ThemeFiles, UnusableFilesGiveTheWinamp2Theme) {
  ASSERT_TRUE(temp.Write("Plugin\\Skins\\NoBmp\\skin.ini", SkinIni));
  // This folder and "Elsewhere" below hold an ini and a valid bitmap, so only the file name or the
  // location can be the reason for refusing them.
  ASSERT_TRUE(temp.Write("Plugin\\Skins\\Other\\theme.ini", SkinIni));
  ASSERT_TRUE(temp.Write("Plugin\\Skins\\Other\\skin.bmp", WriteBmp24(TBitmap32(4, 4))));
  ASSERT_TRUE(temp.Write("Elsewhere\\skin.ini", SkinIni));
  ASSERT_TRUE(temp.Write("Elsewhere\\skin.bmp", WriteBmp24(TBitmap32(4, 4))));
  // The path with ".." starts with the skins folder as text, but its two steps up lead back to the
  // temporary root and from there into "Elsewhere".
  const std::string cases[] = {
      "",
      temp / "Plugin\\Skins\\NoBmp\\skin.ini",              // no skin.bmp beside it
      temp / "Plugin\\Skins\\Other\\theme.ini",             // another name
      temp / "Plugin\\Skins\\Missing\\skin.ini",            // no such file
      temp / "Elsewhere\\skin.ini",                         // outside the skins folder
      temp / "Plugin\\Skins\\..\\..\\Elsewhere\\skin.ini",  // the same, disguised
      "\\\\server\\share\\Skins\\skin.ini",                 // UNC
      "\\\\.\\C:\\skin.ini",                                // device
  };
  for (const std::string& path : cases) {
    // Repeated for each path; otherwise the Winamp 2 theme left by the previous round would
    // satisfy the check even if the loader did nothing.
    LoadSomethingElse();
    SkinFileName = path;
    // Falling back counts as success, hence true.
    EXPECT_TRUE(LoadThemeFile()) << path;
    ExpectWinamp2();
  }
}

TEST_F(ThemeFiles, AnUnreadableSkinBmpIsAnErrorAndKeepsTheOldTheme) {
  ASSERT_TRUE(temp.Write("Plugin\\Skins\\Bad\\skin.ini", SkinIni));
  std::string truncated = WriteBmp24(TBitmap32(40, 30));
  // Keeps the 54 header bytes and 46 bytes of pixels, while a single row of 40 pixels needs 120:
  // the header is valid but no row is complete.
  truncated.resize(100);
  for (const std::string& bytes : {std::string(), std::string("garbage"), truncated}) {
    ASSERT_TRUE(temp.Write("Plugin\\Skins\\Bad\\skin.bmp", bytes));
    SkinFileName = temp / "Plugin\\Skins\\Bad\\skin.ini";
    LoadSomethingElse();
    std::string error;
    EXPECT_FALSE(LoadThemeFile(&error));
    // The message has to name the file that failed.
    EXPECT_NE(error.find("skin.bmp"), std::string::npos) << error;
    ExpectUnchanged();
  }
}

TEST_F(ThemeFiles, ThePlayerSkinIsPatchedFromItsTitlebar) {
  const TBitmap32 titlebar = Coded(true, 344, 87);
  // These files lie outside the plug-in folder: the restriction to its "Skins\" applies to theme
  // files, not to the player's skin.
  ASSERT_TRUE(temp.Write("Winamp\\Skins\\Classic\\pledit.bmp", WriteBmp24(Coded(false, 280, 116))));
  ASSERT_TRUE(temp.Write("Winamp\\Skins\\Classic\\titlebar.bmp", WriteBmp24(titlebar)));
  SkinFileName = temp / "Winamp\\Skins\\Classic\\pledit.bmp";
  std::string error;
  ASSERT_TRUE(LoadPlayerSkinTheme(&error)) << error;
  EXPECT_EQ(CurrentTheme.ThemeName, "WINAMP2SKIN");
  ASSERT_EQ(ThemeBitmap.Width(), 280);
  TRect r;
  // Element 64 is MiniBtnDown (62) plus BtnDef (2). Its 9 x 9 pixels must come from the titlebar,
  // whose bit 23 sets them apart from pledit's own.
  GetThemeRect(64, r);
  EXPECT_EQ(r, MakeRect(153, 72, 162, 81));
  EXPECT_EQ(ExtractRect(ThemeBitmap, r), ExtractRect(titlebar, MakeRect(0, 18, 9, 27)));
  EXPECT_EQ(ExtractRect(ThemeBitmap, MakeRect(2, 2, 25, 13)),
            ExtractRect(titlebar, MakeRect(29, 2, 52, 13)));
  // A block moved down by one row: y = 55 must hold what was at y = 54. Copying in place without
  // first reading the whole source could bring an already moved row here.
  EXPECT_EQ(ThemeBitmap.Pixel(140, 55), Code(false, 140, 54));  // the overlapping move
  EXPECT_EQ(GetThemeValue(24), 7);
  EXPECT_EQ(GetThemeValue(49), 33);
}

TEST_F(ThemeFiles, PlayerSkinWithoutTitlebarGivesWinamp2AndTinyBitmapsLoad) {
  ASSERT_TRUE(temp.Write("Lone\\pledit.bmp", WriteBmp24(Coded(false, 280, 116))));
  SkinFileName = temp / "Lone\\pledit.bmp";
  LoadSomethingElse();
  EXPECT_TRUE(LoadPlayerSkinTheme());
  ExpectWinamp2();
  SkinFileName = "";
  LoadSomethingElse();
  EXPECT_TRUE(LoadPlayerSkinTheme());
  ExpectWinamp2();

  // Both pictures are far smaller than the blocks to be copied. Clipping must let the load
  // succeed, and the result keeps pledit's width of 8.
  ASSERT_TRUE(temp.Write("Tiny\\pledit.bmp", WriteBmp24(Coded(false, 8, 8))));
  ASSERT_TRUE(temp.Write("Tiny\\titlebar.bmp", WriteBmp24(Coded(true, 8, 8))));
  SkinFileName = temp / "Tiny\\pledit.bmp";
  EXPECT_TRUE(LoadPlayerSkinTheme());
  EXPECT_EQ(ThemeBitmap.Width(), 8);
  EXPECT_EQ(CurrentTheme.ThemeName, "WINAMP2SKIN");
}

TEST_F(ThemeFiles, GarbageInAPlayerSkinIsAnErrorAndKeepsTheOldTheme) {
  // In "Bad" only the titlebar is broken, in "Bad2" only pledit, so either picture alone must be
  // enough to fail the load.
  ASSERT_TRUE(temp.Write("Bad\\pledit.bmp", WriteBmp24(Coded(false, 280, 116))));
  ASSERT_TRUE(temp.Write("Bad\\titlebar.bmp", "BM not really a bitmap"));
  ASSERT_TRUE(temp.Write("Bad2\\pledit.bmp", std::string(3, 'x')));
  ASSERT_TRUE(temp.Write("Bad2\\titlebar.bmp", WriteBmp24(Coded(true, 344, 87))));
  for (const char* name : {"Bad\\pledit.bmp", "Bad2\\pledit.bmp"}) {
    SkinFileName = temp / name;
    LoadSomethingElse();
    std::string error;
    EXPECT_FALSE(LoadPlayerSkinTheme(&error)) << name;
    EXPECT_FALSE(error.empty());
    ExpectUnchanged();
  }
}

TEST_F(ThemeFiles, RleCompressedSkinBitmapsBuildTheTheme) {
  const TRlePicture pledit{280, 116, 8}, titlebar{344, 87, 8};
  ASSERT_TRUE(temp.Write("Winamp\\Skins\\Rle\\pledit.bmp", pledit.File()));
  ASSERT_TRUE(temp.Write("Winamp\\Skins\\Rle\\titlebar.bmp", titlebar.File()));
  ASSERT_TRUE(temp.Write("Winamp\\Skins\\Plain\\pledit.bmp", WriteBmp24(pledit.Pixels())));
  ASSERT_TRUE(temp.Write("Winamp\\Skins\\Plain\\titlebar.bmp", WriteBmp24(titlebar.Pixels())));
  SkinFileName = temp / "Winamp\\Skins\\Rle\\pledit.bmp";
  LoadSomethingElse();
  std::string error;
  ASSERT_TRUE(LoadPlayerSkinTheme(&error)) << error;
  EXPECT_EQ(CurrentTheme.ThemeName, "WINAMP2SKIN");
  // A copy, because the next load replaces ThemeBitmap.
  const TBitmap32 fromRle = ThemeBitmap;
  EXPECT_EQ(ExtractRect(fromRle, MakeRect(2, 2, 25, 13)),
            ExtractRect(titlebar.Pixels(), MakeRect(29, 2, 52, 13)));
  // Compares pledit with itself at the same position, which checks the decoding of pledit; the
  // block before it checks that of the titlebar.
  EXPECT_EQ(ExtractRect(fromRle, MakeRect(0, 42, 7, 71)),
            ExtractRect(pledit.Pixels(), MakeRect(0, 42, 7, 71)));
  // The same pictures uncompressed build the same theme.
  SkinFileName = temp / "Winamp\\Skins\\Plain\\pledit.bmp";
  ASSERT_TRUE(LoadPlayerSkinTheme(&error)) << error;
  EXPECT_EQ(ThemeBitmap, fromRle);

  // Covers 4-bit RLE through the other loader. No patching takes place there, so the whole bitmap
  // can be compared with the expected pixels.
  const TRlePicture skin{60, 40, 4};
  ASSERT_TRUE(temp.Write("Plugin\\Skins\\Rle4\\skin.ini", SkinIni));
  ASSERT_TRUE(temp.Write("Plugin\\Skins\\Rle4\\skin.bmp", skin.File()));
  SkinFileName = temp / "Plugin\\Skins\\Rle4\\skin.ini";
  LoadSomethingElse();
  ASSERT_TRUE(LoadThemeFile(&error)) << error;
  EXPECT_EQ(CurrentTheme.ThemeName, "FROMTHEMEFILE");
  EXPECT_EQ(ThemeBitmap, skin.Pixels());
}
