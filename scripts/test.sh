#!/usr/bin/env bash
# Builds and tests three ways: everything with AddressSanitizer and UBSan (clang -O0), every test
# but the user paths; the optimised program users get (clang -O2, no sanitizers) with every test,
# the user paths included; and the program, its tools, benchmarks and script tests once more with
# gcc, which runs the script tests. Prints what each step cost at its end.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

# CPU seconds (user + system) of every process this shell has waited for, from the `times` it wrote.
times_file=$(mktemp)
trap 'rm -f "$times_file"' EXIT
# `times` runs in this shell, not in the subshell of a command substitution, which has no children.
children_cpu() {
  awk 'NR == 2 { split($1, u, "m"); split($2, s, "m"); printf "%.1f", u[1] * 60 + u[2] + s[1] * 60 + s[2] }' "$times_file"
}

cpu_total=0
wall_total=0
summary=()
status=0
# step <name> <command...>: runs the command and notes its CPU and wall time; a failing step marks
# the run failed and the next steps still run.
step() {
  local name=$1 cpu_before wall_before cpu wall rc=0
  shift
  times >"$times_file"
  cpu_before=$(children_cpu)
  wall_before=$(date +%s.%N)
  "$@" || rc=$?
  times >"$times_file"
  cpu=$(awk -v a="$cpu_before" -v b="$(children_cpu)" 'BEGIN { printf "%.0f", b - a }')
  wall=$(awk -v a="$wall_before" -v b="$(date +%s.%N)" 'BEGIN { printf "%.0f", b - a }')
  cpu_total=$((cpu_total + cpu))
  wall_total=$((wall_total + wall))
  summary+=("$(printf '  %-22s %6d CPU-s %6d s wall  %s' "$name" "$cpu" "$wall" "$([ $rc -eq 0 ] && echo ok || echo "FAILED ($rc)")")")
  [ $rc -eq 0 ] || status=$rc
}
source scripts/build-preset.sh
build() { build_preset "$@"; }

# The user paths wait for the editor most of their time, so their folders run beside one another;
# three at a time, since with six the editors' waits failed now and then on a loaded machine.
userpath_jobs=3

# The user paths drive the program users get (`ctest --preset test-userpaths` runs them against
# the sanitized one). While they wait for the editor, the gcc build uses the idle processors at the
# lowest priority, so the editors answer as fast as on an idle machine; its output follows theirs.
userpaths_with_gcc_build() {
  local log rc=0 build_rc=0 pid
  log=$(mktemp)
  nice -n 19 bash -c 'source scripts/build-preset.sh && build_preset test-gcc' >"$log" 2>&1 &
  pid=$!
  ctest --preset test-release-userpaths -j "$userpath_jobs" || rc=$?
  wait "$pid" || build_rc=$?
  echo "build test-gcc (beside the user paths):"
  if [ $build_rc -eq 0 ]; then tail -n 3 "$log"; else cat "$log"; fi
  rm -f "$log"
  [ $rc -ne 0 ] && return $rc
  return $build_rc
}

step "build test" build test
step "tests test" ctest --preset test -j "$(nproc)"
step "build test-release" build test-release
step "tests test-release" ctest --preset test-release -j "$(nproc)"
step "user paths test-release + build test-gcc" userpaths_with_gcc_build
step "tests test-gcc" ctest --preset test-gcc -j "$(nproc)"

ccache_note="without ccache"
command -v ccache >/dev/null && [ "${CCACHE_DISABLE:-}" != 1 ] && ccache_note="ccache on: figures of a warm cache are smaller"
echo "What each step cost on $(nproc) cores ($ccache_note):"
printf '%s\n' "${summary[@]}"
printf '  %-22s %6d CPU-s %6d s wall (%s min)\n' total "$cpu_total" "$wall_total" \
  "$(awk -v w="$wall_total" 'BEGIN { printf "%.1f", w / 60 }')"
exit $status
