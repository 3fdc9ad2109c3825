/*
 * Checks PlanSkin against a table in which each row holds one set of inputs and the whole plan
 * expected from it, then checks IsEmbeddedArrangement on its own at its limits. The table test
 * copies a row into a TSkinChoice, runs PlanSkin and folds the three show and hide flags into one
 * Shown value for the comparison. Rows share no state, so they can be added in any order.
 */
#include "window/SkinArrangement.h"

#include <gtest/gtest.h>

namespace {

using B = TSkinBranch;
using T = TSkinTheme;

// What the window shows after a change: the form, and the player's frame
// shown (+), hidden (-) or left alone (=).
enum Shown { Nothing, FormOnly, FormFrameShown, FormFrameHidden };

// The frame flags are read only when ShowForm is set. FormOnly means that neither flag was set,
// which is what versions below 29 give.
Shown ShownOf(const TSkinPlan& p) {
  if (!p.ShowForm) return Nothing;
  if (p.ShowPlayerFrame) return FormFrameShown;
  if (p.HidePlayerFrame) return FormFrameHidden;
  return FormOnly;
}

// Rows are filled by position, so a new field has to be inserted at the same place in every row.
struct Row {
  const char* what;
  int32_t kind, version, skinKind, gcWStyle, usePlayerSkin, winampCreateSkin;
  const char* skinName;
  bool frame;
  B branch;
  T theme;
  int32_t wStyle;
  Shown shown;
};

// To trace one row: "theme from the skin asked" has create 1, which rules out Embedded, and skin
// kind 0, which rules out PlayerClassicSkin, so it ends at PlayerLook with Winamp5. "Winamp2
// Default" with a space is not the built-in name, hence FromThemeFile.
const Row kRows[] = {
    // kind ver skin style own create name frame
    {"Winamp 5, modern skin, defaults", 1, 50, 0, 0, 0, 0, "", true,
     B::Embedded, T::Winamp5, 0, FormFrameShown},
    {"Winamp 5, classic skin, defaults", 1, 50, 1, 0, 0, 0, "", true,
     B::Embedded, T::Winamp2, 0, FormFrameShown},
    {"Winamp 2.9, classic skin", 1, 29, 1, 0, 0, 0, "", true,
     B::Embedded, T::Winamp2, 0, FormFrameShown},
    {"Winamp 5, modern skin, mini style", 1, 50, 0, 1, 0, 0, "", true,
     B::PlayerLook, T::Winamp5, 1, FormFrameHidden},
    {"Winamp 5, classic skin, mini style", 1, 50, 1, 1, 0, 0, "", true,
     B::PlayerLook, T::Winamp2, 1, FormFrameHidden},
    {"Winamp 5, classic skin, theme from the skin", 1, 50, 1, 0, 0, 1, "", true,
     B::PlayerClassicSkin, T::PlayerClassicSkin, 0, FormFrameHidden},
    {"Winamp 5, classic skin, theme from the skin, mini", 1, 50, 1, 1, 0, 1, "", true,
     B::PlayerClassicSkin, T::PlayerClassicSkin, 1, FormFrameHidden},
    {"Winamp 5, modern skin, theme from the skin asked", 1, 50, 0, 0, 0, 1, "", true,
     B::PlayerLook, T::Winamp5, 0, FormFrameHidden},
    {"Winamp 5 without a frame for the window", 1, 50, 0, 0, 0, 0, "", false,
     B::PlayerLook, T::Winamp5, 0, FormFrameHidden},
    {"Winamp 2.8: never embedded, always the classic skin", 1, 28, 0, 0, 0, 0, "", false,
     B::PlayerClassicSkin, T::PlayerClassicSkin, 0, FormOnly},
    {"Winamp 2.8 ignores the skin-kind answer", 1, 28, 1, 1, 0, 0, "", false,
     B::PlayerClassicSkin, T::PlayerClassicSkin, 1, FormOnly},
    {"own skin: built-in Winamp 5 in any case", 1, 50, 0, 0, 1, 0, "WinAmp5Default", true,
     B::OwnSkin, T::Winamp5, 0, FormFrameHidden},
    {"own skin: built-in Winamp 2, mini", 1, 50, 0, 1, 1, 0, "WINAMP2DEFAULT", true,
     B::OwnSkin, T::Winamp2, 1, FormFrameHidden},
    {"own skin: a skin folder", 1, 50, 1, 0, 1, 1, "Blue Sky", true,
     B::OwnSkin, T::FromThemeFile, 0, FormFrameHidden},
    {"own skin on Winamp 2.8", 1, 28, 0, 0, 1, 0, "Winamp2 Default", false,
     B::OwnSkin, T::FromThemeFile, 0, FormOnly},
    {"Windows Media Player: the frame keeps its theme", 2, 9, 0, 1, 0, 0, "", false,
     B::NotWinamp, T::Keep, -1, Nothing},
    {"Windows Media Player, own skin", 2, 9, 0, 1, 1, 0, "winamp2default", false,
     B::OwnSkin, T::Winamp2, 1, Nothing},
    {"an unknown host", 0, 0, 0, 0, 0, 0, "", false, B::NotWinamp, T::Keep, -1, Nothing},
};

}  // namespace

TEST(PlanSkin, FollowsTheDecisionTable) {
  for (const Row& r : kRows) {
    TSkinChoice c;
    c.PlayerKind = r.kind;
    c.PlayerVersion = r.version;
    c.SkinKindAnswer = r.skinKind;
    c.GcWStyle = r.gcWStyle;
    c.UsePlayerSkin = r.usePlayerSkin;
    c.WinampCreateSkin = r.winampCreateSkin;
    c.SkinName = r.skinName;
    c.HasPlayerFrame = r.frame;
    const TSkinPlan p = PlanSkin(c);
    // The row's text goes with each check because a failed EXPECT does not stop the loop, and the
    // values alone would not tell which row failed.
    EXPECT_EQ(p.Branch, r.branch) << r.what;
    // The Embedded flag has no column of its own: it must be true exactly when the branch is
    // Embedded.
    EXPECT_EQ(p.Embedded, r.branch == B::Embedded) << r.what;
    EXPECT_EQ(p.Theme, r.theme) << r.what;
    EXPECT_EQ(p.WStyle, r.wStyle) << r.what;
    EXPECT_EQ(ShownOf(p), r.shown) << r.what;
  }
}

TEST(IsEmbeddedArrangement, HoldsOnlyForWinamp29AndLaterWithThePlayersOwnLook) {
  EXPECT_TRUE(IsEmbeddedArrangement(1, 29, 0, 0, 0));
  EXPECT_TRUE(IsEmbeddedArrangement(1, 50, 2, 2, 2));  // only the value 1 counts
  // Each refusal breaks one condition alone: version 28 just under the limit, then kind 2, then a
  // 1 for the style, the own skin and the created skin in turn.
  EXPECT_FALSE(IsEmbeddedArrangement(1, 28, 0, 0, 0));
  EXPECT_FALSE(IsEmbeddedArrangement(2, 50, 0, 0, 0));
  EXPECT_FALSE(IsEmbeddedArrangement(1, 50, 1, 0, 0));
  EXPECT_FALSE(IsEmbeddedArrangement(1, 50, 0, 1, 0));
  EXPECT_FALSE(IsEmbeddedArrangement(1, 50, 0, 0, 1));
}
