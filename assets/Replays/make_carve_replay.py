#!/usr/bin/env python3
"""Writes carve.replay: one finger dragging the chisel of the lathe scene through a few cuts.

The path is given in lathe-plane coordinates (world x, y at z = 0) and mapped to screen pixels
with the lathe scene's camera (position (0, -9, -112), vertical field of view 36 degrees) on a
540x960 screen. Steps stay below the chisel's drag limits per frame (2.5 units free, 0.8 in
contact), so the chisel follows the finger exactly.
"""
import json
import math
import sys

WIDTH, HEIGHT = 540, 960
CAMERA_Y, CAMERA_DISTANCE, FOV = -9.0, 112.0, 36.0
HALF_H = CAMERA_DISTANCE * math.tan(math.radians(FOV / 2))
HALF_W = HALF_H * WIDTH / HEIGHT


def to_screen(x, y):
    return ((x / HALF_W + 1) / 2 * WIDTH, ((y - CAMERA_Y) / HALF_H + 1) / 2 * HEIGHT)


# (x, y, step): move in straight lines to (x, y) in steps of at most `step` units.
START = (0.0, -14.0)
PATH = [
    (-11.0, -14.0, 1.0),  # under the wood, to the left
    (-11.0, -6.5, 0.3),   # in: a groove down to radius 6.5
    (-5.0, -6.5, 0.3),    # along: a flat at radius 6.5
    (-5.0, -14.0, 1.0),   # out
    (3.0, -14.0, 1.0),
    (3.0, -5.0, 0.3),     # a deeper groove, radius 5
    (3.0, -14.0, 1.0),
    (9.0, -14.0, 1.0),
    (9.0, -8.0, 0.3),     # a shallow one, radius 8
    (13.0, -8.0, 0.3),
    (13.0, -14.0, 1.0),
]
LEAD_FRAMES = 20  # the piece spins before the finger lands
TAIL_FRAMES = 150  # and after it lifts, while the cut-off rings fly away


def main(out):
    frames = []

    def frame(touches):
        frames.append({"frame": len(frames) + 1, "screen": [WIDTH, HEIGHT], "touches": touches})

    def touch(x, y, phase):
        sx, sy = to_screen(x, y)
        return [{"id": 0, "x": round(sx, 3), "y": round(sy, 3), "phase": phase}]

    for _ in range(LEAD_FRAMES):
        frame([])
    x, y = START
    frame(touch(x, y, "Began"))
    for tx, ty, step in PATH:
        n = max(1, math.ceil(math.hypot(tx - x, ty - y) / step))
        for i in range(1, n + 1):
            frame(touch(x + (tx - x) * i / n, y + (ty - y) * i / n, "Moved"))
        x, y = tx, ty
    frame(touch(x, y, "Ended"))
    for _ in range(TAIL_FRAMES):
        frame([])
    with open(out, "w") as f:
        for line in frames:
            f.write(json.dumps(line, separators=(",", ":")) + "\n")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "carve.replay")
