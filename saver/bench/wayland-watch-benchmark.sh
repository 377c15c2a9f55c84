#!/usr/bin/env bash
# Measures watch mode as a native Wayland client inside a headless sway (pixman
# renderer, one 1920 x 1080 output): the time from the idle mark to the show's
# first frame, and from a pointer move to the show's window leaving the screen,
# to the show's process ending and to the watcher ending. The move comes from a
# virtual pointer (sway runs without input devices) sent by a program started
# before it, which also hears of the window's end from sway's own IPC.
#
# Usage: saver/bench/wayland-watch-benchmark.sh BUILD_DIR
# BUILD_DIR must hold Somnara, Somnapak, Setura, corvala-cli and the tests'
# virtual_pointer, e.g. ninja -C BUILD_DIR Somnara Somnapak Setura corvala-cli virtual_pointer
# sway refuses to run as root: as root everything runs as nobody (setpriv).
set -euo pipefail

if [ $# -ne 1 ]; then
    echo "usage: $0 BUILD_DIR" >&2
    exit 2
fi
build=$(cd "$1" && pwd)
cli="$build/bin/corvala-cli"
pointer="$build/saver/tests/virtual_pointer"
idle_seconds=2
rounds=${ROUNDS:-3}

work=$(mktemp -d "${TMPDIR:-/tmp}/corvala-wayland-bench.XXXXXX")
chmod 0755 "$work"
sway_pid=""
cleanup() {
    if [ -n "$sway_pid" ]; then kill -TERM "$sway_pid" 2>/dev/null || true; wait "$sway_pid" 2>/dev/null || true; fi
    [ -n "${KEEP:-}" ] || rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

as_user=()
if [ "$(id -u)" = 0 ]; then
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
mkdir -m 0700 "$work/run"
[ ${#as_user[@]} -eq 0 ] || chown 65534:65534 "$work/run"
user_env=(env -u DISPLAY -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR="$work/run" HOME="$work/run"
    TMPDIR="$work/run" CORVALA_AUDIO_SINK=fakesink)

echo "load before: $(uptime)"
mkdir -p "$work/pictures"
gst-launch-1.0 -q videotestsrc pattern=smpte num-buffers=20 ! video/x-raw,width=1280,height=960 \
    ! jpegenc quality=85 ! multifilesink location="$work/pictures/p%03d.jpg"
"$cli" export "$work/pictures" --kind scr --fps 50 --stage 1920x1080 --out "$work/show.scr" >"$work/export.log"
chmod 0755 "$work/show.scr"

printf 'output * resolution 1920x1080\nxwayland disable\n' >"$work/sway.conf"
"${as_user[@]}" "${user_env[@]}" WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    sway -c "$work/sway.conf" >"$work/sway.log" 2>&1 &
sway_pid=$!
for _ in $(seq 100); do
    swaysock=$(ls "$work/run"/sway-ipc.* 2>/dev/null | head -n 1 || true)
    [ -z "$swaysock" ] || break
    sleep 0.1
done
[ -n "$swaysock" ] || { cat "$work/sway.log"; exit 1; }
display=$(basename "$(ls -d "$work/run"/wayland-* | grep -v '\.lock$' | head -n 1)")
show_env=("${user_env[@]}" WAYLAND_DISPLAY="$display" SWAYSOCK="$swaysock" XDG_SESSION_TYPE=wayland)

for round in $(seq "$rounds"); do
    "${as_user[@]}" "${show_env[@]}" CORVALA_SAVER_STATS=1 "$work/show.scr" --watch --idle "$idle_seconds" --once \
        2>"$work/show.err" &
    watcher=$!
    sleep $((idle_seconds + 4))
    # As root the watcher is setpriv's child's image: the same process after exec.
    show=$(cat "/proc/$watcher/task/$watcher/children" 2>/dev/null | awk '{print $1}')
    read -r gone show_ended watcher_ended < <("${as_user[@]}" "${show_env[@]}" "$pointer" --time-close "${show:-0}" \
        "$watcher" 30,20)
    wait "$watcher" || true
    first=$(sed -nE 's/^stats: first frame (-?[0-9]+) ms.*/\1/p' "$work/show.err")
    echo "round $round: idle mark to first frame <= $((first + 20)) ms (show's first frame $first ms + the" \
        "watcher's 20 ms margin past the mark); input to the show's window gone $gone ms, to the show's" \
        "process ended $show_ended ms, to the watcher ended $watcher_ended ms"
    sed -n 's/^stats: closing: /    the show: /p' "$work/show.err"
done
echo "load after: $(uptime)"
