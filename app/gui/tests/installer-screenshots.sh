#!/usr/bin/env bash
# Screenshots of the installer at the front of a self-installing screen saver, on
# a private Xvfb server without a window manager (so the windows have no frames):
#   build/screenshots/installer-dialog.png   the question of a self-installing export
#   build/screenshots/installer-message.png  its message when its own file is damaged
# Usage: app/gui/tests/installer-screenshots.sh BUILD_DIR   (for example build/default)
# HOME and XDG_DATA_HOME point into a temporary folder; nothing is installed.
set -euo pipefail
build=$(realpath "${1:?usage: installer-screenshots.sh BUILD_DIR}")
cd "$(dirname "$0")/../../.."
out=build/screenshots
mkdir -p "$out"
work=$(mktemp -d)
xvfb=""
setup=""
cleanup() {
    [ -n "$setup" ] && kill "$setup" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

export HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share"
mkdir -p "$HOME"
scripts/make-samples.sh "$work"
"$build/bin/corvala-cli" export "$work"/sample-*.jpg --kind exe --out "$work/Holiday.exe" >/dev/null
# The installer program alone carries no saver: it says its file is unusable.
cp "$build/bin/corvala-setup" "$work/damaged.exe"

. scripts/private-xvfb.sh
start_private_xvfb 800x600

# Runs an installer and grabs its window once it is mapped and drawn.
shoot() {
    local name=$1 program=$2
    "$program" >"$work/$name.log" 2>&1 &
    setup=$!
    local id=""
    for _ in $(seq 1 100); do
        id=$(xwininfo -root -tree 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) "Corvala! Screen Saver Installer".*/\1/p' | head -1)
        [ -n "$id" ] && break
        if ! kill -0 "$setup" 2>/dev/null; then
            echo "the installer ended early:" >&2
            cat "$work/$name.log" >&2
            exit 1
        fi
        sleep 0.1
    done
    [ -n "$id" ] || { echo "no installer window" >&2; exit 1; }
    sleep 0.5
    "$build/bin/corvala-grab" --window "$id" "$out/$name.png"
    kill "$setup"
    wait "$setup" 2>/dev/null || true
    setup=""
}

shoot installer-dialog "$work/Holiday.exe"
shoot installer-message "$work/damaged.exe"
echo "Screenshots: $(pwd)/$out/installer-dialog.png $(pwd)/$out/installer-message.png"
