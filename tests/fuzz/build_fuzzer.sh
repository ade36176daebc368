#!/usr/bin/env bash
# Builds a libFuzzer target with clang apart from the main build: the listed source folders (their
# Qt-backed files left out) and the target's own files, compiled four at a time into objects kept
# between runs. Usage: build_fuzzer.sh <repository> <work folder> <binary name> <folder>... -- <file>...
set -euo pipefail
repo=$1
work=$2
name=$3
shift 3
export KV_FUZZ_CXX=${KV_FUZZ_CXX:-clang++}
if ! command -v "$KV_FUZZ_CXX" >/dev/null 2>&1; then
  echo "clang++ is missing: scripts/install-deps.sh installs it" >&2
  exit 1
fi
sources=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  for f in "$repo/$1"/*.cpp "$repo/$1"/*/*.cpp; do
    [ -e "$f" ] || continue
    grep -q '#include <Q' "$f" || sources+=("$f")
  done
  shift
done
[ $# -gt 0 ] && shift
sources+=("$@")
export KV_FUZZ_REPO=$repo
export KV_FUZZ_OBJECTS=$work/objects
mkdir -p "$KV_FUZZ_OBJECTS"
object_of() { echo "$KV_FUZZ_OBJECTS/$(echo "${1#"$KV_FUZZ_REPO"/}" | tr '/' '_').o"; }
compile_one() {
  "$KV_FUZZ_CXX" -std=c++20 -g -O1 -ffp-contract=off -fsanitize=fuzzer-no-link,address,undefined \
    -fno-sanitize-recover=undefined -I"$KV_FUZZ_REPO" -c "$1" -o "$(object_of "$1")"
}
export -f object_of compile_one
# Everything is rebuilt when a header changed since the last link; otherwise only newer sources.
headers_changed=yes
if [ -e "$work/$name" ] &&
   [ -z "$(find "$repo" -path "$repo/build" -prune -o -name '*.h' -newer "$work/$name" -print -quit)" ]; then
  headers_changed=
fi
objects=()
stale=()
for f in "${sources[@]}"; do
  o=$(object_of "$f")
  objects+=("$o")
  if [ -n "$headers_changed" ] || [ ! -e "$o" ] || [ "$f" -nt "$o" ]; then stale+=("$f"); fi
done
if [ ${#stale[@]} -gt 0 ]; then
  printf '%s\n' "${stale[@]}" | xargs -P 4 -I{} bash -c 'compile_one "$1"' _ {}
fi
"$KV_FUZZ_CXX" -fsanitize=fuzzer,address,undefined "${objects[@]}" -lffi -ldl $(pkg-config --libs fontconfig) -o "$work/$name"
