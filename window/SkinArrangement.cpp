#include "window/SkinArrangement.h"

#include "core/Text.h"

bool IsEmbeddedArrangement(int32_t playerKind, int32_t playerVersion, int32_t gcWStyle,
                           int32_t usePlayerSkin, int32_t winampCreateSkin) {
  return playerKind == 1 && playerVersion >= 29 && gcWStyle != 1 && usePlayerSkin != 1 &&
         winampCreateSkin != 1;
}

bool AsksPlayerSkinKind(int32_t playerKind, int32_t playerVersion) {
  return playerKind == 1 && playerVersion >= 29;
}

bool NamesBuiltinSkin(const std::string& skinName, int winampVersion) {
  return LowerAscii(skinName) == (winampVersion == 2 ? "winamp2default" : "winamp5default");
}

TSkinPlan PlanSkin(const TSkinChoice& c) {
  const bool classic =
      AsksPlayerSkinKind(c.PlayerKind, c.PlayerVersion) && c.SkinKindAnswer == 1;
  const TSkinTheme playerLook = classic ? TSkinTheme::Winamp2 : TSkinTheme::Winamp5;
  TSkinPlan plan;
  if (c.UsePlayerSkin == 1) {
    plan.Branch = TSkinBranch::OwnSkin;
    plan.WStyle = c.GcWStyle;
    plan.Theme = NamesBuiltinSkin(c.SkinName, 2)   ? TSkinTheme::Winamp2
                 : NamesBuiltinSkin(c.SkinName, 5) ? TSkinTheme::Winamp5
                                                   : TSkinTheme::FromThemeFile;
  } else if (c.PlayerKind != 1) {
    plan.Branch = TSkinBranch::NotWinamp;
  } else if (c.HasPlayerFrame && IsEmbeddedArrangement(c.PlayerKind, c.PlayerVersion, c.GcWStyle,
                                                       c.UsePlayerSkin, c.WinampCreateSkin)) {
    plan.Branch = TSkinBranch::Embedded;
    plan.Embedded = true;
    plan.WStyle = 0;
    plan.Theme = playerLook;
  } else if (c.PlayerVersion < 29 || (c.WinampCreateSkin == 1 && classic)) {
    plan.Branch = TSkinBranch::PlayerClassicSkin;
    plan.WStyle = c.GcWStyle;
    plan.Theme = TSkinTheme::PlayerClassicSkin;
  } else {
    plan.Branch = TSkinBranch::PlayerLook;
    plan.WStyle = c.GcWStyle;
    plan.Theme = playerLook;
  }
  if (c.PlayerKind == 1) {
    plan.ShowForm = true;
    if (c.PlayerVersion >= 29) {
      plan.ShowPlayerFrame = plan.Embedded;
      plan.HidePlayerFrame = !plan.Embedded;
    }
  }
  return plan;
}
