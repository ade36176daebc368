#!/usr/bin/env bash
# Builds the formula round-trip fuzzer with clang's libFuzzer and runs it for a bounded time over
# the seed formulas. Usage: run_fuzz.sh <repository> <work folder> [seconds]
set -euo pipefail
repo=$1
work=$2
seconds=${3:-20}
here=$repo/tests/fuzz/formula
mkdir -p "$work"
bash "$repo/tests/fuzz/build_fuzzer.sh" "$repo" "$work" formula_round_trip_fuzzer \
  platform storage script model formula -- "$here/formula_round_trip_fuzzer.cpp"
corpus=$work/corpus
rm -rf "$corpus"
mkdir -p "$corpus"
cp "$here"/corpus/* "$corpus"/
cd "$work"
"$work/formula_round_trip_fuzzer" -max_total_time="$seconds" -max_len=256 -malloc_limit_mb=256 \
  -rss_limit_mb=1024 -timeout=5 -print_final_stats=1 "$corpus"
