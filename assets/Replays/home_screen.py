"""Where the home screen's buttons are, for replays that start where the game starts.

Numbers from the home screen's layout (src/home/HomeScene.h): a 1080x1920 reference canvas
scaled by min(width / 1080, height / 1920); the start button, and the play button in its place
once the menu shows, 640x200, centred across the screen with its centre 460 above the bottom.

    open_level(writer)   # taps Start, then Play: the play scene opens on the record's level
"""

REF_W, REF_H = 1080.0, 1920.0
BIG_BUTTON_CENTRE_Y = 460.0
MENU_FRAMES = 20  # the menu slides in over 0.25 s after Start


def big_button_centre(width, height):
    scale = min(width / REF_W, height / REF_H)
    return (0.5 * width, BIG_BUTTON_CENTRE_Y * scale)


def open_level(writer, lead=10):
    """Waits `lead` frames on the home screen, taps Start, waits for the menu, taps Play."""
    writer.wait(lead)
    centre = big_button_centre(writer.width, writer.height)
    writer.tap(centre, MENU_FRAMES)
    writer.tap(centre, 0)
