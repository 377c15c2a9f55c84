#!/usr/bin/env bash
# Times the picture pipeline against vipsthumbnail and ImageMagick's convert on
# the same 24-megapixel JPEGs, all producing the texture of quality "best" on a
# 1920-wide desktop (2048 x 2048), in one run, and prints milliseconds per picture.
# The comparison tools are installed here (Debian packages libvips-tools and
# imagemagick) because nothing else needs them.
#
#   engine/render/bench/compare_picture_pipeline.sh [build folder]   (default build/default)
set -euo pipefail
cd "$(dirname "$0")/../../.."
build="${1:-build/default}"
bench="$build/engine/render/bench/render_bench"
[ -x "$bench" ] || { echo "build render_bench first ($bench)" >&2; exit 1; }

need=()
command -v vipsthumbnail >/dev/null || need+=(libvips-tools)
[ -x /usr/bin/convert ] || need+=(imagemagick)
if [ ${#need[@]} -gt 0 ]; then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/out"
"$bench" --write-samples "$work/in" >/dev/null
pictures=("$work"/in/*.jpg)
rounds=3

# Milliseconds per picture of a command run once for every picture, $rounds times.
per_picture() {
  local start end
  start=$(date +%s%N)
  for _ in $(seq "$rounds"); do
    for p in "${pictures[@]}"; do "$@" "$p"; done
  done
  end=$(date +%s%N)
  echo $(( (end - start) / 1000000 / (rounds * ${#pictures[@]}) ))
}
vips_one() { vipsthumbnail "$1" -s '2048x2048!' -o "$work/out/%s.v"; }
convert_one() { /usr/bin/convert "$1" -resize '2048x2048!' "RGBA:$work/out/convert.rgba"; }

echo "24-megapixel JPEG (6000 x 4000) to a 2048 x 2048 texture, ms per picture:"
"$bench" --benchmark_filter='PicturePipeline' --benchmark_min_time=3 2>/dev/null |
  awk '/PicturePipeline/ { printf "  %-28s %s %s\n", $1, $2, $3 }'
echo "  vipsthumbnail                $(per_picture vips_one) ms"
echo "  convert -resize              $(per_picture convert_one) ms"
