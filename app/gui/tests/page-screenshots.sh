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
. scripts/private-xvfb.sh
private_work_folder

private_user_folders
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

start_private_xvfb 1280x800
"$build/bin/corvala-page-shots" "$out" "$samples"
echo "Screenshots: $(pwd)/$out/pages-*.png settings-*.png wizard-*.png"
