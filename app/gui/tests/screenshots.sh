#!/usr/bin/env bash
# Screenshots of the authoring program on a private Xvfb server (1280 x 800):
#   build/screenshots/main-empty.png    a new, empty project
#   build/screenshots/main-project.png  a project of six generated pictures
#   build/screenshots/main-tips.png     the first start, with the tips window
# Usage: app/gui/tests/screenshots.sh BUILD_DIR   (for example build/default)
# The program runs with settings of its own in a temporary folder, so the user's
# settings are neither read nor changed, and the tips window stays closed.
set -euo pipefail
build=$(realpath "${1:?usage: screenshots.sh BUILD_DIR}")
cd "$(dirname "$0")/../../.."
out=build/screenshots
mkdir -p "$out"
work=$(mktemp -d)
xvfb=""
app=""
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_CONFIG_HOME/Quillon" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
printf '[General]\nstartTip=0\nfntFace=DejaVu Sans\n' >"$XDG_CONFIG_HOME/Quillon/Corvala!.ini"

# Six colourful pictures of several shapes, and a project that holds them.
"$(dirname "$0")/../../../scripts/make-samples.sh" "$work"
"$build/bin/corvala-cli" project-new "$work"/sample-*.jpg --out "$work/Holiday.cpj" >/dev/null

. "$(dirname "$0")/../../../scripts/private-xvfb.sh"
start_private_xvfb 1280x800

# Waits until the program's main window is mapped and has painted, then grabs the screen.
shoot() {
    local name=$1
    shift
    "$build/bin/corvala" "$@" >"$work/$name.log" 2>&1 &
    app=$!
    for _ in $(seq 1 100); do
        if xwininfo -root -tree 2>/dev/null | grep -q -- '- Corvala!"'; then
            break
        fi
        if ! kill -0 "$app" 2>/dev/null; then
            echo "corvala ended early:" >&2
            cat "$work/$name.log" >&2
            exit 1
        fi
        sleep 0.1
    done
    sleep 1.5
    "$build/bin/corvala-grab" "$out/$name.png"
    kill "$app"
    wait "$app" 2>/dev/null || true
    app=""
}

shoot main-empty
shoot main-project "$work/Holiday.cpj"
# A first start: no settings yet, so the tips window opens over the main window.
rm "$XDG_CONFIG_HOME/Quillon/Corvala!.ini"
shoot main-tips "$work/Holiday.cpj"
echo "Screenshots: $(pwd)/$out/main-empty.png $(pwd)/$out/main-project.png $(pwd)/$out/main-tips.png"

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
