#!/usr/bin/env bash
# Builds the optimised program and runs what it can do today.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
echo "Built the libraries and benchmarks under build/release."
# The script runner: compiles and runs a sample Kalvenstrom Basic program.
echo "Running examples/hello.kvb with kvbrun:"
build/release/tools/kvbrun/kvbrun examples/hello.kvb
