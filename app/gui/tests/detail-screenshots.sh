#!/usr/bin/env bash
# Screenshots of the smaller windows and places on a private Xvfb server the size
# of a common laptop screen (1366 x 768), into build/screenshots/detail-*.png:
# the main window with a new project's Styles pane and with its Timing page, the
# Timing page holding values beyond its controls, the wizard's style page for a
# new project, the Delay dialog refusing 700 seconds, a build report and the
# Options dialog.
# Usage: app/gui/tests/detail-screenshots.sh BUILD_DIR   (for example build/default)
set -euo pipefail
build=$(realpath "${1:?usage: detail-screenshots.sh BUILD_DIR}")
cd "$(dirname "$0")/../../.."
out=build/screenshots
mkdir -p "$out"
. scripts/private-xvfb.sh
private_work_folder
private_user_folders
printf '[General]\nstartTip=0\nfntFace=DejaVu Sans\n' >"$XDG_CONFIG_HOME/Quillon/Corvala!.ini"
start_private_xvfb 1366x768
"$build/app/gui/tests/corvala-detail-shots" "$out"
echo "Screenshots: $(pwd)/$out/detail-*.png"
