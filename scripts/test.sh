#!/usr/bin/env bash
# Installs what is missing, builds the tests with AddressSanitizer and
# UndefinedBehaviorSanitizer, runs the whole suite through CTest, then builds the game as the
# run command does.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTURNERY_SANITIZE=ON -DTURNERY_BENCH=OFF
cmake --build build/asan
ctest --test-dir build/asan --output-on-failure -j "$(nproc)" --timeout 600

# The game as scripts/run.sh builds it: optimised, where the compiler warns differently.
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTURNERY_TESTS=OFF -DTURNERY_BENCH=OFF >/dev/null
cmake --build build/release --target turnery
