#!/usr/bin/env bash
# Builds the RTF reader fuzzer with clang's libFuzzer and runs it for a bounded time over the seed
# corpus. Usage: run_fuzz.sh <repository> <work folder> [seconds]
set -euo pipefail
repo=$1
work=$2
seconds=${3:-20}
cxx=${KV_FUZZ_CXX:-clang++}
if ! command -v "$cxx" >/dev/null 2>&1; then
  echo "clang++ is missing: scripts/install-deps.sh installs it" >&2
  exit 1
fi
mkdir -p "$work"
binary=$work/rtf_fuzzer
# The RTF converter needs only the code pages of the platform; Qt-backed parts stay out.
sources=("$repo"/model/text_rtf_reader.cpp "$repo"/model/text_rtf_writer.cpp
         "$repo"/tests/fuzz/rtf/rtf_fuzzer.cpp)
for f in "$repo"/platform/*.cpp; do
  grep -q '#include <Q' "$f" || sources+=("$f")
done
rebuild=0
[ -x "$binary" ] || rebuild=1
for f in "${sources[@]}" "$repo"/model/text_rtf.h "$repo"/platform/*.h; do
  [ "$f" -nt "$binary" ] && rebuild=1
done
if [ "$rebuild" = 1 ]; then
  "$cxx" -std=c++20 -g -O1 -ffp-contract=off -fsanitize=fuzzer,address,undefined \
    -fno-sanitize-recover=undefined -I"$repo" "${sources[@]}" -o "$binary"
fi
corpus=$work/corpus
rm -rf "$corpus"
mkdir -p "$corpus"
cp "$repo"/tests/fuzz/rtf/corpus/* "$corpus"/
cd "$work"
"$binary" -max_total_time="$seconds" -max_len=4096 -malloc_limit_mb=64 -rss_limit_mb=1024 \
  -timeout=5 -print_final_stats=1 -dict="$repo"/tests/fuzz/rtf/rtf.dict "$corpus"
