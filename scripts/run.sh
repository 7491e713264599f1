#!/usr/bin/env bash
# Installs what is missing, builds the game (optimised) and runs it.
#
# With a display the game opens in a window (drag the chisel with the mouse or a finger).
# Without one it plays the recorded drag headless and writes a screenshot of the last frame.
# Extra arguments go to the game, e.g. `scripts/run.sh --size 720x1280`.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTURNERY_TESTS=OFF -DTURNERY_BENCH=OFF >/dev/null
cmake --build build/release --target turnery

game=build/release/apps/turnery/turnery
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$game" "$@"
fi

shot="$PWD/build/turnery-screenshot.png"
echo "No display found: replaying the recorded drag headless."
"$game" --headless --play --replay assets/Replays/carve.replay --screenshot "$shot" --summary "$@"
echo "Screenshot of the last frame: $shot"
