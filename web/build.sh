#!/usr/bin/env bash
# build.sh: builds the browser build (optimised) in build/web; the page is build/web/site
# (the game, the page's files, its icons, file list, service worker and compressed copies).
# Needs emscripten (scripts/install-deps.sh --web installs it).
set -euo pipefail
cd "$(dirname "$0")/.."
# emscripten's JavaScript steps need acorn and its other node modules from Debian's folder.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
if [ ! -f build/web/build.ninja ]; then
  emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
fi
cmake --build build/web --target turnery_site
