#!/usr/bin/env bash
# Render-to-video speed and memory: a 60-second 1920 x 1080 show at 30 frames per
# second of 12-megapixel photos, written as MP4 and, for comparison, as the same
# frames in PNG files. Prints the wall time, its ratio to the show's length and
# the peak memory of each run, with the load average.
#   app/video/bench/video-benchmark.sh [BUILD_DIR] [KIND...]   (kinds: mp4 webm png; default all)
set -euo pipefail
build=${1:-build/default}
shift || true
kinds=${*:-mp4 webm png}
cli=$build/bin/corvala-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Twelve 4000 x 3000 photos: smooth colour fields with detail, as JPEG at 90.
mkdir -p "$work/photos"
for i in $(seq 1 12); do
  gst-launch-1.0 -q videotestsrc pattern=$(( (i % 6) + 18 )) num-buffers=1 \
    ! video/x-raw,width=4000,height=3000 ! videoconvert ! jpegenc quality=90 \
    ! filesink location="$work/photos/photo-$i.jpg"
done
gst-launch-1.0 -q audiotestsrc wave=sine num-buffers=300 samplesperbuffer=4800 \
  ! audio/x-raw,rate=48000,channels=2 ! wavenc ! filesink location="$work/music.wav"

run() {
  local what=$1; shift
  local started ended
  started=$(date +%s.%N)
  /usr/bin/time -f '%M' -o "$work/rss" "$cli" render "$work/photos" --style Morpher --stage 1920x1080 --fps 30 \
    --seconds 60 --quiet "$@" >/dev/null
  ended=$(date +%s.%N)
  awk -v w="$what" -v s="$started" -v e="$ended" -v kb="$(cat "$work/rss")" -v load="$(cut -d' ' -f1 /proc/loadavg)" \
    'BEGIN { t = e - s; printf "%-28s %6.1f s  %4.2f x the show  peak %5.0f MB  load %s\n", w, t, t / 60, kb / 1024, load }'
}

for kind in $kinds; do
  case $kind in
    mp4) run "MP4 (H.264 + AAC)" --audio1 "$work/music.wav" --out "$work/show.mp4" ;;
    webm) run "WebM (VP8 + Opus)" --audio1 "$work/music.wav" --out "$work/show.webm" ;;
    png) run "PNG frames (every frame)" --out "$work/frames" ;;
  esac
done
