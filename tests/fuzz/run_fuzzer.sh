#!/usr/bin/env bash
# Runs a libFuzzer target for a bounded time over a fresh copy of its seed corpus.
# Usage: run_fuzzer.sh <binary> <seed folder> <work corpus folder> <seconds> [libFuzzer options...]
# KV_FUZZ_SECONDS, when set, takes the place of <seconds> (a longer search than the test run's).
set -euo pipefail
binary=$1
seeds=$2
corpus=$3
seconds=${KV_FUZZ_SECONDS:-$4}
shift 4
rm -rf "$corpus"
mkdir -p "$corpus"
cp "$seeds"/* "$corpus"/
cd "$(dirname "$corpus")"
"$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "$@" "$corpus"
