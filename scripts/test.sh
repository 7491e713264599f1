#!/usr/bin/env bash
# Installs what is missing, builds the tests with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs the whole suite through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTURNERY_SANITIZE=ON -DTURNERY_BENCH=OFF
cmake --build build/asan
ctest --test-dir build/asan --output-on-failure -j "$(nproc)" --timeout 600
