/*
 * Turns the player's kind, version and frame, and the user's skin settings, into a plan for the
 * lyrics window. PlanSkin tries its branches in a fixed order and the first match wins, with the
 * two predicates supplying the kind, version and settings tests. It touches no window and keeps no
 * state, so the caller has to carry the plan out.
 */
#include "window/SkinArrangement.h"

#include "core/Text.h"

namespace {

// "winamp2default" and "winamp5default", in any letter case, name the built-in themes.
TSkinTheme OwnSkinTheme(const std::string& skinName) {
  const std::string name = LowerAscii(skinName);
  if (name == "winamp2default") return TSkinTheme::Winamp2;
  if (name == "winamp5default") return TSkinTheme::Winamp5;
  return TSkinTheme::FromThemeFile;
}

}  // namespace

bool IsEmbeddedArrangement(int32_t playerKind, int32_t playerVersion, int32_t gcWStyle,
                           int32_t usePlayerSkin, int32_t winampCreateSkin) {
  return playerKind == 1 && playerVersion >= 29 && gcWStyle != 1 && usePlayerSkin != 1 &&
         winampCreateSkin != 1;
}

bool AsksPlayerSkinKind(int32_t playerKind, int32_t playerVersion) {
  return playerKind == 1 && playerVersion >= 29;
}

TSkinPlan PlanSkin(const TSkinChoice& c) {
  // The answer counts only from version 29 on: at version 28 an answer of 1 leaves classic false,
  // and the version test further down picks the classic skin instead.
  const bool classic =
      AsksPlayerSkinKind(c.PlayerKind, c.PlayerVersion) && c.SkinKindAnswer == 1;
  const TSkinTheme playerLook = classic ? TSkinTheme::Winamp2 : TSkinTheme::Winamp5;
  TSkinPlan plan;
  // Tested before the player kind, so an own skin also applies to kind 2.
  if (c.UsePlayerSkin == 1) {
    plan.Branch = TSkinBranch::OwnSkin;
    plan.WStyle = c.GcWStyle;
    plan.Theme = OwnSkinTheme(c.SkinName);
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
  // Other kinds keep all three flags false, and version 28 sets ShowForm alone.
  if (c.PlayerKind == 1) {
    plan.ShowForm = true;
    if (c.PlayerVersion >= 29) {
      plan.ShowPlayerFrame = plan.Embedded;
      plan.HidePlayerFrame = !plan.Embedded;
    }
  }
  return plan;
}
