/*
 * Composes the window border from pieces of the shared ThemeBitmap. DrawFrame picks the element
 * rectangles by style and active state, works out where each lands from the window size, and hands
 * them to a TFramePainter, which copies a piece and notes its rectangle. Sides and bottom come
 * first and the title rim last, so the rim wins where they overlap. The theme store must hold a
 * loaded theme whose bitmap and table belong together.
 */
#include "skin/FrameDraw.h"

#include "skin/ThemeDef.h"
#include "skin/ThemeStore.h"

namespace {

TRect Element(ThemeElementId id) {
  // Starts as the zero rectangle, which the painter skips.
  TRect r;
  GetThemeRect(id, r);
  return r;
}

int32_t W(const TRect& r) { return int32_t(r.Width()); }
int32_t H(const TRect& r) { return int32_t(r.Height()); }

class TFramePainter {
 public:
  explicit TFramePainter(TBitmap32& window) : FWindow(window) {}

  // A piece copied with CopyRect: scaled to its destination.
  void Copy(const TRect& dest, const TRect& source) {
    // Small windows give inverted destinations, such as a side whose end lies above its start.
    // They are dropped here, so DrawFrame needs no size checks and the returned list holds no
    // empty rectangle.
    if (dest.IsEmpty() || source.IsEmpty()) return;
    CopyRect(FWindow, dest, ThemeBitmap, source);
    FDrawn.push_back(dest);
  }
  void Stretch(const TRect& dest, const TRect& element, bool vertical) {
    if (dest.IsEmpty() || element.IsEmpty()) return;
    DrawStretchedPiece(FWindow, dest, element, vertical);
    FDrawn.push_back(dest);
  }
  // Moves the list out, so take it once, after the last piece.
  std::vector<TRect> Drawn() { return std::move(FDrawn); }

 private:
  TBitmap32& FWindow;
  std::vector<TRect> FDrawn;
};

// The rim of the title zone: 3 columns at each end, 3 rows along the top.
void DrawTitleRim(TFramePainter& p, int w, int t, const TRect& l, const TRect& r) {
  // With a title height of 0 both columns are empty and skipped, but the two 3-row strips are
  // still drawn.
  p.Copy(MakeRect(0, 0, 3, t), MakeRect(l.Left, l.Top, l.Left + 3, l.Bottom));
  p.Copy(MakeRect(0, 0, W(l), 3), MakeRect(l.Left, l.Top, l.Right, l.Top + 3));
  p.Copy(MakeRect(w - W(r), 0, w, 3), MakeRect(r.Left, r.Top, r.Right, r.Top + 3));
  p.Copy(MakeRect(w - 3, 0, w, t), MakeRect(r.Right - 3, r.Top, r.Right, r.Bottom));
}

TRect TopRows(const TRect& r) { return MakeRect(r.Left, r.Top, r.Right, r.Top + 3); }

}  // namespace

void DrawStretchedPiece(TBitmap32& window, const TRect& dest, const TRect& element, bool vertical) {
  TRect source = element;
  // Only the source shrinks: 3 rows wanted from an element at rows 64 to 95 take rows 64 to 67. A
  // longer dest keeps the whole element, and CopyRect scales it up.
  if (vertical && dest.Height() < element.Height())
    source.Bottom = int32_t(element.Top + dest.Height());
  if (!vertical && dest.Width() < element.Width())
    source.Right = int32_t(element.Left + dest.Width());
  CopyRect(window, dest, ThemeBitmap, source);
}

