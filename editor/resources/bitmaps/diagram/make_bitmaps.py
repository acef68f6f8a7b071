#!/usr/bin/env python3
"""Writes the palette bitmaps of the block catalogue and diagram_bitmaps.rc.

Each bitmap is a 40 x 40 tile: a coloured square with a dark frame and a
pattern of light dots that tells the types of one colour apart. Run it again
after changing the list; the .bmp files and the script are kept in the tree.
"""
import os
import struct

SIZE = 40

# Resource name, file name, colour (r, g, b), dots.
BITMAPS = [
    # Groups of the catalogue and the program's imported applications.
    ("GRP_SYSTEM", "grp_system", (128, 128, 128), 1),
    ("GRP_CALLFLOW", "grp_callflow", (0, 0, 255), 1),
    ("GRP_SCHEDULES", "grp_schedules", (0, 128, 0), 1),
    ("GRP_MESSAGING", "grp_messaging", (128, 0, 128), 1),
    ("GRP_FAX", "grp_fax", (0, 128, 128), 1),
    ("GRP_MAINTENANCE", "grp_maintenance", (128, 128, 0), 1),
    ("GRP_OLD", "grp_old", (192, 192, 192), 1),
    ("RLL", "rll", (255, 128, 0), 1),
    # Block types.
    ("PB_BEGIN", "pb_begin", (0, 255, 0), 1),
    ("PB_END", "pb_end", (255, 0, 0), 1),
    ("PB_CONTINUE", "pb_continue", (255, 0, 0), 2),
    ("PB_ROTARY", "pb_rotary", (128, 128, 128), 2),
    ("PB_IMPORTED", "pb_imported", (255, 128, 0), 2),
    ("PB_VERIFYEND", "pb_verifyend", (255, 0, 0), 3),
    ("PB_MENU", "pb_menu", (0, 0, 255), 2),
    ("PB_ANNOUNCEMENT", "pb_announcement", (0, 0, 255), 3),
    ("PB_THRUDIAL", "pb_thrudial", (0, 0, 255), 4),
    ("PB_CALLTRANSFER", "pb_calltransfer", (0, 0, 255), 5),
    ("PB_LANGUAGESELECT", "pb_languageselect", (0, 0, 255), 6),
    ("PB_TIMECONTROL", "pb_timecontrol", (0, 128, 0), 2),
    ("PB_DATECONTROL", "pb_datecontrol", (0, 128, 0), 3),
    ("PB_DAYCONTROL", "pb_daycontrol", (0, 128, 0), 4),
    ("PB_EXPRESSVOICE", "pb_expressvoice", (128, 0, 128), 2),
    ("PB_EXPRESSFAX", "pb_expressfax", (128, 0, 128), 3),
    ("PB_MULTIMEDIA", "pb_multimedia", (128, 0, 128), 4),
    ("PB_SAMESSAGING", "pb_samessaging", (128, 0, 128), 5),
    ("PB_FAXSELECT", "pb_faxselect", (0, 128, 128), 2),
    ("PB_FAXSEND", "pb_faxsend", (0, 128, 128), 3),
    ("PB_FAXITEMMAINT", "pb_faxitemmaint", (0, 128, 128), 4),
    ("PB_VOICEITEMMAINT", "pb_voiceitemmaint", (128, 128, 0), 2),
    ("PB_PASSWORDCHECK", "pb_passwordcheck", (128, 128, 0), 3),
    ("PB_REMOTEACTIVATION", "pb_remoteactivation", (128, 128, 0), 4),
    ("PB_CUSTOMCOMMANDS", "pb_customcommands", (128, 128, 0), 5),
    ("PB_SUPERBLOCK", "pb_superblock", (255, 255, 0), 2),
    ("PB_CUSTOM", "pb_custom", (255, 255, 0), 3),
    ("OBSOLETED", "obsoleted", (255, 128, 192), 1),
    ("PB_OLDMENU", "pb_oldmenu", (192, 192, 192), 2),
    ("PB_OLDANNOUNCEMENT", "pb_oldannouncement", (192, 192, 192), 3),
    ("PB_OLDTHRUDIAL", "pb_oldthrudial", (192, 192, 192), 4),
    ("PB_OLDTIMECONTROL", "pb_oldtimecontrol", (192, 192, 192), 5),
]

FRAME = (0, 0, 0)
DOT = (255, 255, 255)


def pixel(x, y, colour, dots):
    if x < 2 or y < 2 or x >= SIZE - 2 or y >= SIZE - 2:
        return FRAME
    # Dots of 4 x 4 pixels along the top row of the tile.
    for d in range(dots):
        left = 6 + d * 6
        if left <= x < left + 4 and 6 <= y < 10:
            return DOT
    return colour


def write_bitmap(path, colour, dots):
    row_bytes = SIZE * 3  # 120, a multiple of 4
    pixels = bytearray()
    for y in range(SIZE - 1, -1, -1):  # bottom-up
        for x in range(SIZE):
            r, g, b = pixel(x, y, colour, dots)
            pixels += bytes((b, g, r))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + pixels)
    assert len(pixels) == row_bytes * SIZE


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    lines = ["// Palette bitmaps of the block catalogue, by the names the catalogue gives.",
             "// Written by make_bitmaps.py."]
    for name, file_name, colour, dots in BITMAPS:
        write_bitmap(os.path.join(here, file_name + ".bmp"), colour, dots)
        lines.append('%s BITMAP "bitmaps/diagram/%s.bmp"' % (name, file_name))
    with open(os.path.join(here, "diagram_bitmaps.rc"), "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
