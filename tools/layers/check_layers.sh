#!/usr/bin/env bash
# Checks the engine's layering on the built test programs: every program is
# given in the order script, compiler, audio, render, animator, base, and for each
# the shared libraries it loads (ldd, so also what its libraries pull in) must
# not include those of a layer it does not stand on.
set -euo pipefail

gl='libEGL|libGLES|libGL\.|libepoxy'
gst='libgstreamer|libgstbase'
vips='libvips'
qt='libQt6'
x11='libX11|libXrandr'

check() {
    local program=$1 forbidden=$2
    local hits
    hits=$(ldd "$program" | grep -E "$forbidden" || true)
    if [ -n "$hits" ]; then
        echo "FAIL: $(basename "$program") loads libraries of a layer it must not use:"
        echo "$hits"
        status=1
    else
        echo "ok: $(basename "$program")"
    fi
}

status=0
check "$1" "$gl|$gst|$vips|$qt|$x11"  # script: base only
check "$2" "$gl|$gst|$vips|$qt|$x11"  # compiler: script
check "$3" "$gl|$vips|$qt|$x11"       # audio: GStreamer
check "$4" "$gst|$qt"                 # render: GL, X11, libvips
check "$5" "$gl|$vips|$qt|$x11"       # animator: script, audio, the camera interface
check "$6" "$gl|$gst|$vips|$qt|$x11"  # base: nothing
exit $status
