#!/usr/bin/env bash
# Screenshots of the installer at the front of a self-installing screen saver, on
# a private Xvfb server without a window manager (so the windows have no frames):
#   build/screenshots/installer-dialog.png     the question of a self-installing export
#   build/screenshots/installer-ticked.png     the same with "Make this the current ..." ticked
#   build/screenshots/installer-installed.png  the message after Yes, over the question
#   build/screenshots/installer-message.png    the message of an installer whose file is damaged
# The windows are grabbed from the screen, where a message box shows over the question.
# Usage: app/gui/tests/installer-screenshots.sh BUILD_DIR   (for example build/default)
# HOME and XDG_DATA_HOME point into a temporary folder; nothing is installed.
set -euo pipefail
build=$(realpath "${1:?usage: installer-screenshots.sh BUILD_DIR}")
cd "$(dirname "$0")/../../.."
out=build/screenshots
mkdir -p "$out"
. scripts/private-xvfb.sh
private_work_folder

export HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share"
mkdir -p "$HOME"
scripts/make-samples.sh "$work"
"$build/bin/corvala-cli" export "$work"/sample-*.jpg --kind exe --out "$work/Holiday.exe" >/dev/null
# The installer program alone carries no saver: it says its file is unusable.
cp "$build/bin/corvala-setup" "$work/damaged.exe"

start_private_xvfb 800x600

# Starts an installer and waits until its question (or first message) is drawn
# and has the keyboard.
start() {
    "$1" >"$work/setup.log" 2>&1 &
    app=$!
    for _ in $(seq 1 100); do
        if xwininfo -root -tree 2>/dev/null | grep -q '"Corvala! Screen Saver Installer"'; then
            sleep 0.5
            return
        fi
        if ! kill -0 "$app" 2>/dev/null; then
            echo "the installer ended early:" >&2
            cat "$work/setup.log" >&2
            exit 1
        fi
        sleep 0.1
    done
    echo "no installer window" >&2
    exit 1
}
stop() {
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
    app=""
}
# The part of the screen around the installer's windows, which sit in its middle.
shoot() {
    "$build/bin/corvala-grab" "$work/screen.png"
    gst-launch-1.0 -q filesrc location="$work/screen.png" ! pngdec ! videocrop left=160 right=160 top=200 bottom=200 \
        ! videoconvert ! pngenc ! filesink location="$out/$1.png"
}

start "$work/Holiday.exe"
shoot installer-dialog
"$build/bin/corvala-press" space
sleep 0.3
shoot installer-ticked
"$build/bin/corvala-press" Return
sleep 0.5
shoot installer-installed
stop
start "$work/damaged.exe"
shoot installer-message
stop
echo "Screenshots: $(pwd)/$out/installer-{dialog,ticked,installed,message}.png"
