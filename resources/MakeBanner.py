#!/usr/bin/env python3
"""Draws the dialogs' banner strip (609 x 65) and writes it as a GIF whose
first six bytes, the signature, are replaced: the library puts "GIF89a" back
when it writes the image out.

  MakeBanner.py OUTPUT [--plain-gif]     (--plain-gif keeps the signature)
"""

import sys

WIDTH, HEIGHT = 609, 65
STORED_SIGNATURE = b"ORUMA\x00"  # stands where "GIF89a" was

PALETTE = [
    (255, 255, 255),  # 0 background
    (30, 60, 130),    # 1 text
    (120, 160, 220),  # 2 band
    (220, 230, 245),  # 3 light band
]

# 5 x 7 letters, one string per row, "#" = ink.
FONT = {
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "r": [".....", ".....", "#.##.", "##..#", "#....", "#....", "#...."],
    "u": [".....", ".....", "#...#", "#...#", "#...#", "#..##", ".##.#"],
    "m": [".....", ".....", "##.#.", "#.#.#", "#.#.#", "#.#.#", "#.#.#"],
    "a": [".....", ".....", ".###.", "....#", ".####", "#...#", ".####"],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "y": [".....", ".....", "#...#", "#...#", ".####", "....#", ".###."],
    "i": ["..#..", ".....", ".##..", "..#..", "..#..", "..#..", ".###."],
    "c": [".....", ".....", ".###.", "#....", "#....", "#...#", ".###."],
    "s": [".....", ".....", ".####", "#....", ".###.", "....#", "####."],
    " ": ["....."] * 7,
}


def draw():
    pixels = [[0] * WIDTH for _ in range(HEIGHT)]
    for y in range(HEIGHT):
        for x in range(WIDTH):
            if 48 <= y < 56:
                pixels[y][x] = 2
            elif 44 <= y < 48 or 56 <= y < 58:
                pixels[y][x] = 3
    text, scale, left, top = "Oruma Lyrics", 4, 24, 6
    for i, ch in enumerate(text):
        for row, line in enumerate(FONT[ch]):
            for col, cell in enumerate(line):
                if cell != "#":
                    continue
                for dy in range(scale):
                    for dx in range(scale):
                        x = left + i * 6 * scale + col * scale + dx
                        y = top + row * scale + dy
                        if 0 <= x < WIDTH and 0 <= y < HEIGHT:
                            pixels[y][x] = 1
    return [p for row in pixels for p in row]


def lzw(indices, min_code_size):
    """GIF's variable-length LZW, packed into sub-blocks."""
    clear, end = 1 << min_code_size, (1 << min_code_size) + 1
    out, bits, nbits = bytearray(), 0, 0
    code_size = min_code_size + 1

    def emit(code):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += code_size
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8

    table = {(i,): i for i in range(clear)}
    next_code = end + 1
    emit(clear)
    current = ()
    for p in indices:
        candidate = current + (p,)
        if candidate in table:
            current = candidate
            continue
        emit(table[current])
        if next_code < 4096:
            table[candidate] = next_code
            next_code += 1
            if next_code - 1 == (1 << code_size) and code_size < 12:
                code_size += 1
        else:
            emit(clear)
            table = {(i,): i for i in range(clear)}
            next_code = end + 1
            code_size = min_code_size + 1
        current = (p,)
    if current:
        emit(table[current])
    emit(end)
    if nbits:
        out.append(bits & 0xFF)
    blocks = bytearray()
    for i in range(0, len(out), 255):
        chunk = out[i:i + 255]
        blocks.append(len(chunk))
        blocks += chunk
    return bytes(blocks) + b"\x00"


def gif():
    head = b"GIF89a" + WIDTH.to_bytes(2, "little") + HEIGHT.to_bytes(2, "little")
    head += bytes([0x80 | 0x01 << 4 | 0x01, 0, 0])  # global table of 4 colours
    table = b"".join(bytes(c) for c in PALETTE)
    image = b"," + (0).to_bytes(2, "little") * 2 + WIDTH.to_bytes(2, "little")
    image += HEIGHT.to_bytes(2, "little") + b"\x00"
    return head + table + image + bytes([2]) + lzw(draw(), 2) + b";"


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    data = gif()
    if "--plain-gif" not in argv:
        data = STORED_SIGNATURE + data[6:]
    with open(argv[1], "wb") as f:
        f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
