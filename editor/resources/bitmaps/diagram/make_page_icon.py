#!/usr/bin/env python3
"""Writes vokpageicon.ico, the icon of the page windows: a sheet of paper
with a folded corner and two blocks joined by a goto line, at 32 and 16
pixels. Run it again after changing the picture; the .ico is kept in the tree.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
CLEAR = (0, 0, 0, 0)
INK = (0, 0, 0, 255)
PAPER = (255, 255, 255, 255)
FOLD = (192, 192, 192, 255)
BLOCK = (0, 0, 255, 255)
BOX = (255, 0, 255, 255)


def picture(size):
    s = size / 32.0
    px = [[CLEAR] * size for _ in range(size)]

    def fill(x0, y0, x1, y1, colour, frame=None):
        x0, y0, x1, y1 = int(x0 * s), int(y0 * s), max(int(x1 * s), int(x0 * s) + 1), max(int(y1 * s), int(y0 * s) + 1)
        for y in range(y0, y1):
            for x in range(x0, x1):
                edge = x in (x0, x1 - 1) or y in (y0, y1 - 1)
                px[y][x] = frame if (frame and edge) else colour

    fill(4, 1, 28, 31, PAPER, INK)
    for i in range(int(7 * s)):
        for j in range(i + 1):
            px[int(1 * s) + j][int(21 * s) + i] = FOLD
    fill(7, 6, 15, 14, BLOCK, INK)
    fill(15, 9, 18, 11, BOX, INK)
    fill(17, 10, 21, 11, INK)
    fill(20, 10, 21, 22, INK)
    fill(15, 21, 21, 22, INK)
    fill(11, 18, 15, 26, BLOCK, INK)
    return px


def image(size):
    xor = bytearray()
    for row in reversed(picture(size)):
        for r, g, b, a in row:
            xor += struct.pack("<BBBB", b, g, r, a)
    mask = bytes(((size + 31) // 32) * 4 * size)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    return header + bytes(xor) + mask


def main():
    sizes = [32, 16]
    images = [image(s) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for s, img in zip(sizes, images):
        out += struct.pack("<BBBBHHII", s, s, 0, 0, 1, 32, len(img), offset)
        offset += len(img)
    with open(os.path.join(HERE, "vokpageicon.ico"), "wb") as f:
        f.write(out + b"".join(images))


if __name__ == "__main__":
    main()
