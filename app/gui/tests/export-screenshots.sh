#!/usr/bin/env bash
# Screenshots of Export Show on a private Xvfb server (1280 x 800), over the main
# window with a project of six generated pictures and one that has been damaged:
#   build/screenshots/export-wizard-1.png ... export-wizard-4.png  the four pages
#   build/screenshots/export-report.png   the report of a screen saver build with
#                                          one error line
#   build/screenshots/export-video-report.png  the report of a short video's build
# Usage: app/gui/tests/export-screenshots.sh BUILD_DIR   (for example build/default)
# Settings live in a temporary folder; the last export's kind is a screen saver.
set -euo pipefail
build=$(realpath "${1:?usage: export-screenshots.sh BUILD_DIR}")
cd "$(dirname "$0")/../../.."
out=build/screenshots
mkdir -p "$out"
. scripts/private-xvfb.sh
private_work_folder
private_user_folders
export HOME="$work/home"
mkdir -p "$HOME" "$work/shows"
printf '[General]\nstartTip=0\nfntFace=DejaVu Sans\nssType=1\nssOutputPath=%s/shows/\n' "$work" \
    >"$XDG_CONFIG_HOME/Quillon/Corvala!.ini"

scripts/make-samples.sh "$work"
cp "$work/sample-3.jpg" "$work/Beach.jpg"
"$build/bin/corvala-cli" project-new "$work"/sample-*.jpg "$work/Beach.jpg" --out "$work/Holiday.cpj" >/dev/null
# A small stage keeps the video's build short.
"$build/bin/corvala-cli" project-new "$work"/sample-1.jpg "$work"/sample-2.jpg --stage 320x240 --out "$work/Small.cpj" \
    >/dev/null
head -c 2000 "$work/sample-3.jpg" >"$work/Beach.jpg" # cut short, as by a failed copy

start_private_xvfb 1280x800

# Starts the program, waits for the window titled $2 to be mapped and painted,
# and grabs the screen into $1.
shoot() {
    local name=$1 title=$2
    shift 2
    grab_window "$name" "\"$title\"" 1.5 "$build/bin/gui_export_shots" "$work/Holiday.cpj" "$@"
}

for page in 1 2 3 4; do
    shoot "export-wizard-$page" "Corvala! Show Builder Wizard" wizard "$page"
done
shoot export-report "Build Report" report "$work/shows/Holiday.scr"
grab_window export-video-report '"Build Report"' 1.5 "$build/bin/gui_export_shots" "$work/Small.cpj" report \
    "$work/shows/Small.webm"
echo "Screenshots: $(for f in 1 2 3 4; do printf '%s ' "$(pwd)/$out/export-wizard-$f.png"; done)$(pwd)/$out/export-report.png" \
    "$(pwd)/$out/export-video-report.png"
