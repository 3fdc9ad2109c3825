#include "forms/BannerPane.h"

#include <gtest/gtest.h>

#include "tools/testsupport/TempFolder.h"

namespace {

// A 1 x 1 white GIF: header, screen descriptor with a 2-colour table, graphic
// control extension, image descriptor, 2 bytes of LZW data, trailer.
const std::string kTinyGif(
    "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00"
    "!\xf9\x04\x01\x00\x00\x00\x00"
    ",\x00\x00\x00\x00\x01\x00\x01\x00\x00"
    "\x02\x02\x44\x01\x00;",
    43);

HWND Parent() {
  static HWND parent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 700, 100, nullptr,
                                       nullptr, nullptr, nullptr);
  return parent;
}

// A banner row's window: a child at these pixels of the parent above.
TControlArgs At(int left, int top, int width, int height) {
  TControlArgs args;
  args.Style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  args.Left = left;
  args.Top = top;
  args.Width = width;
  args.Height = height;
  args.Parent = Parent();
  return args;
}

}  // namespace

TEST(BannerPane, DrawsTheImageBesideALocalPage) {
  TTempFolder folder;
  ASSERT_TRUE(folder.Write("AD\\Info.Gif", kTinyGif));
  ASSERT_TRUE(folder.Write("AD\\Info.htm", "<HTML></HTML>"));
  TBannerPane pane(At(16, 8, 609, 65), nullptr);
  pane.Navigate(folder / "AD\\Info.htm");
  ASSERT_TRUE(pane.HasImage());
  EXPECT_EQ(pane.ImageSize().cx, 1);
  EXPECT_EQ(pane.ImageSize().cy, 1);
  EXPECT_EQ(pane.Width(), 609);
  EXPECT_EQ(pane.Height(), 65);
}

TEST(BannerPane, ShowsAnOnlinePageOnlyAsItsAddress) {
  TBannerPane pane(At(0, 0, 609, 65), nullptr);
  pane.Navigate("http://127.0.0.1:1/new/ad.htm");
  EXPECT_FALSE(pane.HasImage());
  EXPECT_EQ(pane.Address(), "http://127.0.0.1:1/new/ad.htm");
}

TEST(BannerPane, StaysBlankForAMissingOrBrokenImage) {
  TTempFolder folder;
  ASSERT_TRUE(folder.Write("AD\\Info.htm", "<HTML></HTML>"));
  TBannerPane pane(At(0, 0, 609, 65), nullptr);
  pane.Navigate(folder / "AD\\Info.htm");
  EXPECT_FALSE(pane.HasImage());
  ASSERT_TRUE(folder.Write("AD\\Info.Gif", "GIF89a\x01\x00"));
  pane.Navigate(folder / "AD\\Info.htm");
  EXPECT_FALSE(pane.HasImage());
  UpdateWindow(pane.Handle());  // painting without an image is fine too
}
