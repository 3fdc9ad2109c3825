/*
 * Keeps the pictures of the title-bar buttons in step with the theme and manages the collection
 * that owns the buttons. Setting a type or style loads pictures through ApplyTheme. Changes are
 * reported through Changed to the collection and from there to the bar's Repaint; without a
 * collection or a bar the report simply ends.
 */
#include "skin/TitleBarButton.h"

#include "forms/Form.h"
#include "forms/MessageBox.h"
#include "skin/ThemeStore.h"
#include "skin/TitleBar.h"

const char* const OnlyOneControlBoxMessage =
    "Sorry, only one button's ButtonType property can be \"VyControlBox\"";

TVyTitleBarButton::TVyTitleBarButton(TVyTitleBarButtons* collection) : FCollection(collection) {
  SetUIStyle(TVyUIStyle::Winamp5);  // loads nothing for a VyCustom button
}

TVyTitleBar* TVyTitleBarButton::Bar() const { return FCollection ? FCollection->Owner() : nullptr; }

int TVyTitleBarButton::Index() const { return FCollection ? FCollection->IndexOf(this) : -1; }

void TVyTitleBarButton::Changed() {
  if (FCollection) FCollection->Update();
}

void TVyTitleBarButton::SetVisible(bool value) {
  FVisible = value;
  Changed();
}

bool TVyTitleBarButton::SetButtonType(TVyTitleBarBtnType value) {
  if (value == TVyTitleBarBtnType::VyControlBox && FCollection) {
    for (size_t i = 0; i < FCollection->Count(); ++i) {
      const TVyTitleBarButton& other = (*FCollection)[i];
      // Skipping itself lets the current control box be given its own type again. A refusal comes
      // before any field changes, so the old type and pictures stay.
      if (&other != this && other.ButtonType() == TVyTitleBarBtnType::VyControlBox) {
        TVyTitleBar* bar = Bar();
        ShowMessageBox(bar ? bar->Handle() : nullptr, OnlyOneControlBoxMessage, "Error",
                       MB_OK | MB_ICONERROR);
        return false;
      }
    }
  }
  // Stored first, as ApplyTheme picks the pictures by type.
  FButtonType = value;
  ApplyTheme();
  Changed();
  return true;
}

void TVyTitleBarButton::SetTransparent(bool value) {
  FTransparent = value;
  Changed();
}

void TVyTitleBarButton::SetTop(int32_t value) {
  FTop = value;
  Changed();
}

void TVyTitleBarButton::SetUIStyle(TVyUIStyle value) {
  FUIStyle = value;
  ApplyTheme();
}

void TVyTitleBarButton::SetPicNormal(const TBitmap32& picture) {
  FPicNormal = picture;
  Changed();
}
void TVyTitleBarButton::SetPicMouseOn(const TBitmap32& picture) {
  FPicMouseOn = picture;
  Changed();
}
void TVyTitleBarButton::SetPicMouseDown(const TBitmap32& picture) {
  FPicMouseDown = picture;
  Changed();
}

void TVyTitleBarButton::Assign(const TVyTitleBarButton& source) {
  SetVisible(source.FVisible);
  // Set directly: a copy placed into a fresh collection cannot trip the rule.
  FButtonType = source.FButtonType;
  SetTransparent(source.FTransparent);
  SetTop(source.FTop);
  SetUIStyle(source.FUIStyle);
  // Copied after SetUIStyle, which loads theme pictures for a themed type and would overwrite
  // pictures that were set on source by hand.
  FPicNormal = source.FPicNormal;
  FPicMouseOn = source.FPicMouseOn;
  FPicMouseDown = source.FPicMouseDown;
  ControlBoxMenu = source.ControlBoxMenu;
  Changed();
}

void TVyTitleBarButton::Click() {
  TVyTitleBar* bar = Bar();
  // The bar finds its form through its window, so a click before the window exists does nothing.
  if (!bar || !bar->ParentForm()) return;
  if (FButtonType == TVyTitleBarBtnType::VyMini) RefreshMiniPictures();
  if (FButtonType == TVyTitleBarBtnType::VyClose) bar->ParentForm()->Close();
}

void TVyTitleBarButton::LoadThemePictures() {
  const std::optional<TButtonElements> e = ButtonElements(FButtonType, IsMiniStyle());
  // A type without theme elements keeps the pictures and the top it has.
  if (!e) return;
  ExtractThemeImage(e->Def, FPicNormal);
  ExtractThemeImage(e->Up, FPicMouseOn);
  ExtractThemeImage(e->Down, FPicMouseDown);
  SetTop(GetThemeValue(e->Top));
}

void TVyTitleBarButton::ApplyTheme() {
  LoadThemePictures();
  if (FButtonType == TVyTitleBarBtnType::VyMini) RefreshMiniPictures();
}

void TVyTitleBarButton::RefreshMiniPictures() {
  if (FButtonType != TVyTitleBarBtnType::VyMini) return;
  TVyTitleBar* bar = Bar();
  if (bar && bar->Custom()) return;
  // Without a form the standard pictures are used, even when the mini style is on. The ids build
  // on that of the pressed picture: adding BtnDef or BtnUp gives the other two.
  const bool mini = bar && bar->ParentForm() && IsMiniStyle();
  ExtractThemeImage(
      mini ? ThemeId::MiniMiniBtnDown + ThemeId::BtnDef : ThemeId::MiniBtnDown + ThemeId::BtnDef,
      FPicNormal);
  ExtractThemeImage(
      mini ? ThemeId::MiniMiniBtnDown + ThemeId::BtnUp : ThemeId::MiniBtnDown + ThemeId::BtnUp,
      FPicMouseOn);
  ExtractThemeImage(mini ? ThemeId::MiniMiniBtnDown : ThemeId::MiniBtnDown, FPicMouseDown);
  Changed();
}

TVyTitleBarButton& TVyTitleBarButtons::Add() {
  FItems.push_back(std::make_unique<TVyTitleBarButton>(this));
  Update();
  // The reference stays valid when more buttons are added, since a growing vector moves only the
  // pointers. Assigning to the collection destroys the button.
  return *FItems.back();
}

int TVyTitleBarButtons::IndexOf(const TVyTitleBarButton* button) const {
  for (size_t i = 0; i < FItems.size(); ++i)
    if (FItems[i].get() == button) return int(i);
  return -1;
}

void TVyTitleBarButtons::Assign(const TVyTitleBarButtons& source) {
  // Clearing would otherwise destroy the source's buttons before they are copied.
  if (&source == this) return;
  FItems.clear();
  for (size_t i = 0; i < source.Count(); ++i) {
    FItems.push_back(std::make_unique<TVyTitleBarButton>(this));
    FItems.back()->Assign(source[i]);
  }
  Update();
}

void TVyTitleBarButtons::Update() {
  if (FBar) FBar->Repaint();
}
