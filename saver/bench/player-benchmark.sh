#!/usr/bin/env bash
# Measures the screen saver player on a private Xvfb server: the time from the
# program's start to the first drawn show frame, the peak resident memory, and
# the frames drawn per second and dropped share of a 50 frames-per-second show
# at 1920 x 1080 (Mesa llvmpipe through EGL: no GPU needed).
#
# Usage: [PICTURES=N] [LONG_RUN_SECONDS=S] saver/bench/player-benchmark.sh BUILD_DIR
# (500 pictures and 60 seconds when not given). During the long run the resident
# memory is read from /proc every MEMORY_SAMPLE_SECONDS (default 30) and listed.
# BUILD_DIR must hold the targets Somnara, Somnapak, Setura, corvala-setup and
# corvala-cli, e.g.
#   ninja -C BUILD_DIR Somnara Somnapak Setura corvala-setup corvala-cli
# The 500 pictures (1280 x 960 JPEGs from GStreamer's test source) and the show
# are made in a temporary folder and removed at the end.
set -euo pipefail

if [ $# -ne 1 ]; then
    echo "usage: $0 BUILD_DIR" >&2
    exit 2
fi
build=$(cd "$1" && pwd)
cli="$build/bin/corvala-cli"
for needed in "$cli" "$build/bin/Somnara" "$build/lib/corvala/libSomnapak.so"; do
    if [ ! -e "$needed" ]; then
        echo "$needed is missing: build Somnara Somnapak Setura corvala-setup corvala-cli in $build first" >&2
        exit 1
    fi
done

pictures=${PICTURES:-500}
fps=50
stage=1920x1080
first_frame_runs=3
first_frame_seconds=5
long_run_seconds=${LONG_RUN_SECONDS:-60}
memory_sample_seconds=${MEMORY_SAMPLE_SECONDS:-30}

. "$(dirname "$0")/../../scripts/private-xvfb.sh"
# $app is the saver under test while it runs.
private_work_folder corvala-player-bench
trap 'exit 130' INT TERM

echo "load before: $(uptime)"

# Pictures: several moving test patterns so that no two pictures are alike and
# the JPEGs are of different sizes, as photographs would be.
patterns=("smpte horizontal-speed=5" "ball" "zone-plate kx2=20 ky2=20 kt=1" "pinwheel horizontal-speed=3"
          "circular horizontal-speed=2")
per_pattern=$((pictures / ${#patterns[@]}))
mkdir -p "$work/pictures"
i=0
for pattern in "${patterns[@]}"; do
    # shellcheck disable=SC2086 # the pattern carries its own properties
    gst-launch-1.0 -q videotestsrc pattern=$pattern num-buffers="$per_pattern" \
        ! video/x-raw,width=1280,height=960 ! jpegenc quality=85 \
        ! multifilesink location="$work/pictures/p$i-%03d.jpg"
    i=$((i + 1))
done
made=$(find "$work/pictures" -name '*.jpg' | wc -l)
echo "pictures: $made of 1280 x 960, $(du -sm "$work/pictures" | cut -f1) MB"

"$cli" export "$work/pictures" --kind scr --fps "$fps" --stage "$stage" --out "$work/show.scr" \
    >"$work/export.log"
echo "show: $(du -m "$work/show.scr" | cut -f1) MB"

# The server never starts over between runs (see private-xvfb.sh), which would
# otherwise be measured as the player's start-up.
start_private_xvfb 1920x1080

# Runs the saver for the given seconds and leaves its stats line in $work/stats.
play() {
    sleep 1 # lets the X server finish with the previous run's last frames
    CORVALA_AUDIO_SINK=fakesink CORVALA_SAVER_STATS=1 "$work/show.scr" -root 2>"$work/saver.err" &
    app=$!
    : >"$work/memory"
    if [ "$1" -ge "$long_run_seconds" ]; then
        # Resident memory over the run: whether it stays flat.
        for ((t = memory_sample_seconds; t < $1; t += memory_sample_seconds)); do
            sleep "$memory_sample_seconds"
            rss=$(awk '/^VmRSS/ {print $2}' "/proc/$app/status" 2>/dev/null || echo 0)
            echo "$t s: $((rss / 1024)) MB, load $(cut -d' ' -f1 /proc/loadavg)" >>"$work/memory"
        done
        sleep $(($1 % memory_sample_seconds == 0 ? memory_sample_seconds : $1 % memory_sample_seconds))
    else
        sleep "$1"
    fi
    # The processor time the player used (user and system), read just before it ends.
    ps -o times= -p "$app" >"$work/cpu" 2>/dev/null || echo 0 >"$work/cpu"
    if ! kill -TERM "$app" 2>/dev/null; then
        status=0
        wait "$app" || status=$?
        app=""
        echo "the saver ended by itself (status $status) within $1 s:" >&2
        cat "$work/saver.err" >&2
        exit 1
    fi
    wait "$app" || true
    app=""
    if ! grep '^stats: first frame ' "$work/saver.err" >"$work/stats"; then
        echo "the saver printed no stats line:" >&2
        cat "$work/saver.err" >&2
        exit 1
    fi
}
field() { sed -E "s/$1/\\1/" "$work/stats"; }

first_frames=()
for ((run = 0; run < first_frame_runs; ++run)); do
    play "$first_frame_seconds"
    ms=$(field '.*first frame (-?[0-9]+) ms.*')
    # No frame within the run (a heavily loaded machine): counted as the run's
    # length and marked with a plus.
    if [ "$ms" -lt 0 ]; then ms="$((first_frame_seconds * 1000))+"; fi
    first_frames+=("$ms")
done
first_median=$(printf '%s\n' "${first_frames[@]}" | sort -n | sed -n "$(((first_frame_runs + 1) / 2))p")

play "$long_run_seconds"
peak=$(field '.*peak memory ([0-9.]+) MB.*')
drawn=$(field '.*\(([0-9.]+) per second\).*')
unchanged=$(field '.*\), ([0-9]+) unchanged.*')
dropped=$(field '.*\(([0-9.]+)% of all.*')
dropped_changed=$(field '.*, ([0-9.]+)% of those that changed.*')
frames=$(field '.*; ([0-9]+) frames in.*')
seconds=$(field '.* frames in ([0-9.]+) s:.*')
cpu=$(tr -d ' ' <"$work/cpu")

echo "load after: $(uptime)"
echo "resident memory during the ${long_run_seconds}-second run:"
cat "$work/memory"
echo "last stats line: $(cat "$work/stats")"
echo
printf '| %-52s | %s |\n' "Measure ($made pictures, $fps fps, $stage, llvmpipe)" "Figure"
printf '|%s|%s|\n' "------------------------------------------------------" "------------------------"
printf '| %-52s | %s ms (runs: %s) |\n' "time to first frame, median of $first_frame_runs" "$first_median" \
    "${first_frames[*]}"
printf '| %-52s | %s MB |\n' "peak resident memory, ${long_run_seconds}-second run" "$peak"
printf '| %-52s | %s s (%s %% of one core) |\n' "processor time, ${long_run_seconds}-second run" "$cpu" \
    "$((cpu * 100 / long_run_seconds))"
printf '| %-52s | %s per second (%s frames in %s s) |\n' "frames drawn" "$drawn" "$frames" "$seconds"
printf '| %-52s | %s |\n' "show frames unchanged (not drawn)" "$unchanged"
printf '| %-52s | %s %% (%s %% of the frames that changed) |\n' "dropped share" "$dropped" "$dropped_changed"
