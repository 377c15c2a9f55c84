#!/usr/bin/env bash
# Runs a Windows program of the cross build under Wine on a private X server,
# for programs that open windows or draw with GL:
#   wine-xvfb-run.sh PREFIX PROGRAM.exe [ARGS...]
# The server goes when the program ends. Without Xvfb it says so and exits 77,
# which the tests that use it count as skipped.
set -euo pipefail
if ! command -v Xvfb >/dev/null; then
  echo "Xvfb is not installed (package xvfb): skipped" >&2
  exit 77
fi
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=private-xvfb.sh
. "$here/private-xvfb.sh"
start_private_xvfb 1024x768
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
status=0
"$here/wine-run.sh" "$@" || status=$?
exit "$status"
