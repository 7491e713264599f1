#!/usr/bin/env bash
# check_turnery.sh EXIT_CODE TEXT PROGRAM ARGS...: runs the program and passes when it exits
# with EXIT_CODE, its output (stdout and stderr) contains TEXT, and no sanitizer spoke.
set -u
expected_code=$1
expected_text=$2
shift 2
output=$("$@" 2>&1)
code=$?
echo "$output"
if [ "$code" -ne "$expected_code" ]; then
  echo "check_turnery: exit code $code, expected $expected_code" >&2
  exit 1
fi
if ! grep -qF -- "$expected_text" <<<"$output"; then
  echo "check_turnery: output lacks: $expected_text" >&2
  exit 1
fi
if grep -qE "Sanitizer|runtime error:" <<<"$output"; then
  echo "check_turnery: a sanitizer reported a fault" >&2
  exit 1
fi
