#!/usr/bin/env bash
# Screenshots of the project's pages on a private Xvfb server (1280 x 800), into
# build/screenshots/:
#   pages-audio.png, pages-background.png          the Project Contents pane's pages
#   settings-general.png, settings-folders.png,
#   settings-performance.png                       the project settings sheet
#   wizard-1-intro.png .. wizard-7-style.png       the project wizard, page by page
#   wizard-done.png                                the main window after Finish
# and prints the settings sheet's time to open and one audio-list edit's time.
# Usage: app/gui/tests/page-screenshots.sh BUILD_DIR   (for example build/default)
set -euo pipefail
build=$(realpath "${1:?usage: page-screenshots.sh BUILD_DIR}")
cd "$(dirname "$0")/../../.."
out=build/screenshots
mkdir -p "$out"
work=$(mktemp -d)
xvfb=""
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_CONFIG_HOME/Quillon" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
printf '[General]\nstartTip=0\nfntFace=DejaVu Sans\n' >"$XDG_CONFIG_HOME/Quillon/Corvala!.ini"

samples="$work/Pictures"
scripts/make-samples.sh "$samples"
mkdir -p "$samples/more"
cp "$samples/sample-1.jpg" "$samples/more/beach.jpg"
cp "$samples/sample-5.jpg" "$samples/more/garden.jpg"
for i in 1 2 3; do
    gst-launch-1.0 -q audiotestsrc num-buffers=20 freq=$((220 * i)) ! wavenc \
        ! filesink location="$samples/tone-$i.wav"
done

. scripts/private-xvfb.sh
start_private_xvfb 1280x800
"$build/bin/corvala-page-shots" "$out" "$samples"
echo "Screenshots: $(pwd)/$out/pages-*.png settings-*.png wizard-*.png"
