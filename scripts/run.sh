#!/usr/bin/env bash
# Installs what is missing, builds, and runs the most useful thing Corvala can do so
# far without a display: it makes six sample pictures, plays a show of them in the
# built-in "Shuffle" style offscreen, and writes every 25th frame as a PNG file.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default

samples=build/samples
frames=build/frames
mkdir -p "$samples"
rm -rf "$frames"
i=0
for sample in "smpte 1600 1200" "ball 1200 1600" "snow 800 600" "pinwheel 1024 768" \
            "circular 640 640" "spokes 1280 720"; do
    set -- $sample
    i=$((i + 1))
    gst-launch-1.0 -q videotestsrc num-buffers=1 pattern="$1" ! "video/x-raw,width=$2,height=$3" \
        ! jpegenc ! filesink location="$samples/sample-$i.jpg"
done
./build/default/bin/corvala-cli render "$samples" --style "Shuffle" --stage 960x540 \
    --seconds 12 --every 25 --seed 1 --out "$frames"
echo "The frames are in $(pwd)/$frames"
