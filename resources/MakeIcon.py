#!/usr/bin/env python3
"""Draws the plug-in's icon, a note beside three lines of text on a blue tile,
and writes it as an icon file with a 16 x 16 and a 32 x 32 image, both 32-bit
with alpha.

  MakeIcon.py OUTPUT
"""

import struct
import sys

SAMPLES = 4  # per pixel and axis, for smooth edges

TILE_TOP = (86, 140, 220)
TILE_BOTTOM = (30, 60, 130)
INK = (255, 255, 255)


def rounded_rect(left, top, right, bottom, radius):
    def inside(x, y):
        cx = min(max(x, left + radius), right - radius)
        cy = min(max(y, top + radius), bottom - radius)
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius
    return inside


def rect(left, top, right, bottom):
    return lambda x, y: left <= x < right and top <= y < bottom


def ellipse(cx, cy, rx, ry, slope):
    """An ellipse turned so that its long axis rises by `slope` per unit."""
    norm = (1 + slope * slope) ** 0.5
    cos, sin = 1 / norm, -slope / norm

    def inside(x, y):
        u = (x - cx) * cos + (y - cy) * sin
        v = -(x - cx) * sin + (y - cy) * cos
        return (u / rx) ** 2 + (v / ry) ** 2 <= 1
    return inside


def ring_part(cx, cy, outer, inner, keep):
    """The part of a ring that `keep(dx, dy)` accepts, for the note's flag."""
    def inside(x, y):
        dx, dy = x - cx, y - cy
        return inner * inner <= dx * dx + dy * dy <= outer * outer and keep(dx, dy)
    return inside


def shapes(size):
    """The note and the three text lines, in the pixel units of one size."""
    if size == 16:
        head = ellipse(4.3, 11.2, 2.4, 1.7, 0.35)
        stem = rect(6, 2, 7, 11)
        flag = ring_part(6.0, 5.2, 3.5, 2.3, lambda dx, dy: dx > 0 and dy < 1)
        lines = [rect(10, 4, 14, 5), rect(10, 7, 14, 8), rect(10, 10, 13, 11)]
    else:
        head = ellipse(10.0, 22.5, 4.6, 3.4, 0.35)
        stem = rect(12.4, 5, 14.6, 22)
        flag = ring_part(12.4, 11.0, 6.5, 4.3, lambda dx, dy: dx > 0 and dy < 2)
        lines = [rect(21, 8, 28, 10), rect(21, 14, 28, 16), rect(21, 20, 26, 22)]
    return [head, stem, flag] + lines


def coverage(inside, x, y):
    hits = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            hits += inside(x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES)
    return hits / (SAMPLES * SAMPLES)


def draw(size):
    """Rows of (r, g, b, a), top row first."""
    radius = 3 if size == 16 else 6
    tile = rounded_rect(0.5, 0.5, size - 0.5, size - 0.5, radius)
    ink = shapes(size)
    rows = []
    for y in range(size):
        t = y / (size - 1)
        back = tuple(round(a + (b - a) * t) for a, b in zip(TILE_TOP, TILE_BOTTOM))
        row = []
        for x in range(size):
            alpha = coverage(tile, x, y)
            cover = coverage(lambda px, py: any(s(px, py) for s in ink), x, y)
            colour = tuple(round(b + (i - b) * cover) for b, i in zip(back, INK))
            row.append(colour + (round(255 * alpha),))
        rows.append(row)
    return rows


def dib(rows):
    """One icon image: a bottom-up 32-bit DIB of twice the height, then the AND mask."""
    size = len(rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = bytearray()
    for row in reversed(rows):
        for r, g, b, a in row:
            colour += bytes((b, g, r, a))
    stride = (size + 31) // 32 * 4
    mask = bytearray()
    for row in reversed(rows):
        line = bytearray(stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                line[x // 8] |= 0x80 >> (x % 8)
        mask += line
    return header + colour + mask


def icon_file(sizes):
    images = [dib(draw(size)) for size in sizes]
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for size, image in zip(sizes, images):
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    for image in images:
        out += image
    return bytes(out)


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    with open(argv[1], "wb") as f:
        f.write(icon_file([16, 32]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
