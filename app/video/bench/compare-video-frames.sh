#!/usr/bin/env bash
# Frame-by-frame comparison of two videos of the same size and length (a show
# rendered before and after a change): decodes both to RGB with GStreamer and
# prints, per video, the frame count, then how many frames are identical, the
# lowest and mean PSNR over the frames that differ, and the largest difference
# of one colour value.
#   app/video/bench/compare-video-frames.sh A.mp4 B.mp4
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for i in 1 2; do
  video=${!i}
  gst-launch-1.0 -q filesrc location="$video" ! decodebin ! videoconvert ! video/x-raw,format=RGB \
    ! filesink location="$work/$i.rgb"
done
python3 - "$work/1.rgb" "$work/2.rgb" "$1" <<'PY'
import math, subprocess, sys
a = open(sys.argv[1], "rb").read()
b = open(sys.argv[2], "rb").read()
# The frame size from the container, through GStreamer's own caps.
caps = subprocess.run(["gst-launch-1.0", "-v", "filesrc", "location=" + sys.argv[3], "!", "decodebin", "!",
                       "fakesink"], capture_output=True, text=True).stdout
w = int(caps.split("width=(int)")[1].split(",")[0])
h = int(caps.split("height=(int)")[1].split(",")[0])
frame = w * h * 3
print(f"frames: {len(a) // frame} and {len(b) // frame} of {w}x{h}")
same, psnrs, worst = 0, [], 0
for f in range(min(len(a), len(b)) // frame):
    x, y = a[f * frame:(f + 1) * frame], b[f * frame:(f + 1) * frame]
    if x == y:
        same += 1
        continue
    diffs = [abs(p - q) for p, q in zip(x, y)]
    worst = max(worst, max(diffs))
    mse = sum(d * d for d in diffs) / frame
    psnrs.append(10 * math.log10(255 * 255 / mse))
print(f"identical frames: {same}")
if psnrs:
    print(f"differing frames: {len(psnrs)}, PSNR lowest {min(psnrs):.1f} dB, mean {sum(psnrs) / len(psnrs):.1f} dB, "
          f"largest difference {worst}")
PY
