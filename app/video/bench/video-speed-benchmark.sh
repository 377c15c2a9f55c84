#!/usr/bin/env bash
# How fast a show becomes a video, against GStreamer's own slideshow of the same
# pictures as the floor of what decoding and encoding alone cost. One run
# measures, side by side on the same load:
#   - `corvala-cli render` of a fixed show from each build directory given (give
#     two to compare a change: before first, then after), timed, and then once
#     more with CORVALA_VIDEO_STATS=1 for where its time went (that run waits
#     for each frame's drawing to end, to time it apart, so its wall time is
#     not the one that counts);
#   - `multifilesrc ! jpegdec ! videoconvert ! videorate ! x264enc ! mp4mux` of the
#     same pictures at the same size, rate, length and H.264 settings (or each
#     of those in X264_SETTINGS).
# The show: twenty 1920 x 1080 JPEGs (GStreamer test patterns, no flat ones), the
# "Morpher" style (overlapping fades, so most frames change), 30 frames a second,
# 24 seconds (720 frames), seed 1, no sound. Prints wall time, its ratio to the
# show's length (under 0.67 is the aim: 1.5 times faster than it plays), CPU
# time, peak memory and the load average before each run.
#   app/video/bench/video-speed-benchmark.sh BUILD_DIR [BUILD_DIR...]
set -euo pipefail
builds=("${@:-build/default}")
seconds=${SECONDS_OF_SHOW:-24}
fps=30
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# H.264 settings of the floor runs, one "label=settings" a line: those of the
# video writer (app/video/VideoFormat.cpp) unless others are given to compare.
kbps=$(( 1920 * 1080 * fps / 10000 ))
X264_SETTINGS=${X264_SETTINGS:-"Corvala's=speed-preset=veryfast tune=zerolatency bitrate=$kbps key-int-max=60"}

mkdir -p "$work/pics"
i=0
for pattern in 0 4 5 6 7 8 9 10 11 13 14 15 16 18 19 20 21 22 23 24; do
  gst-launch-1.0 -q videotestsrc pattern=$pattern num-buffers=1 ! video/x-raw,width=1920,height=1080 \
    ! videoconvert ! jpegenc quality=90 ! filesink location="$work/pics/pic-$(printf %02d $i).jpg"
  i=$((i + 1))
done

measure() {
  local what=$1; shift
  local load
  load=$(cut -d' ' -f1 /proc/loadavg)
  /usr/bin/time -f '%e %U %S %M' -o "$work/time" "$@" >/dev/null
  read -r wall user sys kb <"$work/time"
  awk -v w="$what" -v t="$wall" -v u="$user" -v s="$sys" -v kb="$kb" -v load="$load" -v len="$seconds" \
    'BEGIN { printf "%-44s %6.1f s  %4.2f x the show  CPU %6.1f s  peak %4.0f MB  load %s\n", w, t, t / len, u + s, kb / 1024, load }'
}

echo "show: 20 pictures 1920x1080, Morpher, $fps fps, $seconds s ($(( seconds * fps )) frames), no sound; $(nproc) cores"
show=(render "$work/pics" --style Morpher --stage 1920x1080 --fps $fps --seconds "$seconds" --seed 1 --quiet
  --out "$work/show.mp4")
for build in "${builds[@]}"; do
  measure "corvala-cli render ($build)" "$build/bin/corvala-cli" "${show[@]}"
done
# Each picture for a twentieth of the show, repeated by videorate up to the
# frame rate, cut after the show's frames.
while IFS='=' read -r label settings; do
  # shellcheck disable=SC2086 # the settings are words for gst-launch
  measure "GStreamer slideshow, x264 $label" gst-launch-1.0 -q multifilesrc location="$work/pics/pic-%02d.jpg" \
    index=0 stop-index=19 loop=true caps="image/jpeg,framerate=(fraction)20/$seconds" ! jpegdec ! videoconvert \
    ! videorate ! video/x-raw,framerate=$fps/1 ! identity eos-after=$(( seconds * fps )) ! x264enc $settings \
    ! video/x-h264,profile=high ! h264parse ! mp4mux ! filesink location="$work/floor.mp4"
done <<<"$X264_SETTINGS"
for build in "${builds[@]}"; do
  echo "where the time of corvala-cli render ($build) goes:"
  CORVALA_VIDEO_STATS=1 "$build/bin/corvala-cli" "${show[@]}" 2>&1 >/dev/null | grep '^video stages' | sed 's/^/    /'
done
