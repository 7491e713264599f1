#!/usr/bin/env python3
"""Writes menu.replay: the level menu on a 540x960 screen, by touch alone.

On the home screen the finger taps Start, then Levels, which opens the level menu; it drags the pages left to page 2 and lets
go, turns back to page 1 with the page button, opens level 1, plays it (carving along the
level's pattern, 2 units deeper, for about 78 %: two stars), presses next after the pass,
which returns to the home screen, and opens the level menu again, where level 1 shows won
with its stars and level 2 opens with its unlock animation.

    make_menu_replay.py [OUT]                 writes menu.replay (or OUT)
    make_menu_replay.py OUT WIDTH HEIGHT      writes a look at the menu on another screen:
                                              the menu opened, then page 2 by a drag

Positions come from the layout numbers of the home screen (src/home/HomeScene.h: the Levels
button 250 left of the middle, beside the showroom's, 220 above the bottom) and of the menu
(src/game/LevelMenuScene.h): a 1080x1920 reference canvas at half size; the pager spans the
width, 1100 tall, 40 above the middle, its pages 3 x 3 grids of 280 tiles with gaps of 50
(columns) and 60 (rows), centred; the page buttons 180x140, 60 in from the sides, centred 260
above the bottom. The play scene's buttons come from make_level_replay.py.
"""
import sys

import home_screen
import make_carve_replay as carve
import make_level_replay as level
from replay_writer import ReplayWriter

WIDTH, HEIGHT = 540, 960

TILE, GAP_X, GAP_Y = 280.0, 50.0, 60.0
PAGER_HEIGHT, PAGER_RAISE = 1100.0, 40.0
PAGE_BUTTON, EDGE, PAGE_ROW = (180.0, 140.0), 60.0, 260.0
HOME_LEVELS_Y = 220.0  # the home screen's "Levels" button: its centre's height, reference
HOME_LEVELS_X = -250.0  # and its centre's offset from the middle, reference

SWITCH = 100  # frames from a tile's press until the play scene has opened (1.5 s, and a bit)
MENU_SETTLE = 40  # frames for a new menu to appear and settle
GLIDE = 60  # frames for the pages to glide to a page
UNLOCK_SHOWN = 25  # frames from the last Levels tap to the end, while the unlock plays
DEPTH = 2.0  # how much deeper than the pattern the chisel runs, scene units


class Layout:
    """Screen positions on a width x height screen: the reference canvas is scaled by
    min(width / 1080, height / 1920), and a taller phone's canvas is taller than 1920."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.scale = min(width / 1080.0, height / 1920.0)
        self.canvas_w, self.canvas_h = width / self.scale, height / self.scale

    def screen(self, x, y):
        return x * self.scale, y * self.scale

    def tile_centre(self, index):
        """Centre of tile `index` (0 … 8, row by row from the upper left) of the page shown."""
        row, column = divmod(index, 3)
        grid_w, grid_h = 3 * TILE + 2 * GAP_X, 3 * TILE + 2 * GAP_Y
        left = (self.canvas_w - grid_w) / 2
        top = self.canvas_h / 2 + PAGER_RAISE + grid_h / 2
        return self.screen(left + column * (TILE + GAP_X) + TILE / 2,
                           top - row * (TILE + GAP_Y) - TILE / 2)

    def previous_page_centre(self):
        return self.screen(EDGE + PAGE_BUTTON[0] / 2, PAGE_ROW)

    def levels_button_centre(self):
        return self.screen(self.canvas_w / 2 + HOME_LEVELS_X, HOME_LEVELS_Y)


def carve_along_pattern(writer):
    """Level 1's pattern: radius 24 at the ends down to 15 in the middle."""
    pattern = [(-45.0, 24.0), (-36.0, 20.76), (-27.0, 18.24), (-18.0, 16.44), (-9.0, 15.36),
               (0.0, 15.0), (9.0, 15.36), (18.0, 16.44), (27.0, 18.24), (36.0, 20.76),
               (45.0, 24.0)]
    path = ([(-47.0, -42.0, 3.0), (-47.0, -(24.0 + DEPTH), 0.9)] +
            [(x, -(r + DEPTH), 0.6) for x, r in pattern] +
            [(47.0, -(24.0 + DEPTH), 0.6), (47.0, -42.0, 3.0)])
    writer.stroke([carve.START] + [(x, y) for x, y, _ in path], [s for _, _, s in path],
                  carve.to_screen)


def play_level_one(writer):
    writer.wait(carve.LEAD_FRAMES)
    writer.tap(level.tool_centre(level.CHISEL, level.CHISELS))
    carve_along_pattern(writer)
    writer.wait(60)
    writer.tap(level.next_centre(), level.SETTLE)
    writer.tap(level.tool_centre(level.COLOUR, level.COLOURS))
    writer.stroke([(-36.0, 4.0), (36.0, 4.0), (36.0, -4.0), (-36.0, -4.0)], [1.5] * 3,
                  carve.to_screen)
    writer.wait(10)
    writer.tap(level.next_centre(), level.SETTLE)
    writer.tap(level.tool_centre(level.DECAL, level.DECAL_BUTTONS))
    writer.tap(carve.to_screen(0.0, 0.0), 10)
    writer.tap(level.next_centre(), level.EVALUATION)


def open_menu(writer, layout):
    """On the home screen's first visit: Start, then Levels."""
    writer.wait(10)
    writer.tap(home_screen.big_button_centre(layout.width, layout.height),
               home_screen.MENU_FRAMES)
    writer.tap(layout.levels_button_centre(), MENU_SETTLE)


def drag_to_page_two(writer, layout):
    """Drags the pages left by almost half a page, starting on a tile, and lets go."""
    x, y = layout.tile_centre(5)
    writer.stroke([(x, y), (x - 0.45 * layout.width, y)], [6.0 * layout.scale / 0.5],
                  lambda px, py: (px, py), hold=2)
    writer.wait(GLIDE)


def main(out):
    layout = Layout(WIDTH, HEIGHT)
    writer = ReplayWriter(WIDTH, HEIGHT)
    open_menu(writer, layout)
    drag_to_page_two(writer, layout)
    page_two_frame = len(writer.frames)

    writer.tap(layout.previous_page_centre(), GLIDE)
    writer.tap(layout.tile_centre(0), SWITCH)

    play_level_one(writer)
    writer.tap(level.next_centre(), home_screen.MENU_FRAMES)  # "Next level": the home screen
    # Ends while level 2's padlock is popping away (the clip lasts 0.9 s) and level 1's stars
    # pop in; run on with --frames to see them settled.
    writer.tap(layout.levels_button_centre(), UNLOCK_SHOWN)
    writer.save(out)
    print(f"page 2 settled by frame {page_two_frame}; {len(writer.frames)} frames in all")


def browse(out, width, height):
    """A look at a menu already played on another screen: the menu, then page 2 by a drag.
    Prints the frame counts at which each page is settled, for screenshots."""
    layout = Layout(width, height)
    writer = ReplayWriter(width, height)
    open_menu(writer, layout)
    page_one_frame = len(writer.frames)
    drag_to_page_two(writer, layout)
    writer.save(out)
    print(f"page 1 at frame {page_one_frame}, page 2 at frame {len(writer.frames)}")


if __name__ == "__main__":
    if len(sys.argv) > 2:  # make_menu_replay.py OUT WIDTH HEIGHT: the browse of another screen
        browse(sys.argv[1], int(sys.argv[2]), int(sys.argv[3]))
    else:
        main(sys.argv[1] if len(sys.argv) > 1 else "menu.replay")
