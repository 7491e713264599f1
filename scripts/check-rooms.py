#!/usr/bin/env python3
"""Checks that the rooms of src/ include each other only downward.

A room is a folder of src/ (the engine's rooms are the folders of src/platform/). LAYERS
lists them from the bottom up; a file may include its own room and rooms of lower layers,
never one of its own layer or above. A room missing from LAYERS is an error too, so a new
room is placed on purpose. Prints every offending include and exits 1 if there is one."""
import pathlib
import re
import sys

LAYERS = [
    ["platform/core"],
    ["platform/anim", "platform/storage", "platform/audio"],
    ["platform/render"],
    ["platform/ui", "platform/backend"],
    ["platform/screen"],
    ["events", "carving", "look", "framerate"],
    ["geometry", "painting"],
    ["levels"],
    ["progress"],
    ["levelmenu", "play"],
    ["interface"],
    ["gallery", "sound"],
    ["shop", "showroom", "resume"],
    ["game"],
    ["home"],
    ["autoplay"],
]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def room_of(relative):
    parts = pathlib.PurePosixPath(relative).parts
    if parts[0] == "platform" and len(parts) > 2:
        return "platform/" + parts[1]
    return parts[0] if len(parts) > 1 else None


def main():
    src = pathlib.Path(__file__).resolve().parent.parent / "src"
    layer = {room: i for i, rooms in enumerate(LAYERS) for room in rooms}
    problems = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        relative = path.relative_to(src).as_posix()
        own = room_of(relative)
        if own not in layer:
            problems.append(f"{relative}: room '{own}' is not placed in LAYERS")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = room_of(match.group(1))
            if target is None or target == own or not (src / match.group(1)).exists():
                continue
            if target not in layer:
                problems.append(f"{relative}:{number}: includes unplaced room '{target}'")
            elif layer[target] >= layer[own]:
                problems.append(f"{relative}:{number}: {own} includes {target}, "
                                f"which is not below it")
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) run sideways or upward between rooms of src/")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
