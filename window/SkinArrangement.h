#pragma once
// Which arrangement and which theme the lyrics window takes: inside the
// player's frame (embedded) or floating in its own skin frame, with a built-in
// theme, a theme file or the player's classic skin. Platform-free.
#include <cstdint>
#include <string>

// The one test of the embedded arrangement, used wherever the two differ.
bool IsEmbeddedArrangement(int32_t playerKind, int32_t playerVersion, int32_t gcWStyle,
                           int32_t usePlayerSkin, int32_t winampCreateSkin);

// Only a Winamp 2.9 or later is asked for its skin kind; others count as modern.
bool AsksPlayerSkinKind(int32_t playerKind, int32_t playerVersion);

struct TSkinChoice {
  int32_t PlayerKind = 0;
  int32_t PlayerVersion = 0;
  int32_t SkinKindAnswer = 0;  // the player's answer to the skin-kind request; 1 = classic
  int32_t GcWStyle = 0;
  int32_t UsePlayerSkin = 0;
  int32_t WinampCreateSkin = 0;
  std::string SkinName;
  bool HasPlayerFrame = false;  // the player made a frame for the window
};

enum class TSkinBranch {
  OwnSkin,            // the user's own skin choice
  NotWinamp,          // no Winamp message interface: the frame keeps what it has
  Embedded,           // inside the player's frame
  PlayerClassicSkin,  // the theme is built from the player's classic skin
  PlayerLook,         // a built-in theme that matches the player's skin kind
};

enum class TSkinTheme { Keep, FromThemeFile, Winamp2, Winamp5, PlayerClassicSkin };

struct TSkinPlan {
  TSkinBranch Branch = TSkinBranch::NotWinamp;
  bool Embedded = false;
  TSkinTheme Theme = TSkinTheme::Keep;
  int32_t WStyle = -1;  // -1: the frame keeps its window style
  // After a change (not at creation): the form is shown, and the player's
  // frame shown or hidden.
  bool ShowForm = false;
  bool ShowPlayerFrame = false;
  bool HidePlayerFrame = false;
};

TSkinPlan PlanSkin(const TSkinChoice& choice);
