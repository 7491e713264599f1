#!/usr/bin/env python3
"""Sorts each run of consecutive quoted #include lines in the files given, as clang-format's
include sorting would, leaving every other line in place."""
import sys


def sort_runs(lines):
    out, run = [], []
    for line in lines + [None]:
        if line is not None and line.startswith('#include "'):
            run.append(line)
            continue
        out.extend(sorted(run))
        run = []
        if line is not None:
            out.append(line)
    return out


for path in sys.argv[1:]:
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    sorted_lines = sort_runs(lines)
    if sorted_lines != lines:
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(sorted_lines))
