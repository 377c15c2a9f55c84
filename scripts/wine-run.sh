#!/usr/bin/env bash
# Runs a Windows program of the cross build under Wine:
#   wine-run.sh PREFIX PROGRAM.exe [ARGS...]
# PREFIX is the Wine prefix (the build folder's own, never the user's ~/.wine).
# It is made on first use, without the prompts for the .NET and browser
# add-ons, which nothing here needs; concurrent first uses wait for each other.
# The prefix's server is kept running between programs (a cold start costs
# seconds; a warm one a fraction of one).
set -euo pipefail
if [ $# -lt 2 ]; then
  echo "usage: $0 PREFIX PROGRAM.exe [ARGS...]" >&2
  exit 2
fi
prefix="$1"
shift
export WINEPREFIX="$prefix" WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG="${WINEDEBUG:--all}"
# Only 64-bit programs are built: the 64-bit loader is used directly.
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine="$(command -v wine64 || command -v wine)"
export WINELOADER="$wine"
mkdir -p "$(dirname "$prefix")"
(
  flock 9
  if [ ! -f "$prefix/system.reg" ]; then
    "$wine" wineboot --init >/dev/null 2>&1 || true
  fi
) 9>"$prefix.lock"
# Keeps the server up for ten seconds after the last program of a test run.
wineserver -p10 >/dev/null 2>&1 || true
exec "$wine" "$@"
