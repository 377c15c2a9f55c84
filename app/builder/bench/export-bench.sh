#!/bin/sh
# Makes 200 twelve-megapixel JPEGs (4000 x 3000, not kept in the repository),
# runs export_bench over them and times ImageMagick on the same files.
# usage: export-bench.sh BUILD_DIR [WORK_DIR]
set -eu
build=$1
work=${2:-/tmp/corvala-export-bench}
mkdir -p "$work/pictures" "$work/magick"
if [ ! -f "$work/pictures/p199.jpg" ]; then
    # Smooth shapes in three colour bands with a little grain: compresses like a photo.
    vips perlin "$work/p1.v" 4000 3000 --cell-size 400 --seed 1
    vips perlin "$work/p2.v" 4000 3000 --cell-size 150 --seed 2
    vips perlin "$work/p3.v" 4000 3000 --cell-size 60 --seed 3
    vips bandjoin "$work/p1.v $work/p2.v $work/p3.v" "$work/p.v"
    vips linear "$work/p.v" "$work/shapes.v" 120 128
    vips gaussnoise "$work/grain.v" 4000 3000 --mean 0 --sigma 6
    vips add "$work/shapes.v" "$work/grain.v" "$work/sum.v"
    vips cast "$work/sum.v" "$work/rgb.v" uchar
    vips jpegsave "$work/rgb.v" "$work/pictures/p0.jpg" --Q 90
    for i in $(seq 1 199); do
        cp "$work/pictures/p0.jpg" "$work/pictures/p$i.jpg"
    done
    rm -f "$work"/*.v
fi
CORVALA_EXPORT_BENCH_DIR="$work/pictures" "$build/app/builder/bench/export_bench"
start=$(date +%s.%N)
for f in "$work"/pictures/*.jpg; do
    convert "$f" -resize 1280x1024 -quality 75 "$work/magick/$(basename "$f")"
done
end=$(date +%s.%N)
echo "ImageMagick: $(echo "200 / ($end - $start)" | bc -l) pictures per second"
