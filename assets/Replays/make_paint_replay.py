#!/usr/bin/env python3
"""Writes paint.replay: one finger painting strokes across the turning piece.

Played with the program's --paint, which moves the play flow on to colour painting after the
first frame; the painter is switched on once the piece's transition animation (1 s) and its
margin (0.25 s) are over, about frame 77 at 60 frames a second. The finger lands at frame
LEAD_FRAMES, well after that, so every stroke lays paint.

The strokes are given on the front of the piece in its own units (x, y at z = -30, the near
side of a radius-30 workpiece spanning x -45 ... 45), placed where the transition leaves the
piece (centred at (0, -12, -18), scaled 1.05) and mapped to screen pixels with the lathe
scene's camera (position (0, -27, -336), vertical field of view 36 degrees) on a 540x960
screen.
"""
import math
import sys

from replay_writer import ReplayWriter

WIDTH, HEIGHT = 540, 960
CAMERA_Y, CAMERA_Z, FOV = -27.0, -336.0, 36.0
FRONT_Z = -30.0
PIECE_CENTRE, PIECE_SCALE = (0.0, -12.0, -18.0), 1.05


def to_screen(x, y):
    wx, wy, wz = (c + PIECE_SCALE * v for c, v in zip(PIECE_CENTRE, (x, y, FRONT_Z)))
    half_h = (wz - CAMERA_Z) * math.tan(math.radians(FOV / 2))
    half_w = half_h * WIDTH / HEIGHT
    return ((wx / half_w + 1) / 2 * WIDTH, ((wy - CAMERA_Y) / half_h + 1) / 2 * HEIGHT)


# Strokes: each a list of (x, y) corners, followed in straight lines at `STEP` units a frame
# with the finger down from the first corner to the last.
STROKES = [
    [(-40.0, 8.0), (40.0, 8.0)],                 # a band along the piece
    [(-30.0, -12.0), (-10.0, 14.0), (10.0, -12.0)],  # a zigzag
    [(25.0, 18.0), (25.0, -18.0)],               # a ring near the right end
]
STEP = 1.0
HOLD_FRAMES = 20  # the finger rests at each stroke's end: the turning piece takes a ring
LEAD_FRAMES = 100  # frames before the first stroke: the transition to painting is over
GAP_FRAMES = 10  # between strokes, finger up
TAIL_FRAMES = 30


def main(out):
    writer = ReplayWriter(WIDTH, HEIGHT)
    writer.wait(LEAD_FRAMES - 1)
    for stroke in STROKES:
        writer.stroke(stroke, [STEP] * (len(stroke) - 1), to_screen, hold=HOLD_FRAMES)
        writer.wait(GAP_FRAMES)
    writer.wait(TAIL_FRAMES)
    writer.save(out)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "paint.replay")
