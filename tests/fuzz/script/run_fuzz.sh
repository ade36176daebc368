#!/usr/bin/env bash
# Builds the script compiler and run-time fuzzer with clang's libFuzzer and runs it for a bounded
# time over the sample programs. Usage: run_fuzz.sh <repository> <work folder> [seconds]
set -euo pipefail
repo=$1
work=$2
seconds=${3:-20}
mkdir -p "$work"
bash "$repo/tests/fuzz/build_fuzzer.sh" "$repo" "$work" script_fuzzer platform script -- \
  "$repo/tests/fuzz/script/script_fuzzer.cpp"
corpus=$work/corpus
rm -rf "$corpus"
mkdir -p "$corpus"
cp "$repo"/tests/fuzz/script/corpus/* "$corpus"/
cd "$work"
# Standard output (PRINT) is closed; the runs write nothing else.
"$work/script_fuzzer" -max_total_time="$seconds" -max_len=2048 -malloc_limit_mb=1024 -rss_limit_mb=2048 \
  -timeout=10 -close_fd_mask=1 -print_final_stats=1 "$corpus"
