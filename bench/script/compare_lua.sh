#!/usr/bin/env bash
# Times each benchmark program with kvbrun beside the same algorithm in Lua 5.4, in the same run,
# and prints the ratios (kvbrun CPU time / Lua CPU time; below 2 meets the aim). Not part of the tests.
# Usage: bash bench/script/compare_lua.sh [path/to/kvbrun]
set -euo pipefail
cd "$(dirname "$0")/../.."
kvbrun="${1:-build/release/tools/kvbrun/kvbrun}"
if [ ! -x "$kvbrun" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target kvbrun >/dev/null
fi
command -v lua5.4 >/dev/null || { echo "lua5.4 is needed (Debian package lua5.4)" >&2; exit 1; }
command -v python3 >/dev/null || { echo "python3 is needed to read the CPU times" >&2; exit 1; }
programs=bench/script/programs
# The best of three runs, in microseconds of CPU time (user and system) of the program's own
# process, read from its resource usage: on a shared machine wall time mostly measures the load.
cpu_time() {
  python3 - "$@" <<'PY'
import os, sys
pid = os.fork()
if pid == 0:
    os.dup2(os.open(os.devnull, os.O_WRONLY), 1)
    os.execvp(sys.argv[1], sys.argv[1:])
_, status, usage = os.wait4(pid, 0)
print(int((usage.ru_utime + usage.ru_stime) * 1e6))
PY
}
best() {
  local best_time=""
  for _ in 1 2 3; do
    local elapsed
    elapsed=$(cpu_time "$@")
    if [ -z "$best_time" ] || [ "$elapsed" -lt "$best_time" ]; then best_time=$elapsed; fi
  done
  echo "$best_time"
}
printf "%-14s %10s %10s %8s\n" program kvbrun lua ratio
# The appends are compared twice: with Lua's `s = s .. "x"` and with its idiomatic table.concat.
for name in fib sum append append_concat array format; do
  kvb=$(best "$kvbrun" "$programs/${name%_concat}.kvb")
  lua=$(best lua5.4 "$programs/$name.lua")
  awk -v n="$name" -v k="$kvb" -v l="$lua" 'BEGIN { printf "%-14s %9.4fs %9.4fs %8.2f\n", n, k / 1e6, l / 1e6, k / l }'
done
