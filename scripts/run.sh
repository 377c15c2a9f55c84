#!/usr/bin/env bash
# Installs what is missing, builds, and runs the most useful thing Corvala can do so far:
# the script engine's benchmark, printing its figures.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default
./build/default/engine/script/bench/script_bench --benchmark_min_time=0.2
