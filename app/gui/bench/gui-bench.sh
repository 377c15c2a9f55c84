#!/usr/bin/env bash
# The thumbnail grid with 10,000 photos on a private Xvfb server (1920 x 1080):
# 100 distinct 12-megapixel JPEGs (4000 x 3000, GStreamer's test patterns) hard-
# linked to 10,000 names in 100 folders, one project of them, then
#   - gui_thumbs_bench: open to the first screenful, End to a filled last page, a
#     scroll through everything at 30 steps a second, with a 5 ms probe and memory;
#   - corvala with CORVALA_GUI_STATS=1: its own figures of the same opening,
# each once cold (an empty thumbnail cache) and once warm (the cache the cold run
# wrote). Everything is made in a temporary folder and removed afterwards.
# Usage: app/gui/bench/gui-bench.sh BUILD_DIR [PICTURES]
set -euo pipefail
build=$(realpath "${1:?usage: gui-bench.sh BUILD_DIR [PICTURES]}")
count=${2:-10000}
work=$(mktemp -d)
xvfb=""
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT

export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/run"
export XDG_CACHE_HOME="$work/cache"
mkdir -p "$XDG_CONFIG_HOME/Quillon" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
printf '[General]\nstartTip=0\nrmvInvalid=0\nthmThumbSize=100\n' >"$XDG_CONFIG_HOME/Quillon/Corvala!.ini"

patterns=(smpte ball snow pinwheel spokes circular zone-plate gradient checkers-8 colors)
mkdir -p "$work/originals"
for i in $(seq 0 99); do
    gst-launch-1.0 -q videotestsrc num-buffers=1 pattern="${patterns[$((i % 10))]}" \
        foreground-color=$((0xff000000 + i * 160000)) kx=$((i % 7)) ky=$((i % 5)) \
        ! video/x-raw,width=4000,height=3000 ! jpegenc quality=90 ! filesink location="$work/originals/o$i.jpg"
done
per_folder=$(((count + 99) / 100))
for f in $(seq 0 99); do
    mkdir -p "$work/pics/f$f"
    for n in $(seq 0 $((per_folder - 1))); do
        [ $((f * per_folder + n)) -lt "$count" ] || break
        ln "$work/originals/o$(((f + n) % 100)).jpg" "$work/pics/f$f/p$n.jpg"
    done
done
"$build/bin/corvala-cli" project-new "$work"/pics/f*/ --out "$work/big.cpj" >/dev/null 2>&1 ||
    "$build/bin/corvala-cli" project-new $(find "$work/pics" -name '*.jpg' | sort) --out "$work/big.cpj" >/dev/null

. "$(dirname "$0")/../../../scripts/private-xvfb.sh"
start_private_xvfb 1920x1080

echo "== cold (empty thumbnail cache)"
"$build/app/gui/bench/gui_thumbs_bench" "$work/big.cpj"
echo "== warm (the cache the cold run wrote)"
"$build/app/gui/bench/gui_thumbs_bench" "$work/big.cpj"
rm -rf "$XDG_CACHE_HOME"
echo "== corvala, cold"
CORVALA_GUI_STATS=1 CORVALA_GUI_QUIT_MS=6000 "$build/bin/corvala" "$work/big.cpj" 2>&1 | grep '^stats:'
echo "== corvala, warm"
CORVALA_GUI_STATS=1 CORVALA_GUI_QUIT_MS=6000 "$build/bin/corvala" "$work/big.cpj" 2>&1 | grep '^stats:'
