#!/usr/bin/env bash
# check_export.sh PROGRAM FOLDER: the player bot plays three levels into an empty data folder
# with --export-dir; then the showroom holds three pieces, the last judged one is written as
# a 1080 × 1080 PNG and an STL, and Debian's admesh reads the STL as one closed part that
# needs no repair, with the volume of revolution of the kept profile within 0.5 %.
set -u
program=$1
folder=$2
rm -rf "$folder"
mkdir -p "$folder/data"
fail() { echo "check_export: $*" >&2; exit 1; }

output=$(TURNERY_DATA_DIR="$folder/data" "$program" --headless --size 180x320 --dt 0.0333333 \
  --autoplay --levels 3 --export-dir "$folder/exports" 2>&1)
code=$?
echo "$output"
[ "$code" -eq 0 ] || fail "exit code $code"
if grep -qE "Sanitizer|runtime error:" <<<"$output"; then fail "a sanitizer reported a fault"; fi

pieces=$(ls "$folder/data/pieces" | grep -c '^piece-[0-9]*\.json$')
[ "$pieces" -eq 3 ] || fail "the showroom holds $pieces pieces, not 3"
newest=$(ls "$folder/data/pieces" | sort | tail -1)
stem=${newest%.json}
exports=$(ls "$folder/exports" | tr '\n' ' ')
[ "$exports" = "$stem.png $stem.stl " ] || fail "exports are '$exports', not $stem.png and $stem.stl"

python3 - "$folder/exports/$stem.png" "$folder/data/pieces/$newest" "$folder/exports/$stem.stl" <<'PY' || exit 1
import json, math, re, struct, subprocess, sys
png, piece, stl = sys.argv[1:4]
header = open(png, "rb").read(24)
if header[:8] != b"\x89PNG\r\n\x1a\n":
    sys.exit("check_export: the picture is not a PNG")
size = struct.unpack(">II", header[16:24])
if size != (1080, 1080):
    sys.exit(f"check_export: the picture is {size}, not 1080 x 1080")
profile = json.load(open(piece))["profile"]
outline = [(profile[0][0], 0.0)] + [tuple(p) for p in profile] + [(profile[-1][0], 0.0)]
moment = sum((a[0] * b[1] - b[0] * a[1]) * (a[1] + b[1]) / 6.0
             for a, b in zip(outline, outline[1:] + outline[:1]))
exact = 2.0 * math.pi * abs(moment)
report = subprocess.run(["admesh", stl], capture_output=True, text=True)
if report.returncode != 0:
    sys.exit("check_export: admesh did not run (scripts/install-deps.sh installs it):\n" + report.stdout + report.stderr)
print(report.stdout)
def figure(label):
    match = re.search(label + r"\s*:\s*(-?[0-9.]+)", report.stdout)
    if not match:
        sys.exit(f"check_export: admesh printed no '{label}'")
    return float(match.group(1))
for label, wanted in [("Number of parts", 1), ("Edges fixed", 0), ("Facets removed", 0),
                      ("Facets added", 0), ("Facets reversed", 0), ("Degenerate facets", 0)]:
    if figure(label) != wanted:
        sys.exit(f"check_export: admesh: {label} is {figure(label)}, not {wanted}")
volume = figure("Volume")
if abs(volume - exact) > 0.005 * exact:
    sys.exit(f"check_export: admesh's volume {volume} is not the profile's {exact}")
print(f"check_export: admesh volume {volume:.1f}, profile {exact:.1f}")
PY
