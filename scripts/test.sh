#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UBSan (clang) and the script tests once more with
# gcc, runs every test, and prints what the builds cost.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

# CPU seconds (user + system) of every process this shell has waited for, from the `times` it wrote.
times_file=$(mktemp)
trap 'rm -f "$times_file"' EXIT
children_cpu() {
  awk 'NR == 2 { split($1, u, "m"); split($2, s, "m"); printf "%.1f", u[1] * 60 + u[2] + s[1] * 60 + s[2] }' "$times_file"
}

cpu_total=0
wall_total=0
summary=()
# build <preset>: configures and builds the preset, and notes its CPU and wall time.
build() {
  cmake --preset "$1" >/dev/null
  local cpu_before wall_before cpu wall
  times >"$times_file"
  cpu_before=$(children_cpu)
  wall_before=$(date +%s.%N)
  cmake --build --preset "$1"
  times >"$times_file"
  cpu=$(awk -v a="$cpu_before" -v b="$(children_cpu)" 'BEGIN { printf "%.0f", b - a }')
  wall=$(awk -v a="$wall_before" -v b="$(date +%s.%N)" 'BEGIN { printf "%.0f", b - a }')
  cpu_total=$((cpu_total + cpu))
  wall_total=$((wall_total + wall))
  summary+=("$(printf '  %-9s %5d CPU-s  %4d s wall' "$1" "$cpu" "$wall")")
}

status=0
build test
ctest --preset test -j "$(nproc)" || status=$?
build test-gcc
ctest --preset test-gcc || status=$?

ccache_note="without ccache"
command -v ccache >/dev/null && [ "${CCACHE_DISABLE:-}" != 1 ] && ccache_note="ccache on: figures of a warm cache are smaller"
echo "Build cost on $(nproc) cores ($ccache_note):"
printf '%s\n' "${summary[@]}"
printf '  %-9s %5d CPU-s  %4d s wall (about %s min on 2 cores)\n' total "$cpu_total" "$wall_total" \
  "$(awk -v c="$cpu_total" 'BEGIN { printf "%.1f", c / 120 }')"
exit $status
