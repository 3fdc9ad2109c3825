#pragma once
// One paint of the lyrics: the timed lines around the play position in one of
// four display styles and three alignments, the current line highlighted
// whole or swept karaoke-style, drawn into a back buffer of the paint box's
// size. A function of the state and the play time, so it runs without a window.
#include <cstdint>

#include "core/SetInfo.h"
#include "forms/BackBuffer.h"

// The form around the paint box, as the window fit needs it.
struct TLyricsFormSize {
  int Width = 0, Height = 0;        // outer size
  int MinWidth = 0, MinHeight = 0;  // constraints
  bool Embedded = false;            // inside the player's frame: never resized
};

// A new outer size the window wants; applied by the form after the paint.
struct TLyricsFit {
  bool ChangeWidth = false;
  int Width = 0;
  bool ChangeHeight = false;
  int Height = 0;
};

// Applies a pending font or transparency change (clearing the flag), sizes
// the buffer to width x height and draws into it; the caller copies it to the
// screen in one block.
TLyricsFit PaintLyrics(TSetInfo& info, int32_t playTime, int width, int height,
                       const TLyricsFormSize& form, TBackBuffer& buffer);

// The transparent key of the lyrics window: RGB(255, 2, 255).
constexpr TColor kTransparentKey = 16712447;

// The index of the current line: the last line whose time is not after
// playTime + TimeOffset, and line 0 before the first line or for a negative time.
size_t CurrentLyricsLine(const TLyricsLines& lines, int32_t playTime, int32_t timeOffset);
