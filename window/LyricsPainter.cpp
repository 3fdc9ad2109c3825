/*
 * Draws one frame of lyrics into the back buffer and reports the outer size the form should take.
 * PaintLyrics applies a pending font first, because the fit and the layout both measure with it,
 * then settles the background, sizes and fills the buffer and leaves the text to a TPainter made
 * for this paint. Its constructor derives the current line, sweep and scroll offset from the play
 * time; the routine for the display style then places the lines and draws them through DrawLine.
 */
#include "window/LyricsPainter.h"

#include <windows.h>

#include <algorithm>

#include "core/HostInterface.h"

namespace {

// GDI coordinates beyond this are not drawn reliably; nothing visible is lost.
constexpr int64_t kCoordLimit = int64_t(1) << 26;

int Coord(int64_t v) { return static_cast<int>(std::clamp(v, -kCoordLimit, kCoordLimit)); }

class TPainter {
 public:
  TPainter(TSetInfo& info, int32_t playTime, TCanvas& canvas, int64_t bw, int64_t bh)
      : FInfo(info), FLines(info.LyricsLines), FCanvas(canvas), Bw(bw), Bh(bh) {
    cx = Bw / 2;
    cy = Bh / 2;
    const SIZE s = FCanvas.TextExtent("s");
    H = s.cy;
    W = s.cx;
    S = info.GcWSpaceHeight;
    P = std::max<int64_t>(S + H, 1);  // a negative spacing must not stop or reverse the scroll
    FStyle = info.CurDspStyle >= 1 && info.CurDspStyle <= 3 ? info.CurDspStyle : 0;
    FAlign = info.CurDspAlign;
    T = int64_t(playTime) + info.TimeOffset;
    n = FLines.size();
    cur = CurrentLyricsLine(FLines, playTime, info.TimeOffset);
    if (cur > 0 && cur + 1 < n) {
      const int64_t span = int64_t(FLines[cur + 1].Time) - FLines[cur].Time;
      const int64_t sung = T - FLines[cur].Time;
      if (span > 0) {
        f = std::max<int64_t>(sung * TextWidth(cur) / span, 0);
        if (FStyle == 0) d = std::max<int64_t>(sung * P / span, 0);
      }
    }
  }

  void Draw() {
    switch (FStyle) {
      case 1: DrawDoubleLine(); break;
      case 2: DrawSingleLine(); break;
      case 3: DrawLevelScroll(); break;
      default: DrawMultiLine(); break;
    }
  }

 private:
  // Measuring and drawing both take the text from here, so widths always belong to the string
  // drawn.
  const std::string& Text(size_t k) const {
    return FStyle >= 2 ? FLines[k].Display : FLines[k].Text;
  }
  int64_t TextWidth(size_t k) { return FCanvas.TextWidth(Text(k)); }

  // x for styles 0 and 1.
  int64_t AlignedX(int64_t tw) const {
    if (FAlign == 1) return W;
    if (FAlign == 2) return Bw - tw - W;
    return cx - tw / 2;
  }
  // x for style 2: even lines in the left half, odd lines in the right half.
  int64_t HalfX(size_t k, int64_t tw) const {
    // The side depends on the index, not on being current, so a line stays put when its turn
    // comes.
    const bool even = k % 2 == 0;
    if (FAlign == 1) return even ? W : cx + W;
    if (FAlign == 2) return even ? cx - tw - W : Bw - tw - W;
    return even ? cx - tw : cx;
  }

  // Draws line k in ForeColor; the current line then again in SelectColor,
  // whole or clipped to the sung part [x, x + f) x [top, bottom).
  void DrawLine(size_t k, int64_t x, int64_t y, int64_t top, int64_t bottom) {
    const std::string& text = Text(k);
    FCanvas.Font.Color = FInfo.ForeColor;
    FCanvas.TextOut(Coord(x), Coord(y), text);
    if (k != cur) return;
    FCanvas.Font.Color = FInfo.SelectColor;
    // With karaoke on and f at 0 the current line stays wholly in ForeColor.
    if (FInfo.GcWKaraoka != 1) {
      FCanvas.TextOut(Coord(x), Coord(y), text);
    } else if (f > 0) {
      const RECT clip{Coord(x), Coord(top), Coord(x + f), Coord(bottom)};
      FCanvas.TextRect(clip, Coord(x), Coord(y), text);
    }
  }

  void DrawMultiLine() {
    const int64_t m = cy / P;
    const int64_t first = std::max<int64_t>(int64_t(cur) - m - 1, 0);
    const int64_t last = std::min<int64_t>(int64_t(cur) + m + 1, int64_t(n) - 1);
    for (int64_t j = first; j <= last; ++j) {
      // As d nears P the next line nears cy, where it stands once it becomes current, so the
      // scroll does not jump.
      const int64_t y = cy - (int64_t(cur) - j) * P - d;
      DrawLine(size_t(j), AlignedX(TextWidth(size_t(j))), y, y, y + P);
    }
  }

  void DrawDoubleLine() {
    for (size_t k = cur; k < n && k <= cur + 1; ++k) {
      // Even lines keep the upper row and odd ones the lower: Bh = 120, S = 5 and H = 16 put them
      // at 41 and 62.
      const int64_t y = k % 2 == 0 ? (Bh - S) / 2 - H : (Bh + S) / 2;
      DrawLine(k, AlignedX(TextWidth(k)), y, y, y + H);
    }
  }

