#!/usr/bin/env python3
"""Draws the two built-in skin bitmaps, every piece at the rectangle its theme
element names, and writes them as 24-bit bottom-up .bmp files.

  MakeSkinArt.py OUTDIR [--cpp FILE]

OUTDIR receives BaseWinamp2Skin.bmp (162 x 78) and BaseWinamp5Skin.bmp
(203 x 118). With --cpp, FILE receives the same pictures (without the file
header, as a bitmap resource holds them) as C++ byte arrays, for the builds
that have no resources.

Pieces that the frame stretches are drawn uniform along the stretch: the title
fillers and bottom centres column by column, the side middles row by row. The
colour (255, 2, 255), the transparent key of button bitmaps, is never used.
"""

import struct
import sys

TRANSPARENT_KEY = (255, 2, 255)


class Canvas:
    def __init__(self, width, height, colour):
        self.width, self.height = width, height
        self.pixels = [[colour] * width for _ in range(height)]

    def fill(self, left, top, right, bottom, colour):
        for y in range(max(top, 0), min(bottom, self.height)):
            for x in range(max(left, 0), min(right, self.width)):
                self.pixels[y][x] = colour

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def dib(self):
        stride = (self.width * 3 + 3) & ~3
        rows = bytearray()
        for y in range(self.height - 1, -1, -1):
            for (r, g, b) in self.pixels[y]:
                assert (r, g, b) != TRANSPARENT_KEY
                rows += bytes((b, g, r))
            rows += bytes(stride - self.width * 3)
        header = struct.pack("<IiiHHIIiiII", 40, self.width, self.height, 1, 24, 0,
                             len(rows), 2835, 2835, 0, 0)
        return header + bytes(rows)

    def bmp(self):
        dib = self.dib()
        return b"BM" + struct.pack("<IHHI", 14 + len(dib), 0, 0, 54) + dib


def mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


# Palette: a night-blue frame with a lighter rim; grey when inactive.
RIM_LIGHT = (150, 176, 220)
RIM_DARK = (22, 30, 48)
TITLE_TOP, TITLE_BOTTOM = (64, 98, 156), (26, 42, 80)
GRAY_RIM_LIGHT = (170, 170, 176)
GRAY_TOP, GRAY_BOTTOM = (118, 118, 126), (74, 74, 82)
PLATE_TOP, PLATE_BOTTOM = (92, 128, 190), (44, 66, 114)
GRAY_PLATE_TOP, GRAY_PLATE_BOTTOM = (140, 140, 148), (96, 96, 104)
GROOVE, GRAY_GROOVE = (20, 30, 56), (64, 64, 70)
SIDE = [(18, 24, 38), (70, 88, 124), (52, 66, 96), (40, 52, 78), (28, 36, 56)]
PANEL = (36, 46, 70)
GRIP = (120, 140, 180)
UNUSED = (12, 12, 16)


def title_row_colour(y, height, active):
    """Rows of every title piece: rim on top, then a vertical gradient."""
    if y == 0:
        return RIM_LIGHT if active else GRAY_RIM_LIGHT
    if y in (1, 2):
        return RIM_DARK
    top, bottom = (TITLE_TOP, TITLE_BOTTOM) if active else (GRAY_TOP, GRAY_BOTTOM)
    return mix(top, bottom, (y - 3) / max(height - 4, 1))


def title_strip(c, left, top, right, bottom, active):
    """A plain stretch of title: uniform along x."""
    for y in range(top, bottom):
        c.fill(left, y, right, y + 1, title_row_colour(y - top, bottom - top, active))


def title_end(c, left, top, right, bottom, active, outer_left):
    """A title end: the strip, with the outer 3 columns as the side border."""
    title_strip(c, left, top, right, bottom, active)
    for i in range(3):
        x = left + i if outer_left else right - 1 - i
        c.fill(x, top + 1, x + 1, bottom, SIDE[i] if active else mix(SIDE[i], GRAY_TOP, 0.5))


