#!/usr/bin/env python3
"""Writes level.replay: one level played by touch alone on a 540x960 screen, from the home
screen and back to it.

On the home screen the finger taps Start, then Play. In the play scene it picks the second chisel from the tool row, carves the grooves of carve.replay,
presses next, picks the fourth colour and paints a stripe across the piece, presses next,
picks the second decal and stamps it on the piece, presses next, waits while the
evaluation panel fills, and presses next ("Next level") to go back to the home screen.

Button positions come from the interface's layout numbers (src/game/PlayInterface.h): a
1080x1920 reference canvas scaled by min(width / 1080, height / 1920), tool buttons of 160
with gaps of 30, at most 5 a row, the first row on top, the lowest row's bottom at 220; the
next button 400x140 in the lower-right corner 40 in from the edges. Scene points are mapped
with the lathe camera of make_carve_replay.py.
"""
import sys

import home_screen
import make_carve_replay as carve
from replay_writer import ReplayWriter

WIDTH, HEIGHT = carve.WIDTH, carve.HEIGHT
REF_W, REF_H = 1080.0, 1920.0
SCALE = min(WIDTH / REF_W, HEIGHT / REF_H)
CANVAS_W = WIDTH / SCALE
EDGE = 40.0
TOOL_SIZE, TOOL_GAP, TOOL_ROW_BOTTOM, TOOLS_PER_ROW = 160.0, 30.0, 220.0, 5
NEXT_SIZE = (400.0, 140.0)

CHISELS, COLOURS, DECAL_BUTTONS = 5, 8, 5  # table sizes (the decal table's first entry has no button)
CHISEL, COLOUR, DECAL = 1, 3, 1  # which button of each row the player picks

SETTLE = 150  # frames after next for the piece's transition to the next phase
EVALUATION = 420  # frames for the evaluation's animation and the panel's count-up
HOME_FRAMES = 30  # frames on the home screen at the end


def tool_centre(index, count):
    rows = max(1, -(-count // TOOLS_PER_ROW))
    per_row = -(-count // rows)
    row, column = divmod(index, per_row)
    in_row = min(per_row, count - row * per_row)
    pitch = TOOL_SIZE + TOOL_GAP
    x = 0.5 * CANVAS_W + (column - 0.5 * (in_row - 1)) * pitch
    y = TOOL_ROW_BOTTOM + 0.5 * TOOL_SIZE + (rows - 1 - row) * pitch
    return x * SCALE, y * SCALE


def next_centre():
    return ((CANVAS_W - EDGE - 0.5 * NEXT_SIZE[0]) * SCALE, (EDGE + 0.5 * NEXT_SIZE[1]) * SCALE)


def main(out):
    writer = ReplayWriter(WIDTH, HEIGHT)

    tap = writer.tap

    home_screen.open_level(writer)
    writer.wait(carve.LEAD_FRAMES)
    tap(tool_centre(CHISEL, CHISELS))
    writer.stroke([carve.START] + [(x, y) for x, y, _ in carve.PATH],
                  [step for _, _, step in carve.PATH], carve.to_screen)
    writer.wait(60)
    tap(next_centre(), SETTLE)

    tap(tool_centre(COLOUR, COLOURS))
    writer.stroke([(-36.0, 4.0), (36.0, 4.0), (36.0, -4.0), (-36.0, -4.0)], [1.5] * 3,
                  carve.to_screen)
    writer.wait(10)
    tap(next_centre(), SETTLE)

    tap(tool_centre(DECAL, DECAL_BUTTONS))
    tap(carve.to_screen(0.0, 0.0), 10)
    tap(next_centre(), EVALUATION)
    tap(next_centre(), HOME_FRAMES)
    writer.save(out)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "level.replay")