  void DrawSingleLine() {
    const int64_t y = (Bh - H) / 2;
    for (size_t k = cur; k < n && k <= cur + 1; ++k)
      DrawLine(k, HalfX(k, TextWidth(k)), y, y, (Bh + H) / 2);
  }

  void DrawLevelScroll() {
    const int64_t y = (Bh - H) / 2, bottom = (Bh + H) / 2;
    const int64_t x0 = cx - f;  // the sung part of the current line ends at the centre
    int64_t x = x0;
    // Tests before it decrements, so the unsigned index runs from cur - 1 to 0 without wrapping.
    for (size_t k = cur; k-- > 0;) {
      x -= TextWidth(k);
      DrawLine(k, x, y, y, bottom);
      if (x < 0) break;
    }
    x = x0;
    for (size_t k = cur; k < n; ++k) {
      DrawLine(k, x, y, y, bottom);
      x += TextWidth(k);
      if (x > Bw) break;
    }
  }

  TSetInfo& FInfo;
  const TLyricsLines& FLines;
  TCanvas& FCanvas;
  int64_t Bw, Bh, cx = 0, cy = 0, H = 0, W = 0, S = 0, P = 1, T = 0, f = 0, d = 0;
  int FStyle = 0, FAlign = 0;
  size_t n = 0, cur = 0;
};

void ApplyFont(TSetInfo& info, TCanvas& canvas) {
  // Reads and clears the flag in one step before copying, so a request raised meanwhile waits for
  // the next paint.
  if (!info.FontChanged.exchange(false)) return;
  canvas.Font.Charset = static_cast<BYTE>(info.FontCharset & 0xFF);
  canvas.Font.Name = info.FontNM;
  canvas.Font.SetSize(info.FontSize);
  canvas.Font.Bold = info.FontBold == 1;
  canvas.Font.Italic = info.FontItalic == 1;
}

// Measured against the paint box as it is now (not the buffer of the previous
// paint, which is empty at first), so one step reaches the wanted size.
TLyricsFit Fit(const TSetInfo& info, const TLyricsFormSize& form, int boxWidth, int boxHeight,
               int64_t h, int64_t w) {
  TLyricsFit fit;
  if (form.Embedded || IsEmbeddedSetting(info)) return fit;
  auto bounded = [](int64_t size, int minimum) {
    if (size <= minimum) return minimum;
    return static_cast<int>(std::min<int64_t>(size, TBackBuffer::kMaxSide));
  };
  if (info.AutoRegulateW == 1 && info.CurDspStyle != 2 && info.CurDspStyle != 3) {
    const int64_t wanted = (int64_t(info.MaxLineLength) + 2) * w;
    if (boxWidth != wanted) {
      const int width = bounded(form.Width + wanted - boxWidth, form.MinWidth);
      // At the minimum the box may never reach the wanted width; comparing outer sizes stops
      // endless requests.
      if (width != form.Width) fit.ChangeWidth = true, fit.Width = width;
    }
  }
  // This flag is inverted: 1 turns the automatic height off.
  if (info.GcWStyle == 1 && info.AutoRegulateH != 1) {
    const int64_t wanted = h + 2;
    if (boxHeight != wanted) {
      const int height = bounded(form.Height + wanted - boxHeight, form.MinHeight);
      if (height != form.Height) fit.ChangeHeight = true, fit.Height = height;
    }
  }
  return fit;
}

}  // namespace

size_t CurrentLyricsLine(const TLyricsLines& lines, int32_t playTime, int32_t timeOffset) {
  const int64_t t = int64_t(playTime) + timeOffset;
  if (t < 0) return 0;
  size_t i = 0;
  while (i < lines.size() && lines[i].Time <= t) ++i;
  return i > 0 ? i - 1 : 0;
}

TLyricsFit PaintLyrics(TSetInfo& info, int32_t playTime, int width, int height,
                       const TLyricsFormSize& form, TBackBuffer& buffer) {
  TCanvas& canvas = buffer.Canvas();
  ApplyFont(info, canvas);
  // Without a request CurBackColor stays, even if GcWTransparency has changed.
  if (info.TransparencyChanged.exchange(false))
    info.CurBackColor = info.GcWTransparency == 1 ? kTransparentKey : info.BackColor;
  const SIZE s = canvas.TextExtent("s");
  const TLyricsFit fit = Fit(info, form, width, height, s.cy, s.cx);

  buffer.SetSize(width, height);
  // A window inside the player's frame cannot be see-through: its background is painted.
  const bool keyed = info.CurBackColor == kTransparentKey;
  canvas.BrushColor = form.Embedded && keyed ? info.BackColor : info.CurBackColor;
  canvas.FillRect(RECT{0, 0, buffer.Width(), buffer.Height()});
  if (!info.LyricsLines.empty() && buffer.Width() > 0 && buffer.Height() > 0) {
    TPainter painter(info, playTime, canvas, buffer.Width(), buffer.Height());
    painter.Draw();
  }
  return fit;
}
