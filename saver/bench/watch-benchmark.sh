#!/usr/bin/env bash
# Measures watch mode on a private Xvfb server: the processor time and resident
# memory of a watcher waiting for 60 seconds, the time from the idle mark to the
# show's first frame, and the time from a pointer move to the show's window
# leaving the screen, to the show's process ending and to the watcher ending
# (x11-close-timer.py, started before the move it sends).
#
# Usage: [WAIT_SECONDS=S] [ROUNDS=N] saver/bench/watch-benchmark.sh BUILD_DIR
# BUILD_DIR must hold Somnara, Somnapak, Setura and corvala-cli, e.g.
#   ninja -C BUILD_DIR Somnara Somnapak Setura corvala-cli
set -euo pipefail

if [ $# -ne 1 ]; then
    echo "usage: $0 BUILD_DIR" >&2
    exit 2
fi
build=$(cd "$1" && pwd)
cli="$build/bin/corvala-cli"
wait_seconds=${WAIT_SECONDS:-60}
idle_seconds=2

work=$(mktemp -d "${TMPDIR:-/tmp}/corvala-watch-bench.XXXXXX")
watcher=""
xvfb=""
cleanup() {
    # The X server too: started in the background, it would outlive the script.
    for process in "$watcher" "$xvfb"; do
        if [ -n "$process" ]; then kill -TERM "$process" 2>/dev/null || true; wait "$process" 2>/dev/null || true; fi
    done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
export XDG_RUNTIME_DIR="$work" CORVALA_AUDIO_SINK=fakesink
unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS XDG_SESSION_TYPE

echo "load before: $(uptime)"
mkdir -p "$work/pictures"
gst-launch-1.0 -q videotestsrc pattern=smpte num-buffers=20 ! video/x-raw,width=1280,height=960 \
    ! jpegenc quality=85 ! multifilesink location="$work/pictures/p%03d.jpg"
"$cli" export "$work/pictures" --kind scr --fps 50 --stage 1920x1080 --out "$work/show.scr" >"$work/export.log"

. "$(dirname "$0")/../../scripts/private-xvfb.sh"
start_private_xvfb 1920x1080

# Synthetic pointer moves through XTest, from Python's ctypes: no tool to install.
move_pointer() {
    python3 - "$1" "$2" <<'PY'
import ctypes, sys
x11 = ctypes.CDLL("libX11.so.6"); xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
d = x11.XOpenDisplay(None)
xtst.XTestFakeMotionEvent(ctypes.c_void_p(d), 0, int(sys.argv[1]), int(sys.argv[2]), 0)
x11.XFlush(ctypes.c_void_p(d)); x11.XCloseDisplay(ctypes.c_void_p(d))
PY
}

# Waiting: processor time (user + system, in clock ticks) over the wait, and memory.
"$work/show.scr" --watch --idle 7200 2>"$work/wait.err" &
watcher=$!
sleep 2
ticks() { awk '{print $14 + $15}' "/proc/$watcher/stat"; }
before=$(ticks)
sleep "$wait_seconds"
after=$(ticks)
rss=$(awk '/^VmRSS/ {print $2}' "/proc/$watcher/status")
kill -TERM "$watcher"
wait "$watcher" || true
watcher=""
hz=$(getconf CLK_TCK)
echo "waiting: $((after - before)) clock ticks (1/$hz s) in $wait_seconds s," \
    "$(awk -v t=$((after - before)) -v hz="$hz" -v s="$wait_seconds" 'BEGIN {printf "%.3f", 100 * t / hz / s}') % CPU;" \
    "resident memory $((rss / 1024)).$(((rss % 1024) * 10 / 1024)) MB"

# Idle to first frame, input to closed show: three rounds.
for round in $(seq "${ROUNDS:-3}"); do
    move_pointer 100 100
    CORVALA_SAVER_STATS=1 "$work/show.scr" --watch --idle "$idle_seconds" --once 2>"$work/show.err" &
    watcher=$!
    sleep $((idle_seconds + 4))
    # The timer is started before the move: its own start is not in the figures.
    read -r gone show_ended watcher_ended < <(python3 "$(dirname "$0")/x11-close-timer.py" "$watcher" 900 700)
    wait "$watcher" || true
    watcher=""
    first=$(sed -nE 's/^stats: first frame (-?[0-9]+) ms.*/\1/p' "$work/show.err")
    echo "round $round: idle mark to first frame <= $((first + 20)) ms (show's first frame $first ms + the" \
        "watcher's 20 ms margin past the mark); input to the show's window gone $gone ms, to the show's" \
        "process ended $show_ended ms, to the watcher ended $watcher_ended ms"
    sed -n 's/^stats: closing: /    the show: /p' "$work/show.err"
done
echo "load after: $(uptime)"
