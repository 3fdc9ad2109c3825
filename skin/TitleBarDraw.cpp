/*
 * Composes a title bar from theme images in one bitmap and reports which button lies under the
 * cursor. DrawTitleBar sizes the bitmap, has DrawTitle lay down the title pieces, and then has
 * DrawButtons paint over them, so the title must come first. ButtonElements turns a button kind
 * and style into theme ids, and ThemeButtonRect turns those ids into the one rectangle used both
 * for drawing and for the hit test.
 */
#include "skin/TitleBarDraw.h"

#include "skin/ThemeDef.h"
#include "skin/ThemeStore.h"

namespace {

// Copies picture 1:1 with its top-left corner at (x, y), clipped.
void DrawPicture(TBitmap32& dest, int x, int y, const TBitmap32& picture, bool transparent) {
  // An empty picture has no bottom-left pixel to read, so it is turned away before the key is
  // taken.
  if (picture.Empty()) return;
  if (!transparent) {
    CopyRect(dest, MakeRect(x, y, x + picture.Width(), y + picture.Height()), picture,
             MakeRect(0, 0, picture.Width(), picture.Height()));
    return;
  }
  // The colour of the bottom-left pixel is the see-through one.
  const uint32_t key = picture.Pixel(0, picture.Height() - 1);
  for (int py = 0; py < picture.Height(); ++py)
    for (int px = 0; px < picture.Width(); ++px) {
      const uint32_t c = picture.Pixel(px, py);
      if (c != key) dest.SetPixel(x + px, y + py, c);
    }
}

}  // namespace

std::optional<TButtonElements> ButtonElements(TVyTitleBarBtnType type, bool mini) {
  int images = 0;
  int position = 0;
  switch (type) {
    case TVyTitleBarBtnType::VyControlBox:
      images = mini ? ThemeId::MiniMenuBtnDown : ThemeId::MenuBtnDown;
      position = mini ? ThemeId::MiniMenuFlag : ThemeId::MenuFlag;
      break;
    case TVyTitleBarBtnType::VyMin:
      images = mini ? ThemeId::MiniMinBtnDown : ThemeId::MinBtnDown;
      position = mini ? ThemeId::MiniMinFlag : ThemeId::MinFlag;
      break;
    case TVyTitleBarBtnType::VyMini:
      images = mini ? ThemeId::MiniMiniBtnDown : ThemeId::MiniBtnDown;
      position = mini ? ThemeId::MiniMiniFlag : ThemeId::MiniFlag;
      break;
    case TVyTitleBarBtnType::VyClose:
      images = mini ? ThemeId::MiniCloseBtnDown : ThemeId::CloseBtnDown;
      position = mini ? ThemeId::MiniCloseFlag : ThemeId::CloseFlag;
      break;
    case TVyTitleBarBtnType::VyCustom:
      return std::nullopt;
  }
  // The ids follow by fixed steps from the image base and the flag id, so the theme ids of one
  // button must stay together in this order.
  return TButtonElements{images + ThemeId::BtnDown,
                         images + ThemeId::BtnUp,
                         images + ThemeId::BtnDef,
                         images + ThemeId::BtnGray,
                         position,
                         position + 1,
                         position + 2};
}

std::optional<TRect> ThemeButtonRect(TVyTitleBarBtnType type, bool mini, int barWidth, int width,
                                     int height) {
  const std::optional<TButtonElements> e = ButtonElements(type, mini);
  if (!e) return std::nullopt;
  const int64_t flag = GetThemeValue(e->Flag);
  const int64_t left = GetThemeValue(e->Left);
  // Example for a bar 300 wide, flag 0, left 17, top 4 and an 11 x 10 picture: x = 300 - 17 + 3 =
  // 286 and top = 1, which gives the rectangle (286, 1, 297, 11). The sums run in 64 bits so that
  // they cannot wrap before they are clamped.
  const int64_t top = int64_t(GetThemeValue(e->Top)) - 3;
  int64_t x = 0;
  if (flag == 0)
    x = int64_t(barWidth) - left + 3;
  else if (flag == 1)
    x = left - 3;
  else
    return std::nullopt;
  // Hostile skin.ini values cannot overflow the rectangle.
  auto clamp = [](int64_t v) {
    return int32_t(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v);
  };
  return MakeRect(clamp(x), clamp(top), clamp(x + width), clamp(top + height));
}

