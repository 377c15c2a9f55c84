#!/usr/bin/env bash
# Puts two builds of the programs every export carries side by side in one run:
# the size of the player and the installer, and the player's time to the first
# drawn show frame and its peak resident memory on a private Xvfb server (Mesa
# llvmpipe through EGL), the runs of the two builds taking turns so that the
# machine's load falls on both alike.
#
# Usage: [PICTURES=N] [RUNS=N] [SECONDS_PER_RUN=S] saver/bench/portable-benchmark.sh BEFORE_BUILD_DIR AFTER_BUILD_DIR
# Each build folder holds Somnara, corvala-setup, the carriers and corvala-cli;
# each build exports the same show (PICTURES pictures of 1280 x 960, 30 by
# default, and a sound) with its own player.
set -euo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 BEFORE_BUILD_DIR AFTER_BUILD_DIR" >&2
    exit 2
fi
before=$(cd "$1" && pwd)/bin
after=$(cd "$2" && pwd)/bin
pictures=${PICTURES:-30}
runs=${RUNS:-5}
seconds=${SECONDS_PER_RUN:-10}

. "$(dirname "$0")/../../scripts/private-xvfb.sh"
# $app is the saver under test while it runs.
private_work_folder corvala-portable-bench

mkdir "$work/pictures"
gst-launch-1.0 -q videotestsrc pattern=smpte horizontal-speed=7 num-buffers="$pictures" \
    ! video/x-raw,width=1280,height=960 ! jpegenc quality=85 ! multifilesink location="$work/pictures/p%03d.jpg"
gst-launch-1.0 -q audiotestsrc num-buffers=100 ! wavenc ! filesink location="$work/tone.wav"
for name in before after; do
    bin=$before
    [ "$name" = after ] && bin=$after
    "$bin/corvala-cli" export "$work/pictures" --audio1 "$work/tone.wav" --kind scr --fps 50 \
        --stage 1920x1080 --quiet --out "$work/$name.scr" >/dev/null
done

start_private_xvfb 1920x1080

# play NAME: one run; appends "first-frame-ms peak-MB" to $work/NAME.
play() {
    sleep 1
    CORVALA_AUDIO_SINK=fakesink CORVALA_SAVER_STATS=1 "$work/$1.scr" -root 2>"$work/err" &
    app=$!
    sleep "$seconds"
    kill -TERM "$app" 2>/dev/null || true
    wait "$app" || true
    app=""
    local stats
    stats=$(grep '^stats: first frame ' "$work/err") || { cat "$work/err" >&2; exit 1; }
    echo "$(sed -E 's/.*first frame (-?[0-9]+) ms.*/\1/' <<<"$stats") $(sed -E 's/.*peak memory ([0-9.]+) MB.*/\1/' <<<"$stats")" \
        >>"$work/$1"
}
for ((run = 0; run < runs; ++run)); do
    play before
    play after
done
median() { sort -n | sed -n "$(((runs + 1) / 2))p"; }

echo "load after: $(uptime)"
printf '| %-44s | %-22s | %-22s |\n' "Measure ($pictures pictures, 50 fps, 1920 x 1080)" "before" "after"
printf '|%s|%s|%s|\n' "----------------------------------------------" "------------------------" \
    "------------------------"
for program in Somnara corvala-setup; do
    printf '| %-44s | %-22s | %-22s |\n' "$program file size, bytes" "$(stat -c %s "$before/$program")" \
        "$(stat -c %s "$after/$program")"
done
printf '| %-44s | %-22s | %-22s |\n' "first frame, median of $runs, ms" \
    "$(cut -d' ' -f1 "$work/before" | median) ($(cut -d' ' -f1 "$work/before" | tr '\n' ' ' | sed 's/ $//'))" \
    "$(cut -d' ' -f1 "$work/after" | median) ($(cut -d' ' -f1 "$work/after" | tr '\n' ' ' | sed 's/ $//'))"
printf '| %-44s | %-22s | %-22s |\n' "peak resident memory, median of $runs, MB" \
    "$(cut -d' ' -f2 "$work/before" | median)" "$(cut -d' ' -f2 "$work/after" | median)"
