#!/usr/bin/env bash
# The preview's figures on a private Xvfb server (1280 x 800), from the program's
# CORVALA_GUI_STATS line: Play on a fresh project of PICTURES pictures to the first
# frame in the pane (the compilation included), how long Stop takes, the probe
# timer's lateness while the show plays, and the show frames the preview runs and
# draws a second; first with 1280 x 960 pictures, then with 12-megapixel photos
# (4000 x 3000). With Somnara built, the same 200 pictures are then played by the
# player on the same 1280 x 800 stage for its frame figures.
# Usage: app/gui/bench/preview-benchmark.sh BUILD_DIR [PICTURES]
set -euo pipefail
build=$(realpath "${1:?usage: preview-benchmark.sh BUILD_DIR [PICTURES]}")
count=${2:-10000}
runs=3
work=$(mktemp -d)
xvfb=""
saver=""
cleanup() {
    [ -n "$saver" ] && kill "$saver" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_CONFIG_HOME/Quillon" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
printf '[General]\nstartTip=0\n' >"$XDG_CONFIG_HOME/Quillon/Corvala!.ini"
echo "load before: $(uptime)"

# One picture of each size under many names (hard links: every name is decoded
# anew all the same).
picture() {
    gst-launch-1.0 -q videotestsrc num-buffers=1 pattern=smpte ! "video/x-raw,width=$2,height=$3" \
        ! jpegenc quality=90 ! filesink location="$work/$1.jpg"
    mkdir -p "$work/$1"
    for i in $(seq -w 1 "$count"); do ln "$work/$1.jpg" "$work/$1/p$i.jpg"; done
    "$build/bin/corvala-cli" project-new "$work/$1" --stage 1280x800 --out "$work/$1.cpj" >/dev/null
}
picture small 1280 960
picture photo 4000 3000

. "$(dirname "$0")/../../../scripts/private-xvfb.sh"
start_private_xvfb 1280x800

# Play 1 s after the first paint, Stop 8 s after Play returns, end 14 s after the
# first paint (Play itself may take seconds).
preview() {
    CORVALA_GUI_STATS=1 CORVALA_GUI_PLAY_MS=1000 CORVALA_GUI_STOP_MS=8000 CORVALA_GUI_QUIT_MS=14000 \
        CORVALA_AUDIO_SINK=fakesink "$build/bin/corvala" "$1" 2>&1 | grep '^stats:'
}
for kind in small photo; do
    for run in $(seq 1 "$runs"); do
        echo "== $kind pictures, $count, run $run"
        preview "$work/$kind.cpj"
    done
done

if [ -x "$build/bin/Somnara" ] && [ -e "$build/lib/corvala/libSomnapak.so" ]; then
    mkdir -p "$work/few"
    names=("$work/small"/*.jpg)
    for name in "${names[@]:0:200}"; do ln "$name" "$work/few/"; done
    "$build/bin/corvala-cli" project-new "$work/few" --stage 1280x800 --out "$work/few.cpj" >/dev/null
    "$build/bin/corvala-cli" export "$work/few" --kind scr --fps 50 --stage 1280x800 --out "$work/few.scr" \
        >/dev/null 2>&1
    echo "== 200 pictures in the preview"
    preview "$work/few.cpj"
    echo "== 200 pictures in the player, 8 s"
    CORVALA_AUDIO_SINK=fakesink CORVALA_SAVER_STATS=1 "$work/few.scr" -root 2>"$work/saver.err" &
    saver=$!
    sleep 9
    kill -TERM "$saver"
    wait "$saver" || true
    saver=""
    grep '^stats:' "$work/saver.err"
fi
echo "load after: $(uptime)"