void FillGap(TBitmap32& bitmap, const TRect& gap, const TBitmap32& piece) {
  if (gap.IsEmpty() || piece.Empty()) return;
  const TRect whole = MakeRect(0, 0, piece.Width(), piece.Height());
  if (piece.Width() <= gap.Width()) {
    CopyRect(bitmap, gap, piece, whole);
  } else {
    // The piece keeps its own height here, whatever the gap's height is; only the stretched case
    // fits the gap's rows.
    const int32_t w = int32_t(gap.Width());
    CopyRect(bitmap, MakeRect(gap.Left, gap.Top, gap.Right, gap.Top + piece.Height()), piece,
             MakeRect(0, 0, w, piece.Height()));
  }
}

void DrawTitle(TBitmap32& bitmap, bool formActive, int x0, int y0) {
  const int bw = bitmap.Width();
  TBitmap32 l, c, r;
  if (!IsMiniStyle()) {
    TBitmap32 s;
    ExtractThemeImage(formActive ? ThemeId::TitleLeft : ThemeId::GrayTitleLeft, l);
    ExtractThemeImage(formActive ? ThemeId::TitleCenter : ThemeId::GrayTitleCenter, c);
    ExtractThemeImage(formActive ? ThemeId::TitleRight : ThemeId::GrayTitleRight, r);
    ExtractThemeImage(formActive ? ThemeId::TitleSpace : ThemeId::GrayTitleSpace, s);
    const int x = (bw - c.Width()) / 2;  // rounds toward zero
    DrawPicture(bitmap, x0, y0, l, false);
    // The right piece reaches 3 pixels past the bar's end, so its last 3 columns are clipped.
    DrawPicture(bitmap, bw - r.Width() + 3, y0, r, false);
    DrawPicture(bitmap, x, y0, c, false);
    // The gap starts where a left piece drawn at -3 ends. On a bar so narrow that the centre
    // begins before that point the gap is reversed, and FillGap draws nothing.
    FillGap(bitmap, MakeRect(l.Width() - 3, y0, x, y0 + s.Height()), s);
    FillGap(bitmap, MakeRect(x + c.Width(), y0, bw - r.Width() + 3, y0 + s.Height()), s);
  } else {
    ExtractThemeImage(formActive ? ThemeId::MiniTitleLeft : ThemeId::MiniGrayTitleLeft, l);
    ExtractThemeImage(formActive ? ThemeId::MiniTitleCenter : ThemeId::MiniGrayTitleCenter, c);
    ExtractThemeImage(formActive ? ThemeId::MiniTitleRight : ThemeId::MiniGrayTitleRight, r);
    DrawPicture(bitmap, x0, y0, l, false);
    DrawPicture(bitmap, bw - r.Width() + 3, y0, r, false);
    // In the mini style the centre image is itself the filler for the whole span between the ends.
    FillGap(bitmap, MakeRect(l.Width() - 3, y0, bw - r.Width() + 3, y0 + c.Height()), c);
  }
}

int DrawButtons(TBitmap32& bitmap, const TTitleBarScene& scene) {
  int hot = -1;
  const bool mini = IsMiniStyle();
  for (size_t i = 0; i < scene.Buttons.size(); ++i) {
    const TTitleButtonView& b = scene.Buttons[i];
    const TBitmap32 none;
    const TBitmap32& normal = b.PicNormal ? *b.PicNormal : none;
    const std::optional<TRect> place =
        ThemeButtonRect(b.Type, mini, bitmap.Width(), normal.Width(), normal.Height());
    if (!place) continue;
    TBitmap32 image(normal.Width(), normal.Height());
    if (scene.FormActive) {
      if (PointInRect(scene.Cursor, *place)) {
        hot = int(i);
        // A null hover or down picture leaves the image at its initial zeros; the button still
        // counts as hot.
        const TBitmap32* shown = scene.Pressed ? b.PicMouseDown : b.PicMouseOn;
        DrawPicture(image, 0, 0, shown ? *shown : none, false);
      } else {
        DrawPicture(image, 0, 0, normal, false);
      }
    } else {
      // A button with a place has a kind with theme elements, so the optional is set here.
      // PicNormal still gives the size of the place.
      ExtractThemeImage(ButtonElements(b.Type, mini)->Gray, image);
    }
    // The state's picture was copied whole into image, so the see-through colour is taken from the
    // picture shown, not from PicNormal.
    DrawPicture(bitmap, place->Left, place->Top, image, b.Transparent);
  }
  return hot;
}

int DrawTitleBar(TBitmap32& bitmap, const TTitleBarScene& scene) {
  bitmap.SetSize(scene.Width, scene.Height);
  const int offset = scene.OnFrame ? -3 : 0;
  DrawTitle(bitmap, scene.FormActive, offset, offset);
  return DrawButtons(bitmap, scene);
}
