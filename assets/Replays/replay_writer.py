"""The frames of a replay file, as the generator scripts beside it write them.

    writer = ReplayWriter(540, 960)
    writer.wait(20)                               # frames without a finger
    writer.stroke([(x0, y0), (x1, y1)], [1.0], to_screen)   # down, moved in steps, up
    writer.tap((270, 230), after=5)               # down and up on a pixel, then frames without
    writer.save("carve.replay")

A stroke's points are in the script's own units; `to_screen` maps one to screen pixels.
"""
import json
import math


class ReplayWriter:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.frames = []

    def frame(self, touches=()):
        """One frame with these touches (see touch)."""
        self.frames.append(
            {"frame": len(self.frames) + 1, "screen": [self.width, self.height],
             "touches": list(touches)})

    @staticmethod
    def touch(sx, sy, phase):
        """The first finger at a screen pixel in a phase ("Began", "Moved", ...)."""
        return {"id": 0, "x": round(sx, 3), "y": round(sy, 3), "phase": phase}

    def tap(self, point, after=5):
        """The finger down and up at a screen pixel, then `after` frames without a finger."""
        self.frame([self.touch(*point, "Began")])
        self.frame([self.touch(*point, "Ended")])
        self.wait(after)

    def wait(self, n):
        for _ in range(n):
            self.frame()

    def stroke(self, points, steps, to_screen, hold=0, end=True):
        """Finger down at the first point, then in straight lines to each further point i + 1
        in steps of at most steps[i] units, resting `hold` frames at the last; lifted when
        `end`. Returns the last point."""
        x, y = points[0]
        self.frame([self.touch(*to_screen(x, y), "Began")])
        for (tx, ty), step in zip(points[1:], steps):
            n = max(1, math.ceil(math.hypot(tx - x, ty - y) / step))
            for i in range(1, n + 1):
                at = to_screen(x + (tx - x) * i / n, y + (ty - y) * i / n)
                self.frame([self.touch(*at, "Moved")])
            x, y = tx, ty
        for _ in range(hold):
            self.frame([self.touch(*to_screen(x, y), "Stationary")])
        if end:
            self.frame([self.touch(*to_screen(x, y), "Ended")])
        return x, y

    def save(self, path):
        with open(path, "w") as f:
            for line in self.frames:
                f.write(json.dumps(line, separators=(",", ":")) + "\n")
