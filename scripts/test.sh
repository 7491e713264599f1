#!/usr/bin/env bash
# Installs what is missing, builds the tests with AddressSanitizer and
# UndefinedBehaviorSanitizer, runs the whole suite through CTest, then builds the game as the
# run command does, then the browser build, whose test plays it in headless Chromium (when
# its tools can be installed; otherwise it says so and skips it).
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTURNERY_SANITIZE=ON -DTURNERY_BENCH=OFF
cmake --build build/asan
ctest --test-dir build/asan --output-on-failure -j "$(nproc)" --timeout 600

# The game as scripts/run.sh builds it: optimised, where the compiler warns differently.
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTURNERY_TESTS=OFF -DTURNERY_BENCH=OFF >/dev/null
cmake --build build/release --target turnery

# The browser build and its test, in build/web (kept between runs).
if ./scripts/install-deps.sh --web; then
  web/build.sh
  (cd web/test && TURNERY_DESKTOP="$PWD/../../build/release/apps/turnery/turnery" \
    node --test play.test.mjs)
else
  echo "The browser build's tools could not be installed: its test is skipped."
fi
