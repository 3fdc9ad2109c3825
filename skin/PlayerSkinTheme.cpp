/*
 * Turns the player's playlist picture into a theme bitmap that one fixed element table can
 * describe. PatchPlayerSkin runs the copy steps over pledit, overwriting parts of it with titlebar
 * blocks and closing up some of its own. PlayerSkinThemeDef supplies the table, whose rectangles
 * are positions in the patched picture, so the two belong together: changing where a step writes
 * means changing the matching rectangles too. The steps depend on their order, because later ones
 * read or cover what earlier ones wrote.
 */
#include "skin/PlayerSkinTheme.h"

namespace {

// Which picture a step reads from. Self is pledit as the earlier steps have left it, not the
// picture as it was loaded.
enum class TSource { Titlebar, Self };

// One block copy. From is in the coordinates of the source picture, To in those of pledit. Both
// need the same size, since CopyRect scales a block to its destination: the first step takes 23 x
// 11 pixels at 29,2 and puts them at 2,2.
struct TCopyStep {
  TSource Source;
  TRect From;
  TRect To;
};

// Each step copies a block of the same size. Steps 2, 5, 13 and 15 move
// blocks within pledit between overlapping rectangles.
constexpr TCopyStep CopySteps[] = {
    {TSource::Titlebar, {29, 2, 52, 13}, {2, 2, 25, 13}},         // part of TitleLeft
    {TSource::Self, {153, 0, 166, 20}, {143, 0, 156, 20}},        // TitleRight
    {TSource::Titlebar, {271, 3, 300, 12}, {147, 3, 176, 12}},    // TitleRight
    {TSource::Titlebar, {29, 17, 52, 28}, {2, 23, 25, 34}},       // GrayTitleLeft
    {TSource::Self, {153, 21, 166, 40}, {143, 21, 156, 40}},      // GrayTitleRight
    {TSource::Titlebar, {271, 18, 300, 27}, {147, 24, 176, 33}},  // GrayTitleRight
    {TSource::Titlebar, {0, 0, 27, 18}, {126, 72, 153, 90}},      // minimize and close images
    {TSource::Titlebar, {0, 18, 18, 36}, {153, 72, 171, 90}},     // style toggle images
    {TSource::Self, {127, 42, 137, 56}, {117, 42, 127, 56}},      // MiniTitleRight
    {TSource::Titlebar, {271, 32, 300, 41}, {118, 45, 147, 54}},  // MiniTitleRight
    {TSource::Self, {127, 57, 137, 71}, {117, 57, 127, 71}},      // MiniGrayTitleRight
    {TSource::Titlebar, {271, 45, 300, 54}, {118, 60, 147, 69}},  // MiniGrayTitleRight
    {TSource::Self, {116, 53, 149, 56}, {116, 54, 149, 57}},      // MiniBottomRight, 1 row down
    {TSource::Self, {116, 44, 149, 45}, {116, 54, 149, 55}},      // its first row
    {TSource::Self, {116, 68, 149, 71}, {116, 69, 149, 72}},      // MiniGrayBottomRight, down
    {TSource::Self, {116, 59, 149, 60}, {116, 69, 149, 70}},      // its first row
};

// The entries are positional: the tests read entry n, counted from one, as Rects[n] or Values[n],
// so inserting or dropping a line shifts everything after it. Four numbers make a rectangle, one
// number a plain value. Rectangles of zeros mark elements this theme does not have. To trace one,
// entry 64 is 153,72 to 162,81. Step 8 copies titlebar 0,18 to 18,36 onto 153,72, so the entry
// shows titlebar pixels 0,18 to 9,27. Entry 78 lies 9 further right and down in the same block and
// shows 9,27 to 18,36.
constexpr TThemeTable PlayerSkinTable = {{{0, 0, 25, 18},
                                          {127, 0, 142, 18},
                                          {143, 0, 178, 18},
                                          {127, 0, 142, 18},
                                          {0, 21, 25, 39},
                                          {127, 21, 142, 39},
                                          {143, 21, 178, 39},
                                          {127, 21, 142, 39},
                                          {0, 42, 7, 52},
                                          {0, 52, 7, 62},
                                          {0, 62, 7, 71},
                                          {43, 42, 51, 52},
                                          {43, 52, 51, 62},
                                          {43, 62, 51, 71},
                                          {0, 102, 125, 110},
                                          {179, 30, 204, 38},
                                          {226, 102, 276, 110},
                                          {18},
                                          {8},
                                          {7},
                                          {8},
                                          {18},
                                          {8},
                                          {7},
                                          {8},
                                          {72, 42, 97, 54},
                                          {72, 57, 97, 69},
                                          {116, 42, 149, 54},
                                          {72, 42, 97, 54},
                                          {72, 57, 97, 69},
                                          {116, 57, 149, 69},
                                          {72, 47, 75, 51},
                                          {116, 44, 149, 45},
                                          {72, 53, 97, 56},
                                          {72, 68, 97, 71},
                                          {116, 54, 149, 57},
                                          {72, 47, 75, 51},
                                          {116, 59, 149, 60},
                                          {72, 53, 97, 56},
                                          {72, 68, 97, 71},
                                          {116, 69, 149, 72},
                                          {12},
                                          {3},
                                          {3},
                                          {33},
                                          {3},
                                          {3},
                                          {3},
                                          {33},
                                          {275},
                                          {100},
                                          {275},
                                          {18},
                                          {0, 0, 0, 0},
                                          {0, 0, 0, 0},
                                          {0, 0, 0, 0},
                                          {0, 0, 0, 0},
                                          {135, 81, 144, 90},
                                          {135, 72, 144, 81},
                                          {135, 72, 144, 81},
                                          {135, 72, 144, 81},
                                          {162, 72, 171, 81},
                                          {153, 72, 162, 81},
                                          {153, 72, 162, 81},
                                          {153, 72, 162, 81},
                                          {144, 81, 153, 90},
                                          {144, 72, 153, 81},
                                          {144, 72, 153, 81},
                                          {144, 72, 153, 81},
                                          {0, 0, 0, 0},
                                          {0, 0, 0, 0},
                                          {0, 0, 0, 0},
                                          {0, 0, 0, 0},
                                          {135, 81, 144, 90},
                                          {135, 72, 144, 81},
                                          {135, 72, 144, 81},
                                          {135, 72, 144, 81},
                                          {162, 81, 171, 90},
                                          {153, 81, 162, 90},
                                          {153, 81, 162, 90},
                                          {153, 81, 162, 90},
                                          {144, 81, 153, 90},
                                          {144, 72, 153, 81},
                                          {144, 72, 153, 81},
                                          {144, 72, 153, 81},
                                          {9},
                                          {0},
                                          {0},
                                          {0},
                                          {31},
                                          {3},
                                          {0},
                                          {21},
                                          {3},
                                          {0},
                                          {11},
                                          {3},
                                          {9},
                                          {0},
                                          {0},
                                          {0},
                                          {31},
                                          {3},
                                          {0},
                                          {21},
                                          {3},
                                          {0},
                                          {11},
                                          {3}}};

}  // namespace

// Call it once on a freshly read picture. A second run would start from patched pixels: step 3
// writes over columns 153 to 165, the source of step 2, so step 2 would then carry titlebar pixels
// to column 143.
void PatchPlayerSkin(TBitmap32& pledit, const TBitmap32& titlebar) {
  // The order matters in two ways. Step 2 must take its block away before step 3 covers part of
  // it, and likewise 5 before 6, 9 before 10 and 11 before 12. Step 13 must shift rows 53 to 55
  // down before step 14 puts row 44 into row 54; the other way round, row 44 would be pushed out
  // of place. For Self steps CopyRect gets pledit as both target and source, which works because
  // it reads the whole block first. Copying row by row from the top would repeat row 53 down to
  // row 56.
  for (const TCopyStep& step : CopySteps)
    CopyRect(pledit, step.To, step.Source == TSource::Self ? pledit : titlebar, step.From);
}

// Holds for a picture that has been through PatchPlayerSkin; on an untouched pledit the button
// rectangles would show whatever the skin had there.
TVyThemeDef PlayerSkinThemeDef() { return MakeThemeDef("WINAMP2SKIN", PlayerSkinTable); }
