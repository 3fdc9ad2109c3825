/*
 * Tests buttons in a collection without a bar, so no window is needed and repaint requests end in
 * the collection. The theme store is global, so the tests that load theme pictures reset it first.
 */
#include "skin/TitleBarButton.h"

#include <gtest/gtest.h>

#include "skin/SkinTestHost.h"
#include "skin/ThemeStore.h"

TEST(TitleBarButtons, AFreshButtonIsACustomVisibleOne) {
  TVyTitleBarButtons buttons(nullptr);
  TVyTitleBarButton& b = buttons.Add();
  EXPECT_EQ(b.ButtonType(), TVyTitleBarBtnType::VyCustom);
  EXPECT_TRUE(b.Visible());
  EXPECT_FALSE(b.Transparent());
  EXPECT_EQ(b.Top(), 2);
  EXPECT_TRUE(b.PicNormal().Empty());
}

TEST(TitleBarButtons, OnlyOneButtonMayBeTheMenuButton) {
  ResetThemeStore();
  TRecordedMessageBoxes boxes;
  TVyTitleBarButtons buttons(nullptr);
  TVyTitleBarButton& first = buttons.Add();
  TVyTitleBarButton& second = buttons.Add();
  EXPECT_TRUE(first.SetButtonType(TVyTitleBarBtnType::VyControlBox));
  second.SetButtonType(TVyTitleBarBtnType::VyMin);
  EXPECT_FALSE(second.SetButtonType(TVyTitleBarBtnType::VyControlBox));
  // The refused call must leave the earlier type in place.
  EXPECT_EQ(second.ButtonType(), TVyTitleBarBtnType::VyMin);
  ASSERT_EQ(TRecordedMessageBoxes::Texts.size(), 1u);
  EXPECT_EQ(TRecordedMessageBoxes::Texts[0],
            "Sorry, only one button's ButtonType property can be \"VyControlBox\"");
  EXPECT_TRUE(first.SetButtonType(TVyTitleBarBtnType::VyControlBox));  // again: fine
  EXPECT_EQ(TRecordedMessageBoxes::Texts.size(), 1u);
}

TEST(TitleBarButtons, PicturesComeFromTheThemeInForceWhateverTheStyleSays) {
  ResetThemeStore();  // Winamp 5
  TVyTitleBarButtons buttons(nullptr);
  TVyTitleBarButton& b = buttons.Add();
  b.SetButtonType(TVyTitleBarBtnType::VyClose);
  b.SetUIStyle(TVyUIStyle::Winamp2);
  EXPECT_EQ(b.PicNormal().Width(), 11);  // Winamp 2 buttons are 9 wide
  // A fresh button has 2, so the 4 shows that loading the pictures also took Top from the theme.
  EXPECT_EQ(b.Top(), 4);
  TRect def;
  // Element 68 is the close button's normal picture, 11 pixels wide in this theme.
  GetThemeRect(68, def);
  EXPECT_EQ(b.PicNormal(), ExtractRect(ThemeBitmap, def));
}
