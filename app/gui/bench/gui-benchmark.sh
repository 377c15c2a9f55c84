#!/usr/bin/env bash
# The authoring program's figures on a private Xvfb server (1280 x 800): start to
# the first paint of an empty window, and opening a project of 10,000 pictures to
# its first screenful, with the longest stall of the event loop meanwhile (a 5 ms
# probe timer) and peak memory. Each run prints the program's CORVALA_GUI_STATS line.
# Usage: app/gui/bench/gui-benchmark.sh BUILD_DIR [PICTURES]
set -euo pipefail
build=$(realpath "${1:?usage: gui-benchmark.sh BUILD_DIR [PICTURES]}")
count=${2:-10000}
work=$(mktemp -d)
xvfb=""
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT

export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_CONFIG_HOME/Quillon" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
printf '[General]\nstartTip=0\n' >"$XDG_CONFIG_HOME/Quillon/Corvala!.ini"

# One small picture under many names (hard links: the project only needs files
# that exist).
mkdir -p "$work/pics"
gst-launch-1.0 -q videotestsrc num-buffers=1 pattern=ball ! video/x-raw,width=320,height=240 ! jpegenc \
    ! filesink location="$work/one.jpg"
for i in $(seq -w 1 "$count"); do ln "$work/one.jpg" "$work/pics/p$i.jpg"; done
"$build/bin/corvala-cli" project-new "$work/pics" --out "$work/big.cpj" >/dev/null

. "$(dirname "$0")/../../../scripts/private-xvfb.sh"
start_private_xvfb 1280x800

run() {
    echo "== $1"
    shift
    CORVALA_GUI_STATS=1 CORVALA_GUI_QUIT_MS=2000 "$build/bin/corvala" "$@" 2>&1 | grep '^stats:'
}
run "empty window" 
run "empty window, second start" 
run "project of $count pictures" "$work/big.cpj"
run "project of $count pictures, second open" "$work/big.cpj"
