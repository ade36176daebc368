#!/usr/bin/env bash
# Times each benchmark program with kvbrun beside the same algorithm in Lua 5.4, in the same run,
# and prints the ratios (kvbrun time / Lua time; below 2 meets the aim). Not part of the tests.
# Usage: bash bench/script/compare_lua.sh [path/to/kvbrun]
set -euo pipefail
cd "$(dirname "$0")/../.."
kvbrun="${1:-build/release/tools/kvbrun/kvbrun}"
if [ ! -x "$kvbrun" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target kvbrun >/dev/null
fi
command -v lua5.4 >/dev/null || { echo "lua5.4 is needed (Debian package lua5.4)" >&2; exit 1; }
programs=bench/script/programs
# The best of three runs, in microseconds, timed by the shell itself (no process is started
# around the run, so only the program's own time is counted).
best() {
  local best_time=""
  for _ in 1 2 3; do
    local start=${EPOCHREALTIME/[^0-9]/}
    "$@" >/dev/null
    local elapsed=$(( ${EPOCHREALTIME/[^0-9]/} - start ))
    if [ -z "$best_time" ] || [ "$elapsed" -lt "$best_time" ]; then best_time=$elapsed; fi
  done
  echo "$best_time"
}
printf "%-8s %10s %10s %8s\n" program kvbrun lua ratio
for name in fib sum append array format; do
  kvb=$(best "$kvbrun" "$programs/$name.kvb")
  lua=$(best lua5.4 "$programs/$name.lua")
  awk -v n="$name" -v k="$kvb" -v l="$lua" 'BEGIN { printf "%-8s %9.4fs %9.4fs %8.2f\n", n, k / 1e6, l / 1e6, k / l }'
done
