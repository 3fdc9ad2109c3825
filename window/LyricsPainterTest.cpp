#include "window/LyricsPainter.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include <gtest/gtest.h>

#include "core/LrcParser.h"
#include "core/LyricsInfo.h"
#include "tools/testsupport/TextExtent.h"

namespace {

constexpr TColor kBack = RGB(0, 0, 0);
constexpr TColor kFore = RGB(0, 216, 0);
constexpr TColor kSelect = RGB(255, 255, 255);
constexpr int kWidth = 300, kHeight = 120;

uint32_t PixelOf(TColor c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

// Where the pixels of one colour are.
struct TColorArea {
  int Count = 0;
  int Left = INT_MAX, Top = INT_MAX, Right = -1, Bottom = -1;  // inclusive
  int Width() const { return Count ? Right - Left + 1 : 0; }
};

TColorArea Find(const TBackBuffer& buffer, TColor color) {
  TColorArea a;
  const uint32_t want = PixelOf(color);
  for (int y = 0; y < buffer.Height(); ++y)
    for (int x = 0; x < buffer.Width(); ++x)
      if (buffer.Pixel(x, y) == want) {
        ++a.Count;
        a.Left = std::min(a.Left, x), a.Right = std::max(a.Right, x);
        a.Top = std::min(a.Top, y), a.Bottom = std::max(a.Bottom, y);
      }
  return a;
}

int CountInside(const TBackBuffer& buffer, TColor color, const TColorArea& box) {
  int n = 0;
  for (int y = box.Top; y <= box.Bottom; ++y)
    for (int x = box.Left; x <= box.Right; ++x) n += buffer.Pixel(x, y) == PixelOf(color);
  return n;
}

// Lines of clearly different widths, so the highlighted one can be told by its width;
// the strokes of "一" run from one edge of its cell to the other, so the ink of a
// sweep is as wide as the sweep.
const char* const kTexts[] = {"一", "一一一", "一一一一一一"};

class LyricsPainter : public testing::Test {
 protected:
  void SetUp() override {
    info.FontNM = "宋体";
    info.FontCharset = 134;
    info.FontSize = 16;  // strokes thick enough to have pixels of the pure colour
    info.FontChanged = true;
    info.BackColor = kBack;
    info.ForeColor = kFore;
    info.SelectColor = kSelect;
    info.GcWTransparency = 0;
    info.TransparencyChanged = true;
    info.GcWSpaceHeight = 5;
    info.PlayerKind = 2;
    SetLines({0, 10000, 20000});
  }

  void SetLines(std::initializer_list<int32_t> times) {
    info.LyricsLines.clear();
    size_t i = 0;
    for (int32_t t : times) info.LyricsLines.push_back(MakeLyricsLine(kTexts[i++ % 3], t));
  }

  TLyricsFit Paint(int32_t playTime, int width = kWidth, int height = kHeight) {
    return PaintLyrics(info, playTime, width, height, form, buffer);
  }

  // Width of line k's text as the style draws it.
  int LineWidth(size_t k) {
    const TLyricsList& line = info.LyricsLines[k];
    return buffer.Canvas().TextWidth(info.CurDspStyle >= 2 ? line.Display : line.Text);
  }

  // The line whose text width is closest to the width of the highlighted glyphs.
  size_t HighlightedLine(const TColorArea& area) {
    size_t best = 0;
    for (size_t k = 1; k < info.LyricsLines.size(); ++k)
      if (std::abs(buffer.Canvas().TextWidth(info.LyricsLines[k].Text) - area.Width()) <
          std::abs(buffer.Canvas().TextWidth(info.LyricsLines[best].Text) - area.Width()))
        best = k;
    return best;
  }

  // The highlighted ink sits at the place the alignment gives (within the
  // glyphs' side bearings); styles 2 and 3 draw a space on each side.
  void ExpectAligned(const TColorArea& ink, int style, int align, size_t line) {
    if (style == 3) return;  // placed by the sweep, not by the alignment
    const int w = buffer.Canvas().TextWidth("s"), space = buffer.Canvas().TextWidth(" ");
    const int cx = kWidth / 2;
    const bool even = line % 2 == 0;
    int left = -1, right = -1;
    if (style <= 1) {
      if (align == 1) left = w;
      else if (align == 2) right = kWidth - w;
      else EXPECT_NEAR((ink.Left + ink.Right + 1) / 2.0, cx, 3);
    } else if (align == 1) {
      left = (even ? w : cx + w) + space;
    } else if (align == 2) {
      right = (even ? cx - w : kWidth - w) - space;
    } else {
      (even ? right : left) = even ? cx - space : cx + space;
    }
    if (left >= 0) {
      EXPECT_NEAR(ink.Left, left, 3);
    }
    if (right >= 0) {
      EXPECT_NEAR(ink.Right + 1, right, 3);
    }
  }

  // How far below the top of its text the ink of "一" begins, in the lyrics font.
  int InkTopOfText() {
    TBackBuffer probe;
    probe.SetSize(100, 100);
    probe.Canvas().Font = buffer.Canvas().Font;
    probe.Canvas().BrushColor = kBack;
    probe.Canvas().FillRect(RECT{0, 0, 100, 100});
    probe.Canvas().Font.Color = kFore;
    probe.Canvas().TextOut(10, 0, kTexts[0]);
    return Find(probe, kFore).Top;
  }

  // The top of the current line's text: at the centre gliding up by one pitch
  // (style 0), in the upper or lower row by the line's parity (style 1), in the
  // middle (styles 2 and 3).
  int64_t TopOfCurrentLine(int style, size_t cur, int32_t playTime) {
    const int64_t h = buffer.Canvas().TextHeight("s"), spacing = info.GcWSpaceHeight;
    if (style == 1) return cur % 2 == 0 ? (kHeight - spacing) / 2 - h : (kHeight + spacing) / 2;
    if (style >= 2) return (kHeight - h) / 2;
    const TLyricsLines& lines = info.LyricsLines;
    int64_t glide = 0;
    if (cur > 0 && cur + 1 < lines.size())
      glide = (int64_t(playTime) + info.TimeOffset - lines[cur].Time) * (spacing + h) /
              (lines[cur + 1].Time - lines[cur].Time);
    return kHeight / 2 - glide;
  }

  TLyricsInfo info;
  TLyricsFormSize form{kWidth + 8, kHeight + 30, 275, 100, false};
  TBackBuffer buffer;
};

struct TTimeCase {
  int32_t playTime;
  int32_t offset;
  size_t current;
  double sung;  // part of the current line sung, for the sweep
};

const TTimeCase kTimes[] = {
    {5000, 0, 0, 0},       // line 0 never sweeps
    {15000, 0, 1, 0.5},    // half of line 1
    {12500, 0, 1, 0.25},   //
    {25000, 0, 2, 0},      // the last line (the end marker) never sweeps
    {3000, -5000, 0, 0},   // before the first line through a negative offset
    {11000, 4000, 1, 0.5}, // the offset shifts the lyrics
};

}  // namespace

TEST_F(LyricsPainter, HighlightsTheCurrentLineInEveryStyleAlignmentAndMode) {
  for (int style = 0; style <= 3; ++style)
    for (int align : {1, 2, 0})
      for (int karaoke : {0, 1})
        for (const TTimeCase& c : kTimes) {
          info.CurDspStyle = style;
          info.CurDspAlign = align;
          info.GcWKaraoka = karaoke;
          info.TimeOffset = c.offset;
          Paint(c.playTime);
          SCOPED_TRACE(testing::Message() << "style " << style << " align " << align
                                          << " karaoke " << karaoke << " time " << c.playTime);
          const TColorArea select = Find(buffer, kSelect);
          const TColorArea fore = Find(buffer, kFore);
          if (karaoke == 0) {
            ASSERT_GT(select.Count, 0);
            EXPECT_EQ(HighlightedLine(select), c.current);
            EXPECT_EQ(CountInside(buffer, kFore, select), 0);  // the whole line is highlighted
            ExpectAligned(select, style, align, c.current);
            EXPECT_NEAR(select.Top - InkTopOfText(), TopOfCurrentLine(style, c.current, c.playTime),
                        1);
            if (c.current + 1 < info.LyricsLines.size() || style == 0 || style == 3) {
              EXPECT_GT(fore.Count, 0);  // the other lines
            }
          } else if (c.sung == 0) {
            EXPECT_EQ(select.Count, 0);
            EXPECT_GT(fore.Count, 0);
          } else {
            ASSERT_GT(select.Count, 0);
            // The ink starts after the leading space of the styles that draw Display.
            const int lead = style >= 2 ? buffer.Canvas().TextWidth(" ") : 0;
            const double swept = c.sung * LineWidth(c.current) - lead;
            EXPECT_LE(select.Width(), swept + 1);
            EXPECT_GE(select.Width(), swept - 4);
            // The rest of the line is still in ForeColor, right of the sweep.
            TColorArea rest{1, select.Right + 1, select.Top, select.Right + 4, select.Bottom};
            EXPECT_GT(CountInside(buffer, kFore, rest), 0);
            EXPECT_NEAR(select.Top - InkTopOfText(), TopOfCurrentLine(style, c.current, c.playTime),
                        1);
            if (style == 3) {  // the sung part ends at the centre
              EXPECT_LE(select.Right, kWidth / 2 - 1);
              EXPECT_GE(select.Right, kWidth / 2 - 2);
            }
          }
        }
}

TEST_F(LyricsPainter, MakesTheLaterOfTwoLinesWithTheSameTimeCurrent) {
  SetLines({0, 10000, 10000});
  info.LyricsLines.push_back(MakeLyricsLine(kTexts[0], 30000));
  info.GcWKaraoka = 0;
  for (int style = 0; style <= 3; ++style) {
    info.CurDspStyle = style;
    Paint(10000);
    EXPECT_EQ(HighlightedLine(Find(buffer, kSelect)), 2u) << "style " << style;
  }
  info.GcWKaraoka = 1;
  info.CurDspStyle = 0;
  Paint(20000);  // two thirds of line 2, swept without dividing by zero
  EXPECT_GT(Find(buffer, kSelect).Count, 0);
}

TEST(CurrentLyricsLine, IsTheLastLineNotAfterTheShiftedTime) {
  TLyricsLines lines = {MakeLyricsLine("a", 0), MakeLyricsLine("b", 10000),
                        MakeLyricsLine("c", 20000)};
  EXPECT_EQ(CurrentLyricsLine(lines, 9999, 0), 0u);
  EXPECT_EQ(CurrentLyricsLine(lines, 10000, 0), 1u);
  EXPECT_EQ(CurrentLyricsLine(lines, 5000, 5000), 1u);
  EXPECT_EQ(CurrentLyricsLine(lines, 50000, 0), 2u);
  EXPECT_EQ(CurrentLyricsLine(lines, 15000, -20000), 0u);
  EXPECT_EQ(CurrentLyricsLine(lines, INT32_MAX, INT32_MAX), 2u);
  EXPECT_EQ(CurrentLyricsLine({}, 100, 0), 0u);
}

TEST_F(LyricsPainter, SweepsInSixtyFourBitsAcrossAHugeGap) {
  info.LyricsLines = {MakeLyricsLine(kTexts[0], 0), MakeLyricsLine(kTexts[2], 1000),
                      MakeLyricsLine(kTexts[1], 2000000000)};
  info.GcWKaraoka = 1;
  info.CurDspStyle = 0;
  Paint(1999999000);  // (T - t) * width would overflow 32 bits
  const TColorArea select = Find(buffer, kSelect);
  EXPECT_GE(select.Width(), LineWidth(1) - 6);
  EXPECT_LE(select.Width(), LineWidth(1));
}

TEST_F(LyricsPainter, FillsTheWholeBufferEvenWithoutLines) {
  info.LyricsLines.clear();
  Paint(0, 50, 30);
  EXPECT_EQ(buffer.Width(), 50);
  EXPECT_EQ(buffer.Height(), 30);
  EXPECT_EQ(Find(buffer, kBack).Count, 50 * 30);
}

TEST_F(LyricsPainter, PaintsTheTransparentKeyOnlyForTransparencyOne) {
  for (int transparency : {0, 1, 2}) {
    info.GcWTransparency = transparency;
    info.TransparencyChanged = true;
    Paint(15000);
    EXPECT_FALSE(info.TransparencyChanged);
    const uint32_t corner = buffer.Pixel(0, 0);
    EXPECT_EQ(corner, transparency == 1 ? 0xFF02FFu : PixelOf(kBack)) << transparency;
  }
  // Without a new request the background stays what it is.
  info.GcWTransparency = 1;
  info.CurBackColor = RGB(1, 2, 3);
  Paint(15000);
  EXPECT_EQ(buffer.Pixel(0, 0), PixelOf(RGB(1, 2, 3)));
}

TEST_F(LyricsPainter, PaintsTheBackgroundInsteadOfTheKeyInsideThePlayersFrame) {
  form.Embedded = true;  // a child window: no colour key applies to it
  info.GcWTransparency = 1;
  info.TransparencyChanged = true;
  Paint(15000);
  EXPECT_EQ(info.CurBackColor, kTransparentKey);
  EXPECT_EQ(buffer.Pixel(0, 0), PixelOf(kBack));
}

TEST_F(LyricsPainter, AppliesThePendingFontOnce) {
  info.FontSize = 24;
  info.FontBold = 1;
  info.FontChanged = true;
  Paint(0);
  EXPECT_FALSE(info.FontChanged);
  EXPECT_TRUE(buffer.Canvas().Font.Bold);
  EXPECT_FALSE(buffer.Canvas().Font.Italic);
  EXPECT_EQ(buffer.Canvas().Font.Name, "宋体");
  EXPECT_EQ(buffer.Canvas().Font.Charset, 134);
  const int big = buffer.Canvas().TextHeight("s");
  info.FontSize = 9;  // no request: the font stays
  Paint(0);
  EXPECT_EQ(buffer.Canvas().TextHeight("s"), big);

  // Only the value 1 turns bold and italic on.
  info.FontBold = 2;
  info.FontItalic = 1;
  info.FontCharset = 0x186;  // the low byte is the charset
  info.FontChanged = true;
  Paint(0);
  EXPECT_FALSE(buffer.Canvas().Font.Bold);
  EXPECT_TRUE(buffer.Canvas().Font.Italic);
  EXPECT_EQ(buffer.Canvas().Font.Charset, 134);
  EXPECT_LT(buffer.Canvas().TextHeight("s"), big);
}

TEST_F(LyricsPainter, SurvivesANegativeLineSpacing) {
  for (int spacing : {-1000, -16, -15, 0, 1000}) {
    info.GcWSpaceHeight = spacing;
    for (int style = 0; style <= 3; ++style) {
      info.CurDspStyle = style;
      Paint(15000);
      ASSERT_EQ(buffer.Width(), kWidth);
      ASSERT_EQ(buffer.Height(), kHeight);
      EXPECT_EQ(buffer.Pixel(0, 0), PixelOf(kBack)) << spacing << " " << style;
      // A sane pitch: the current line is drawn. With 1000 pixels between lines
      // it has glided half a pitch up, out of the window, as it should.
      if (spacing == 0)
        EXPECT_GT(Find(buffer, kSelect).Count, 0) << spacing << " " << style;
      Paint(15000, 1, 1);
      EXPECT_EQ(buffer.Width(), 1);
      EXPECT_EQ(buffer.Height(), 1);
    }
  }
  info.GcWSpaceHeight = 0;
  info.CurDspStyle = 0;
  Paint(15000, kWidth, 5);  // too short for one pitch: lines 0 to 2 are still drawn
  EXPECT_EQ(buffer.Height(), 5);
}

TEST_F(LyricsPainter, AsksForTheWidthOfTheLongestLineUnlessEmbeddedOrSideBySide) {
  info.AutoRegulateW = 1;
  info.MaxLineLength = 80;
  info.CurDspStyle = 0;
  const int w = TextExtentAt96Dpi("s", "宋体", 16, 134).cx;
  ASSERT_GT(w, 0);
  TLyricsFit fit = Paint(0);
  ASSERT_TRUE(fit.ChangeWidth);
  EXPECT_EQ(fit.Width, form.Width + 82 * w - kWidth);  // (80 + 2) "s" for the box
  EXPECT_FALSE(fit.ChangeHeight);

  info.MaxLineLength = 1;  // narrower than the minimum: the minimum
  EXPECT_EQ(Paint(0).Width, 275);
  form.Width = 275;
  EXPECT_FALSE(Paint(0).ChangeWidth);  // already there: nothing to change

  info.MaxLineLength = 80;
  for (int32_t style : {2, 3}) {  // single line and level scroll keep their width
    info.CurDspStyle = style;
    EXPECT_FALSE(Paint(0).ChangeWidth) << style;
  }
  info.CurDspStyle = 0;
  info.PlayerKind = 1;
  info.PlayerVersion = 50;
  EXPECT_FALSE(Paint(0).ChangeWidth);  // embedded: the player sizes its frame
}

TEST_F(LyricsPainter, AsksForOneLineOfHeightInMiniModeWithAutomaticHeight) {
  info.GcWStyle = 1;
  info.AutoRegulateH = 0;  // inverted flag: 0 = automatic
  const int h = TextExtentAt96Dpi("s", "宋体", 16, 134).cy;
  ASSERT_GT(h, 0);
  form.Height = 400;
  TLyricsFit fit = Paint(0);
  ASSERT_TRUE(fit.ChangeHeight);
  EXPECT_EQ(fit.Height, 400 + h + 2 - kHeight);  // one line and a pixel above and below
  info.AutoRegulateH = 1;
  EXPECT_FALSE(Paint(0).ChangeHeight);
}