def title_center(c, left, top, right, bottom, active):
    """The centre plate: a raised panel with two grooves (not stretched)."""
    title_strip(c, left, top, right, bottom, active)
    pt, pb = (PLATE_TOP, PLATE_BOTTOM) if active else (GRAY_PLATE_TOP, GRAY_PLATE_BOTTOM)
    plate_top, plate_bottom = top + 4, bottom - 2
    if plate_bottom - plate_top < 3 or right - left < 8:
        return
    for y in range(plate_top, plate_bottom):
        c.fill(left + 3, y, right - 3, y + 1, mix(pt, pb, (y - plate_top) / (plate_bottom - plate_top)))
    groove = GROOVE if active else GRAY_GROOVE
    middle = (plate_top + plate_bottom) // 2
    for y in (middle - 1, middle + 1):
        c.fill(left + 6, y, right - 6, y + 1, groove)
    for x in (left + 3, right - 4):  # rounded look: trim the plate's corners
        c.put(x, plate_top, title_row_colour(plate_top - top, bottom - top, active))
        c.put(x, plate_bottom - 1, title_row_colour(plate_bottom - 1 - top, bottom - top, active))


def side(c, left, top, right, bottom, outer_left, tint=0.0):
    """A side border: columns from the outer edge in, uniform along y."""
    width = right - left
    for i in range(width):
        colour = SIDE[i] if i < len(SIDE) else PANEL
        colour = mix(colour, GRAY_TOP, tint)
        x = left + i if outer_left else right - 1 - i
        c.fill(x, top, x + 1, bottom, colour)


def side_end(c, left, top, right, bottom, outer_left, at_top, tint=0.0):
    """A side piece next to the title or the bottom strip: a notch of rim."""
    side(c, left, top, right, bottom, outer_left, tint)
    y = top if at_top else bottom - 1
    c.fill(left, y, right, y + 1, mix(RIM_DARK, GRAY_TOP, tint))


def bottom_strip(c, left, top, right, bottom, tint=0.0):
    """The bottom strip: rows from the top, uniform along x."""
    height = bottom - top
    for j in range(height):
        k = height - 1 - j  # distance from the outer (lower) edge
        colour = SIDE[k] if k < len(SIDE) else PANEL
        c.fill(left, top + j, right, top + j + 1, mix(colour, GRAY_TOP, tint))


def bottom_end(c, left, top, right, bottom, grip, tint=0.0):
    bottom_strip(c, left, top, right, bottom, tint)
    if grip:  # three dots of a sizing grip in the corner
        for d in range(3):
            c.put(right - 3 - 2 * d, bottom - 3, mix(GRIP, GRAY_TOP, tint))


GLYPHS = {
    "menu": ["#######", ".......", "#######", ".......", "#######", ".......", "......."],
    "min": [".......", ".......", ".......", ".......", ".......", "#######", "#######"],
    "shade": ["#######", "#######", "#.....#", "#######", ".......", ".......", "......."],
    "close": ["##...##", ".##.##.", "..###..", ".##.##.", "##...##", ".......", "......."],
    "full": ["#######", "#######", "#.....#", "#.....#", "#.....#", "#######", "......."],
}

BUTTON_STATES = {
    "def": ((76, 100, 150), (226, 234, 248), 0),
    "gray": ((104, 104, 112), (168, 168, 174), 0),
    "up": ((108, 138, 196), (255, 255, 255), 0),
    "down": ((34, 50, 88), (200, 214, 240), 1),
}


def button(c, left, top, width, height, glyph, state):
    plate, ink, shift = BUTTON_STATES[state]
    c.fill(left, top, left + width, top + height, plate)
    c.fill(left, top, left + width, top + 1, mix(plate, (255, 255, 255), 0.35))
    c.fill(left, top + height - 1, left + width, top + height, mix(plate, (0, 0, 0), 0.4))
    rows = GLYPHS[glyph]
    gx = left + (width - 7) // 2 + shift
    gy = top + (height - 7) // 2 + shift + (1 if glyph in ("close",) else 0)
    for j, row in enumerate(rows):
        for i, cell in enumerate(row):
            if cell == "#" and gx + i < left + width - 1 and gy + j < top + height - 1:
                c.put(gx + i, gy + j, ink)


def buttons(c, x0, y0, w, h):
    """Columns menu, min, standard toggle, close, mini toggle; rows Def, Gray, Up, Down."""
    for col, glyph in enumerate(("menu", "min", "shade", "close", "full")):
        for row, state in enumerate(("def", "gray", "up", "down")):
            button(c, x0 + col * w, y0 + row * h, w, h, glyph, state)


