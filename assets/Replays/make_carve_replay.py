#!/usr/bin/env python3
"""Writes carve.replay: one finger dragging the chisel of the lathe scene through a few cuts.

The path is given in lathe-plane coordinates (world x, y at z = 0) and mapped to screen pixels
with the lathe scene's camera (position (0, -27, -336), vertical field of view 36 degrees) on a
540x960 screen. The workpiece has radius 30 and spans x -45 ... 45; the chisel waits at
(0, -42). Steps stay below the chisel's drag limits per frame (7.5 units free, 2.4 in
contact), so the chisel follows the finger exactly.
"""
import math
import sys

from replay_writer import ReplayWriter

WIDTH, HEIGHT = 540, 960
CAMERA_Y, CAMERA_DISTANCE, FOV = -27.0, 336.0, 36.0
HALF_H = CAMERA_DISTANCE * math.tan(math.radians(FOV / 2))
HALF_W = HALF_H * WIDTH / HEIGHT


def to_screen(x, y):
    return ((x / HALF_W + 1) / 2 * WIDTH, ((y - CAMERA_Y) / HALF_H + 1) / 2 * HEIGHT)


# (x, y, step): move in straight lines to (x, y) in steps of at most `step` units.
START = (0.0, -42.0)
PATH = [
    (-33.0, -42.0, 3.0),  # under the wood, to the left
    (-33.0, -19.5, 0.9),  # in: a groove down to radius 19.5
    (-15.0, -19.5, 0.9),  # along: a flat at radius 19.5
    (-15.0, -42.0, 3.0),  # out
    (9.0, -42.0, 3.0),
    (9.0, -15.0, 0.9),    # a deeper groove, radius 15
    (9.0, -42.0, 3.0),
    (27.0, -42.0, 3.0),
    (27.0, -24.0, 0.9),   # a shallow one, radius 24
    (39.0, -24.0, 0.9),
    (39.0, -42.0, 3.0),
]
LEAD_FRAMES = 20  # the piece spins before the finger lands
TAIL_FRAMES = 150  # and after it lifts, while the cut-off rings fly away


def main(out):
    writer = ReplayWriter(WIDTH, HEIGHT)
    writer.wait(LEAD_FRAMES)
    writer.stroke([START] + [(x, y) for x, y, _ in PATH], [step for _, _, step in PATH], to_screen)
    writer.wait(TAIL_FRAMES)
    writer.save(out)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "carve.replay")
