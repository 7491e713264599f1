#!/usr/bin/env python3
"""Writes gallery.replay and the picture it imports, ../Gallery/smiley.png.

The replay, on a 540x960 screen, moves the level on by touch to decal painting (next, then
next again once colour painting has begun), taps the "Gallery" button above the decal row,
taps the first row of the file browser (the picture: the folder holds nothing else), taps
"Load", and stamps the picture four times along the spinning piece. Played with
--gallery-dir assets/Gallery, its last frame shows the picture on the piece.

Positions come from the layout numbers of src/game/PlayInterface.h (the gallery button of
440x140, 30 above the decal row) and src/gallery/FileBrowserView.h (rows of 140 from 550
below the top of the 1080x1920 reference canvas; the submit button 400x140 in the lower
right corner, 40 in from the edges).

The picture is 600x600: a yellow face with a dark rim, eyes and smile, on a fully
transparent ground, so that it stamps as a cut-out.
"""
import math
import pathlib
import struct
import sys
import zlib

import make_carve_replay as carve
import make_level_replay as level
from replay_writer import ReplayWriter

HERE = pathlib.Path(__file__).resolve().parent
PICTURE = HERE.parent / "Gallery" / "smiley.png"

GALLERY_SIZE = (440.0, 140.0)
LIST_TOP, ROW = 550.0, 140.0
SUBMIT_SIZE = (400.0, 140.0)


def gallery_centre():
    _, row_centre = level.tool_centre(0, level.DECAL_BUTTONS)
    row_top = row_centre / level.SCALE + 0.5 * level.TOOL_SIZE
    return (0.5 * level.CANVAS_W * level.SCALE,
            (row_top + level.TOOL_GAP + 0.5 * GALLERY_SIZE[1]) * level.SCALE)


def row_centre(index):
    canvas_h = level.HEIGHT / level.SCALE
    return (0.5 * level.CANVAS_W * level.SCALE,
            (canvas_h - LIST_TOP - (index + 0.5) * ROW) * level.SCALE)


def submit_centre():
    return ((level.CANVAS_W - level.EDGE - 0.5 * SUBMIT_SIZE[0]) * level.SCALE,
            (level.EDGE + 0.5 * SUBMIT_SIZE[1]) * level.SCALE)


def smiley(size=600):
    c = size / 2
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            dx, dy = x + 0.5 - c, y + 0.5 - c
            r = math.hypot(dx, dy)
            colour = (0, 0, 0, 0)
            if r < 0.46 * size:
                colour = (60, 35, 20, 255)  # rim
            if r < 0.42 * size:
                colour = (250, 205, 40, 255)  # face
                for ex in (-0.15, 0.15):  # eyes
                    if math.hypot(dx - ex * size, (dy + 0.12 * size) * 0.7) < 0.05 * size:
                        colour = (60, 35, 20, 255)
                mouth = math.hypot(dx, dy + 0.02 * size)
                if dy > 0.05 * size and 0.22 * size < mouth < 0.27 * size:
                    colour = (190, 40, 30, 255)  # smile
            row += bytes(colour)
        rows.append(bytes(row))
    raw = b"".join(b"\x00" + r for r in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main(out):
    PICTURE.parent.mkdir(parents=True, exist_ok=True)
    PICTURE.write_bytes(smiley())

    writer = ReplayWriter(level.WIDTH, level.HEIGHT)

    def tap(point, after=5):
        writer.frame([writer.touch(*point, "Began")])
        writer.frame([writer.touch(*point, "Ended")])
        writer.wait(after)

    writer.wait(carve.LEAD_FRAMES)
    tap(level.next_centre(), level.SETTLE)  # to colour painting
    tap(level.next_centre(), 20)  # to decal painting
    tap(gallery_centre(), 10)  # the file browser opens in the gallery folder
    tap(row_centre(0), 10)  # the picture's name fills the name field
    tap(submit_centre(), 10)  # "Load": the picture becomes the brush
    for x in (-27.0, -9.0, 9.0, 27.0):
        tap(carve.to_screen(x, 0.0), 1)
    writer.wait(2)
    writer.save(out)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else str(HERE / "gallery.replay"))