std::vector<TRect> DrawFrame(TBitmap32& window, bool formActive, int topHeight) {
  TFramePainter p(window);
  const int w = window.Width();
  const int h = window.Height();
  const int t = topHeight;
  using namespace ThemeId;
  if (!IsMiniStyle()) {
    const int b = GetThemeValue(BottomHeight);
    const TRect lt = Element(LeftTop), lm = Element(LeftMiddle), lb = Element(LeftBottom);
    const TRect rt = Element(RightTop), rm = Element(RightMiddle), rb = Element(RightBottom);
    const TRect bl = Element(BottomLeft), bc = Element(BottomCenter), br = Element(BottomRight);
    p.Copy(MakeRect(0, t, W(lt), t + H(lt)), lt);
    p.Copy(MakeRect(0, h - b - H(lb), W(lb), h - b), lb);
    // Fills what the two corner pieces leave. With a height of 120, title 23, bottom 10 and
    // corners of 10 and 18 rows, it covers rows 33 to 92.
    p.Stretch(MakeRect(0, t + H(lt), W(lm), h - b - H(lb)), lm, true);
    p.Copy(MakeRect(w - W(rt), t, w, t + H(rt)), rt);
    p.Copy(MakeRect(w - W(rb), h - b - H(rb), w, h - b), rb);
    p.Stretch(MakeRect(w - W(rm), t + H(rt), w, h - b - H(rb)), rm, true);
    p.Copy(MakeRect(0, h - b, W(bl), h), bl);
    p.Copy(MakeRect(w - W(br), h - b, w, h), br);
    p.Stretch(MakeRect(W(bl), h - b, w - W(br), h), bc, false);

    const TRect l = Element(formActive ? TitleLeft : GrayTitleLeft);
    const TRect c = Element(formActive ? TitleCenter : GrayTitleCenter);
    const TRect r = Element(formActive ? TitleRight : GrayTitleRight);
    const TRect s = Element(formActive ? TitleSpace : GrayTitleSpace);
    // A width of 300 and a centre of 115 give x = 92. In a window narrower than the centre piece x
    // is zero or negative, and the left filler drops out as inverted.
    const int x = (w - W(c)) / 2;  // rounds toward zero
    DrawTitleRim(p, w, t, l, r);
    p.Copy(MakeRect(x, 0, x + W(c), 3), TopRows(c));
    p.Copy(MakeRect(W(l), 0, x, 3), TopRows(s));
    p.Copy(MakeRect(x + W(c), 0, w - W(r), 3), TopRows(s));
  } else {
    const int b = GetThemeValue(MiniBottomHeight);
    const TRect ls = Element(formActive ? MiniLeft : MiniGrayLeft);
    const TRect rs = Element(formActive ? MiniRight : MiniGrayRight);
    const TRect bl = Element(formActive ? MiniBottomLeft : MiniGrayBottomLeft);
    const TRect br = Element(formActive ? MiniBottomRight : MiniGrayBottomRight);
    const TRect bc = Element(formActive ? MiniBottomCenter : MiniGrayBottomCenter);
    const TRect l = Element(formActive ? MiniTitleLeft : MiniGrayTitleLeft);
    const TRect r = Element(formActive ? MiniTitleRight : MiniGrayTitleRight);
    const TRect c = Element(formActive ? MiniTitleCenter : MiniGrayTitleCenter);
    // This style has one piece per side and no corners, so a low window shows just the top rows of
    // it.
    p.Stretch(MakeRect(0, t, W(ls), h - b), ls, true);
    p.Stretch(MakeRect(w - W(rs), t, w, h - b), rs, true);
    p.Copy(MakeRect(0, h - b, W(bl), h), bl);
    p.Copy(MakeRect(w - W(br), h - b, w, h), br);
    p.Stretch(MakeRect(W(bl), h - b, w - W(br), h), bc, false);
    DrawTitleRim(p, w, t, l, r);
    p.Copy(MakeRect(W(l), 0, w - W(r), 3), TopRows(c));
  }
  return p.Drawn();
}

int FrameTopHeight(bool titleBarVisible) {
  if (!titleBarVisible) return 0;
  return GetThemeValue(IsMiniStyle() ? ThemeId::MiniTopHeight : ThemeId::TopHeight);
}

TRect ClientMargins() {
  using namespace ThemeId;
  // The four fields are distances from the window's edges, not corners. Margins of 6, 23, 6, 10
  // would count as empty, so don't use the TRect helpers on the result.
  if (IsMiniStyle())
    return MakeRect(GetThemeValue(MiniLeftRealWidth), GetThemeValue(MiniTopRealHeight),
                    GetThemeValue(MiniRightRealWidth), GetThemeValue(MiniBottomRealHeight));
  return MakeRect(GetThemeValue(LeftRealWidth), GetThemeValue(TopRealHeight),
                  GetThemeValue(RightRealWidth), GetThemeValue(BottomRealHeight));
}