def winamp2():
    c = Canvas(162, 78, UNUSED)
    for active, top in ((True, 0), (False, 21)):
        bottom = top + 20
        title_end(c, 0, top, 20, bottom, active, True)
        title_center(c, 21, top, 104, bottom, active)
        title_strip(c, 105, top, 124, bottom, active)
        title_end(c, 125, top, 162, bottom, active, False)
    bottom_end(c, 0, 42, 11, 54, False)
    bottom_strip(c, 12, 42, 31, 54)
    bottom_end(c, 32, 42, 44, 54, True)
    side_end(c, 45, 42, 56, 54, True, True)
    side(c, 57, 42, 68, 54, True)
    side_end(c, 69, 42, 80, 54, True, False)
    side_end(c, 81, 42, 89, 54, False, True)
    side(c, 90, 42, 98, 54, False)
    side_end(c, 99, 42, 107, 54, False, False)
    buttons(c, 108, 42, 9, 9)
    for active, x in ((True, 0), (False, 54)):
        tint = 0.0 if active else 0.5
        title_end(c, x + 0, 55, x + 4, 67, active, True)
        title_strip(c, x + 5, 55, x + 21, 67, active)
        title_end(c, x + 22, 55, x + 53, 67, active, False)
        side(c, x + 0, 68, x + 4, 72, True, tint)
        side(c, x + 22, 68, x + 53, 72, False, tint)
        bottom_end(c, x + 0, 73, x + 4, 76, False, tint)
        bottom_strip(c, x + 5, 73, x + 21, 76, tint)
        bottom_end(c, x + 22, 73, x + 53, 76, True, tint)
    return c


def winamp5():
    c = Canvas(203, 118, UNUSED)
    for active, top in ((True, 0), (False, 24)):
        bottom = top + 23
        title_end(c, 0, top, 26, bottom, active, True)
        title_center(c, 27, top, 142, bottom, active)
        title_strip(c, 143, top, 151, bottom, active)
        title_end(c, 152, top, 203, bottom, active, False)
    bottom_end(c, 0, 48, 12, 58, False)
    bottom_strip(c, 13, 48, 36, 58)
    bottom_end(c, 37, 48, 52, 58, True)
    side_end(c, 53, 48, 59, 58, True, True)
    side(c, 60, 48, 66, 58, True)
    side_end(c, 67, 48, 73, 66, True, False)
    side_end(c, 74, 48, 80, 58, False, True)
    side(c, 81, 48, 87, 58, False)
    side_end(c, 88, 48, 94, 66, False, False)
    buttons(c, 0, 59, 11, 10)
    for active, top in ((True, 48), (False, 79)):
        tint = 0.0 if active else 0.5
        title_end(c, 95, top, 120, top + 15, active, True)
        title_strip(c, 121, top, 145, top + 15, active)
        title_end(c, 146, top, 194, top + 15, active, False)
        side(c, 95, top + 16, 120, top + 20, True, tint)
        side(c, 146, top + 16, 194, top + 20, False, tint)
        bottom_end(c, 95, top + 21, 120, top + 30, False, tint)
        bottom_strip(c, 121, top + 21, 145, top + 30, tint)
        bottom_end(c, 146, top + 21, 194, top + 30, True, tint)
    return c


def cpp_array(name, data):
    lines = [f"alignas(4) const unsigned char {name}[] = {{"]
    for i in range(0, len(data), 24):
        lines.append("    " + ", ".join(str(b) for b in data[i:i + 24]) + ",")
    lines.append("};")
    return "\n".join(lines)


def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__)
    out = argv[1]
    pictures = {"BaseWinamp2Skin": winamp2(), "BaseWinamp5Skin": winamp5()}
    for name, canvas in pictures.items():
        with open(f"{out}/{name}.bmp", "wb") as f:
            f.write(canvas.bmp())
    if len(argv) >= 4 and argv[2] == "--cpp":
        parts = ["// Drawn by skin/MakeSkinArt.py; do not edit.",
                 '#include "skin/BuiltinSkinData.h"', "", "#include <cstring>", "",
                 "namespace {", ""]
        for name, canvas in pictures.items():
            parts += [cpp_array(name, canvas.dib()), ""]
        parts += ["}  // namespace", "",
                  "std::string_view BuiltinSkinDib(const char* name) {"]
        for name in pictures:
            parts += [f'  if (strcasecmp(name, "{name}") == 0)',
                      f"    return std::string_view(reinterpret_cast<const char*>({name}),"
                      f" sizeof {name});"]
        parts += ["  return {};", "}", ""]
        with open(argv[3], "w") as f:
            f.write("\n".join(parts))


if __name__ == "__main__":
    main(sys.argv)
