#!/usr/bin/env bash
# run_fuzzer.sh FUZZER SEEDS WORK [libFuzzer options...]: a libFuzzer run of FUZZER that starts
# from the committed SEEDS and grows a fresh corpus in WORK/corpus (removed first), so the seeds
# are never written to and runs with the same -seed start alike. An input that fails is saved
# in WORK as crash-*, leak-* or timeout-*.
set -euo pipefail
fuzzer=$1
seeds=$2
work=$3
shift 3
rm -rf "$work"
mkdir -p "$work/corpus"
exec "$fuzzer" -artifact_prefix="$work/" -print_final_stats=1 "$@" "$work/corpus" "$seeds"
