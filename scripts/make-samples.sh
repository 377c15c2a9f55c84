#!/usr/bin/env bash
# Six colourful sample pictures of several shapes and sizes, sample-1.jpg to
# sample-6.jpg, made with GStreamer's test sources into the folder given.
#   scripts/make-samples.sh FOLDER
set -euo pipefail
folder=$1
mkdir -p "$folder"
i=0
for sample in "smpte 1600 1200" "ball 1200 1600" "snow 800 600" "pinwheel 1024 768" \
            "circular 640 640" "spokes 1280 720"; do
    set -- $sample
    i=$((i + 1))
    gst-launch-1.0 -q videotestsrc num-buffers=1 pattern="$1" ! "video/x-raw,width=$2,height=$3" \
        ! jpegenc ! filesink location="$folder/sample-$i.jpg"
done
