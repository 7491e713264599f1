#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Turnery need.
# Only missing packages are installed; runs apt-get through sudo when not root.
# With --web, also what the browser build and its test need: emscripten, Chromium, fonttools
# (pyftsubset cuts the fonts down to the characters the game shows), Node.js and npm, and the
# test's npm packages (web/test/package-lock.json).
set -euo pipefail
cd "$(dirname "$0")/.."
web=false
if [ "${1:-}" = "--web" ]; then web=true; fi

packages=(
  build-essential cmake ninja-build pkg-config python3
  libpolyclipping-dev libglm-dev nlohmann-json3-dev libstb-dev libsqlite3-dev
  libpng-dev libjpeg62-turbo-dev
  libsdl2-dev libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libgbm1 libopenal-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  fonts-dejavu-core
  admesh
)
if $web; then
  packages+=(emscripten chromium fonttools)
  command -v node > /dev/null || packages+=(nodejs)
  command -v npm > /dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if $web && [ ! -d web/test/node_modules/puppeteer-core ]; then
  (cd web/test && npm ci --no-audit --no-fund)
fi
