#!/usr/bin/env bash
# Screenshots of the authoring program on a private Xvfb server (1280 x 800):
#   build/screenshots/main-empty.png    a new, empty project
#   build/screenshots/main-project.png  a project of six generated pictures
#   build/screenshots/main-tips.png     the first start, with the tips window
#   build/screenshots/thumbs-grid.png   the thumbnail grid: six pictures with names and
#                                       numbers, one of them missing
# Usage: app/gui/tests/screenshots.sh BUILD_DIR   (for example build/default)
# The program runs with settings of its own in a temporary folder, so the user's
# settings are neither read nor changed, and the tips window stays closed.
set -euo pipefail
build=$(realpath "${1:?usage: screenshots.sh BUILD_DIR}")
cd "$(dirname "$0")/../../.."
out=build/screenshots
mkdir -p "$out"
. scripts/private-xvfb.sh
private_work_folder

private_user_folders
printf '[General]\nstartTip=0\nfntFace=DejaVu Sans\n' >"$XDG_CONFIG_HOME/Quillon/Corvala!.ini"

# Six colourful pictures of several shapes, and a project that holds them.
"$(dirname "$0")/../../../scripts/make-samples.sh" "$work"
"$build/bin/corvala-cli" project-new "$work"/sample-*.jpg --out "$work/Holiday.cpj" >/dev/null

start_private_xvfb 1280x800

# Waits until the program's main window is mapped and has painted, then grabs the screen.
shoot() {
    local name=$1
    shift
    grab_window "$name" '- Corvala!"' 3 "$build/bin/corvala" "$@"
}

shoot main-empty
shoot main-project "$work/Holiday.cpj"
# A first start: no settings yet, so the tips window opens over the main window.
rm "$XDG_CONFIG_HOME/Quillon/Corvala!.ini"
shoot main-tips "$work/Holiday.cpj"
echo "Screenshots: $(pwd)/$out/main-empty.png $(pwd)/$out/main-project.png $(pwd)/$out/main-tips.png"

# Export Show: the four wizard pages and a build report with one error line.
app/gui/tests/export-screenshots.sh "$build"
# The preview pane: the preview camera draws the stage's idle frame into its own
# X window on the stage's picture (the viewport in white, the margins dashed,
# around them the shadow and the two viewport bars), and then plays the show
# there; CORVALA_GUI_PLAY_MS presses Play that long after the first paint.
#   build/screenshots/preview-idle.png     the pane at rest
#   build/screenshots/preview-playing.png  the pane a few seconds into the show
printf '[General]\nstartTip=0\nfntFace=DejaVu Sans\n' >"$XDG_CONFIG_HOME/Quillon/Corvala!.ini"
"$build/bin/corvala-cli" project-new "$work"/sample-*.jpg --out "$work/Stage.cpj" --stage 1280x800 \
    --margin 60 --viewport 1000,800,9000,9200 --background-color 2B4F73 >/dev/null
shoot preview-idle "$work/Stage.cpj"
CORVALA_GUI_PLAY_MS=200 CORVALA_AUDIO_SINK=fakesink "$build/bin/corvala" "$work/Stage.cpj" \
    >"$work/preview-playing.log" 2>&1 &
app=$!
for _ in $(seq 1 100); do
    xwininfo -root -tree 2>/dev/null | grep -q -- '- Corvala!"' && break
    sleep 0.1
done
sleep 8
"$build/bin/corvala-grab" "$out/preview-playing.png"
kill "$app"
wait "$app" 2>/dev/null || true
app=""
echo "Screenshots: $(pwd)/$out/preview-idle.png $(pwd)/$out/preview-playing.png"
# The thumbnail grid with names, record and position numbers, and one picture
# whose file is gone (its name and its "X" in red). Opening the project asks
# whether to remove the missing picture: the script answers No (Escape, through
# the XTest extension) so the record stays.
printf '[General]\nstartTip=0\nfntFace=DejaVu Sans\ndispFileName=1\ndispRecordNum=1\ndispPosId=1\nrmvInvalid=0\nthmThumbSize=100\n' \
    >"$XDG_CONFIG_HOME/Quillon/Corvala!.ini"
