#!/usr/bin/env bash
# Export Show's figures: the same project exported as a screen saver by the
# authoring program (gui_export_bench: the build on its worker with the real main
# window, offscreen) and by corvala-cli, turn about, five times each, with the
# fastest run of each (the one least disturbed by other work); then the
# opening of a 10,000-line build report (gui_report_bench), on a private Xvfb
# server.
# Usage: app/gui/bench/export-benchmark.sh BUILD_DIR [PICTURES]   (40 by default)
set -euo pipefail
build=$(realpath "${1:?usage: export-benchmark.sh BUILD_DIR [PICTURES]}")
count=${2:-40}
cd "$(dirname "$0")/../../.."
work=$(mktemp -d)
xvfb=""
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT

export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_CONFIG_HOME/Quillon" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR" "$work/pics"
chmod 700 "$XDG_RUNTIME_DIR"
printf '[General]\nstartTip=0\n' >"$XDG_CONFIG_HOME/Quillon/Corvala!.ini"

# Photos of 3000 x 2000 pixels, each of its own.
for i in $(seq -w 1 "$count"); do
    gst-launch-1.0 -q videotestsrc num-buffers=1 pattern=$((10#$i % 20)) ! video/x-raw,width=3000,height=2000 \
        ! jpegenc quality=90 ! filesink location="$work/pics/p$i.jpg"
done
"$build/bin/corvala-cli" project-new "$work/pics" --out "$work/show.cpj" >/dev/null

cli=()
app=()
for run in 1 2 3 4 5; do
    start=$(date +%s%N)
    "$build/bin/corvala-cli" export "$work/show.cpj" --out "$work/cli.scr" --quiet >/dev/null
    cli+=($((($(date +%s%N) - start) / 1000000)))
    line=$(QT_QPA_PLATFORM=offscreen "$build/bin/gui_export_bench" "$work/show.cpj" "$work/app.scr" 2>&1 |
        grep '^app export')
    app+=("$(sed -E 's/.*: ([0-9]+) ms.*/\1/' <<<"$line")")
    echo "run $run: cli ${cli[-1]} ms (the whole process), app ${app[-1]} ms (Finish to the report)"
done
best() { printf '%s\n' "$@" | sort -n | head -1; }
echo "fastest of $count pictures: cli $(best "${cli[@]}") ms, app $(best "${app[@]}") ms"
cmp "$work/cli.scr" "$work/app.scr" && echo "the two files are the same bytes"

. scripts/private-xvfb.sh
start_private_xvfb 1280x800
for run in 1 2 3; do
    QT_QPA_PLATFORM=xcb "$build/app/gui/bench/gui_report_bench" 10000 2>&1 | grep '^build report'
done
