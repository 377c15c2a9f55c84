#!/usr/bin/env bash
# Installs what is missing, builds, and runs the most useful thing Corvala does:
# it makes six sample pictures and a sound, puts them in a project
# (build/samples.cpj) and exports them as a stand-alone screen saver
# (build/show.scr) in the built-in "Shuffle" style. With a display it opens the
# authoring program, corvala, on the project. Without one it plays the saver for a
# few seconds on a private Xvfb server and leaves screenshots of the saver and of
# the main window with the project behind.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
# The compiler cache treats every clone as the same tree, so CI's fresh clone
# reuses what an earlier build on this machine compiled.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake --preset default >/dev/null
# Only the programs this script runs: the tests and benchmarks are the test
# script's to build, and building them here would more than double the wait.
cmake --build --preset default --target corvala corvala-cli corvala-grab Somnapak Setura

bin=build/default/bin
samples=build/samples
./scripts/make-samples.sh "$samples"
gst-launch-1.0 -q audiotestsrc num-buffers=400 freq=330 volume=0.2 ! wavenc \
    ! filesink location=build/sample-sound.wav

"$bin/corvala-cli" export "$samples" --style "Shuffle" --stage 1280x720 \
    --audio1 build/sample-sound.wav --audio1-repeat 1 --out build/show.scr
"$bin/corvala-cli" project-new "$samples" --out build/samples.cpj >/dev/null

if [ -n "${DISPLAY:-}" ] && "$bin/corvala-grab" /dev/null 2>/dev/null; then
    echo "Opening build/samples.cpj in corvala; the exported screen saver is build/show.scr (run it with /s)."
    exec "$bin/corvala" build/samples.cpj
fi

# No display: a private X server, a few seconds of the show, and screenshots of
# the saver and of the main window, with settings of their own in a temporary
# folder so that the user's are neither read nor changed.
. scripts/private-xvfb.sh
private_work_folder
private_user_folders
printf '[General]\nstartTip=0\nfntFace=DejaVu Sans\n' >"$XDG_CONFIG_HOME/Quillon/Corvala!.ini"
start_private_xvfb 1280x720
CORVALA_AUDIO_SINK=fakesink CORVALA_SAVER_STATS=1 ./build/show.scr -root &
app=$!
sleep 8
"$bin/corvala-grab" build/screenshot.png
kill -TERM "$app"
wait "$app" || true
app=""
echo "The screen saver is $(pwd)/build/show.scr; what it showed after 8 seconds is in $(pwd)/build/screenshot.png"
build=build/default out=build
grab_window main-window '- Corvala!"' 3 "$bin/corvala" build/samples.cpj
echo "The main window with a project of the sample pictures: $(pwd)/build/main-window.png"
