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

TEST(TitleBarButtons, ACopyReplacesTheCollectionWithCopiesOfEveryButton) {
  ResetThemeStore();
  TVyTitleBarButtons source(nullptr);
  source.Add().SetButtonType(TVyTitleBarBtnType::VyMin);
  TVyTitleBarButton& own = source.Add();
  own.SetVisible(false);
  own.SetUIStyle(TVyUIStyle::Winamp2);
  own.SetTop(7);
  own.SetPicNormal(TBitmap32(3, 2, 0x123456));
  TVyTitleBarButtons copy(nullptr);
  for (int i = 0; i < 3; ++i) copy.Add();
  copy.Assign(source);
  ASSERT_EQ(copy.Count(), 2u);
  EXPECT_EQ(copy[0].ButtonType(), TVyTitleBarBtnType::VyMin);
  EXPECT_EQ(copy[0].PicNormal(), source[0].PicNormal());
  EXPECT_EQ(copy[1].ButtonType(), TVyTitleBarBtnType::VyCustom);
  EXPECT_FALSE(copy[1].Visible());
  EXPECT_EQ(copy[1].UIStyle(), TVyUIStyle::Winamp2);
  EXPECT_EQ(copy[1].Top(), 7);
  EXPECT_EQ(copy[1].PicNormal(), TBitmap32(3, 2, 0x123456));
}
