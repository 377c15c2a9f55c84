#!/usr/bin/env bash
# Installs what is missing, builds, and runs the most useful thing Corvala can do so
# far without a display: it compiles a show of three pictures in the built-in
# "Shuffle" style and prints, frame by frame, where each picture is on the stage.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default
./build/default/app/cli/corvala-cli simulate --style "Shuffle" \
    --picture 1600x1200 --picture 1200x1600 --picture 800x600 --frames 250 --seed 1
