#!/usr/bin/env bash
# fuzz.sh TARGET [RUNS] [libFuzzer options...]: builds the fuzz targets with clang and libFuzzer
# in build/fuzz and fuzzes TARGET (replay, player_record, pattern, chisel_outline, tool_table or
# picture) from its committed seeds for RUNS inputs (default 1000000) from random seed 1. A failing
# input is kept in build/fuzz/work/TARGET/ and the run stops with a non-zero exit.
set -euo pipefail
cd "$(dirname "$0")/.."

target=${1:?usage: scripts/fuzz.sh TARGET [RUNS] [libFuzzer options...]}
runs=${2:-1000000}
shift $(($# < 2 ? $# : 2))

cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DTURNERY_FUZZ=ON > /dev/null
cmake --build build/fuzz --target "fuzz_$target"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
exec tests/fuzz/run_fuzzer.sh "build/fuzz/tests/fuzz/fuzz_$target" "tests/fuzz/seeds/$target" \
  "build/fuzz/work/$target" -runs="$runs" -seed=1 "$@"