mkdir -p "$work/grid"
cp "$work"/sample-*.jpg "$work/grid/"
"$build/bin/corvala-cli" project-new "$work"/grid/sample-*.jpg --out "$work/Grid.cpj" >/dev/null
rm "$work/grid/sample-3.jpg"
# The question box's centre: the top-level window of that title that has a class
# (Qt keeps a 1 x 1 helper window of the same title, and the main window's native
# children carry it too); empty while there is none.
question_centre() {
    xwininfo -root -tree 2>/dev/null | grep -E '^     0x[0-9a-f]+ "Corvala!": \("corvala"' |
        sed -E 's/.* ([0-9]+)x([0-9]+)\+(-?[0-9]+)\+(-?[0-9]+) .*/\1 \2 \3 \4/' |
        awk 'NR == 1 {print $3 + $1 / 2, $4 + $2 / 2}' || true
}
# Answers the question with Escape, pressing again until the box has gone: on a
# busy machine the box may not take keys yet when it first shows.
escape_question() {
    local centre seen=""
    for _ in $(seq 1 150); do
        centre=$(question_centre)
        if [ -z "$centre" ]; then
            [ -n "$seen" ] && return 0
            sleep 0.1
            continue
        fi
        seen=1
        python3 - $centre <<'PY'
import ctypes, sys, time
x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
display = ctypes.c_void_p(x11.XOpenDisplay(None))
xtst.XTestFakeMotionEvent(display, -1, int(float(sys.argv[1])), int(float(sys.argv[2])), 0)
x11.XFlush(display)
time.sleep(0.3)
escape = x11.XKeysymToKeycode(display, 0xFF1B)
xtst.XTestFakeKeyEvent(display, escape, 1, 0)
xtst.XTestFakeKeyEvent(display, escape, 0, 0)
x11.XFlush(display)
x11.XCloseDisplay(display)
PY
        sleep 0.7
    done
}
"$build/bin/corvala" "$work/Grid.cpj" >"$work/thumbs-grid.log" 2>&1 &
app=$!
escape_question
sleep 3
"$build/bin/corvala-grab" "$out/thumbs-grid.png"
kill "$app"
wait "$app" 2>/dev/null || true
app=""
echo "Screenshot: $(pwd)/$out/thumbs-grid.png"
# The project's pages, the settings sheet and the wizard.
"$(dirname "$0")/page-screenshots.sh" "$build"
# The Styles pane (issue 17): the window with a user style in the list and a
# chosen style, then the pane alone with each detail page in front:
#   build/screenshots/styles-list.png, styles-page-{transition-in,on-screen,transition-out,timing}.png
printf '[General]\nstartTip=0\nfntFace=DejaVu Sans\n' >"$XDG_CONFIG_HOME/Quillon/Corvala!.ini"
mkdir -p "$XDG_DATA_HOME/Corvala/styles"
printf '[General]\r\nName=My Calm Show\r\nDescription=Slow fades, one picture at a time.\r\n\r\n[TransitionIn]\r\nPop=0\r\nFade=1\r\nDelay=6.000000e+000\r\nDuration=2.500000e+000\r\n\r\n[OnScreen]\r\nCenter=1\r\nDuration=3.000000e+000\r\n\r\n[TransitionOut]\r\nPop=0\r\nFade=1\r\nDuration=2.000000e+000\r\n\r\n[Scaling]\r\nScaleType=percent\r\nMaxHeight=667\r\nMaxWidth=667\r\n\r\n' \
    >"$XDG_DATA_HOME/Corvala/styles/qst00000.qst"
"$build/app/gui/tests/corvala-styles-shots" "$out" "$work/Holiday.cpj" "My Calm Show" >"$work/styles.log" 2>&1 || {
    cat "$work/styles.log" >&2
    exit 1
}
echo "Styles pane: $(pwd)/$out/styles-list.png and $(pwd)/$out/styles-page-*.png"
