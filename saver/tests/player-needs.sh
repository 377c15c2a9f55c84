#!/usr/bin/env bash
# The programs every exported screen saver carries (the player, and the installer
# at the front of a self-installing one) start where Corvala was never
# installed. The libraries their files name (NEEDED) must all be on the list
# below: the C library and its parts, the C++ runtime and the X11 client
# libraries. GL and GStreamer are looked up at run time; the picture decoders
# are inside the programs. In the normal builds no symbol they take from the C
# library or the C++ runtime may be newer than the oldest systems they are
# promised to run on (glibc 2.34, the C++ runtime of GCC 11).
# Usage: player-needs.sh normal|sanitized PROGRAM...
#   sanitized: the sanitizer runtimes may be named, and versions are not checked
set -euo pipefail
build=$1
shift
allowed='^(libc\.so\.6|libm\.so\.6|libdl\.so\.2|libpthread\.so\.0|librt\.so\.1|ld-linux[-a-z0-9_.]*\.so\.[0-9]+'
allowed+='|libstdc\+\+\.so\.6|libgcc_s\.so\.1|libX11\.so\.6|libXrandr\.so\.2|libXext\.so\.6|libxcb\.so\.1'
if [ "$build" = sanitized ]; then
    allowed+='|libasan\.so\.[0-9]+|libubsan\.so\.[0-9]+'
fi
allowed+=')$'
oldest_glibc=2.34
oldest_glibcxx=3.4.29
newest() { objdump -T "$1" | grep -o "$2_[0-9.]*" | sed "s/$2_//" | sort -uV | tail -1; }
at_most() { [ "$(printf '%s\n%s\n' "$1" "$2" | sort -V | tail -1)" = "$2" ]; }
status=0
for program in "$@"; do
    name=$(basename "$program")
    needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
    echo "$name needs:" $needed
    extra=$(echo "$needed" | grep -Ev "$allowed" || true)
    if [ -n "$extra" ]; then
        echo "$name needs libraries a plain desktop may lack:" $extra >&2
        status=1
    fi
    glibc=$(newest "$program" GLIBC)
    glibcxx=$(newest "$program" GLIBCXX)
    echo "$name takes symbols of glibc ${glibc:-none} and of the C++ runtime ${glibcxx:-none} at most"
    if [ "$build" != sanitized ]; then
        if [ -n "$glibc" ] && ! at_most "$glibc" "$oldest_glibc"; then
            echo "$name needs glibc $glibc, newer than $oldest_glibc" >&2
            status=1
        fi
        if [ -n "$glibcxx" ] && ! at_most "$glibcxx" "$oldest_glibcxx"; then
            echo "$name needs the C++ runtime's $glibcxx, newer than $oldest_glibcxx" >&2
            status=1
        fi
    fi
done
exit $status
