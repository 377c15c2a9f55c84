#!/usr/bin/env bash
# An exported screen saver plays on a machine that has only the C library, the
# X11 client libraries and a GL driver: it is started in a root folder made here
# with nothing else in it (entered with unshare and chroot, so no library of this
# machine can be found by accident), once without GStreamer and once with it.
# Both times the show must draw (the screen is not one flat colour); without
# GStreamer the saver says once on standard error that it plays silently, with
# it the sound reaches the audio output.
#
# The X server runs outside the root: the saver reaches it through its abstract
# socket, so the root holds no server, no fonts and no sockets folder.
#
# Usage: [SCREENSHOTS=DIR] minimal-root.sh BUILD_DIR
# (with corvala-cli, corvala-grab and the carriers built); SCREENSHOTS keeps the
# two screenshots as DIR/minimal-root-silent.png and DIR/minimal-root-sound.png.
set -euo pipefail

if [ "$(id -u)" -ne 0 ] || ! unshare --mount true 2>/dev/null; then
    echo "needs root and unshare: skipped"
    exit 77
fi
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
cli="$build/bin/corvala-cli"
grab="$build/bin/corvala-grab"
multiarch=$(gcc -print-multiarch 2>/dev/null || echo x86_64-linux-gnu)
libdir=/usr/lib/$multiarch

. "$here/../../scripts/private-xvfb.sh"
# $app is the saver under test while it runs.
private_work_folder corvala-minimal-root

# A show of three pictures and a sound, made with GStreamer's test sources.
mkdir "$work/pictures"
for pattern in smpte ball pinwheel; do
    gst-launch-1.0 -q videotestsrc pattern=$pattern num-buffers=1 ! video/x-raw,width=320,height=240 \
        ! jpegenc ! filesink location="$work/pictures/$pattern.jpg"
done
gst-launch-1.0 -q audiotestsrc num-buffers=200 ! audio/x-raw,rate=22050,channels=1 ! wavenc \
    ! filesink location="$work/tone.wav"
"$cli" export "$work/pictures" --audio1 "$work/tone.wav" --kind scr --fps 25 --stage 1024x768 \
    --quiet --out "$work/show.scr" >/dev/null

# copy_with_libraries ROOT FILE...: each file at its own path in ROOT, with every
# library the loader resolves for it. Files are hard links where the file system
# allows, so a root costs little; /lib and /lib64 are links into /usr as on a
# merged-/usr system.
copy_into() {
    local root=$1 file=$2 target
    target="$root$(cd "$(dirname "$file")" && pwd -P)/$(basename "$file")"
    [ -e "$target" ] && return 0
    mkdir -p "$(dirname "$target")"
    cp -lL "$file" "$target" 2>/dev/null || cp -L "$file" "$target"
}
copy_with_libraries() {
    local root=$1 file library
    shift
    for file in "$@"; do
        copy_into "$root" "$file"
        for library in $(ldd "$file" 2>/dev/null | grep -o '/[^ ]*'); do
            copy_into "$root" "$library"
        done
    done
}
make_root() {
    local root=$1
    mkdir -p "$root/usr/lib" "$root/usr/lib64" "$root/tmp" "$root/proc" "$root/dev"
    ln -s usr/lib "$root/lib"
    ln -s usr/lib64 "$root/lib64"
    chmod 1777 "$root/tmp"
    mknod -m 666 "$root/dev/null" c 1 3
    cp "$work/show.scr" "$root/show.scr"
    # The player and its libraries: the C library and the X11 client libraries.
    copy_with_libraries "$root" "$root/show.scr"
    # Mesa's EGL through the GL vendor library, and its software rasteriser.
    copy_with_libraries "$root" "$libdir/libEGL.so.1" "$libdir/libEGL_mesa.so.0" "$libdir/dri/swrast_dri.so"
    mkdir -p "$root/usr/share/glvnd/egl_vendor.d"
    cp /usr/share/glvnd/egl_vendor.d/50_mesa.json "$root/usr/share/glvnd/egl_vendor.d/"
}
add_gstreamer() {
    local root=$1 plugins=$libdir/gstreamer-1.0 plugin
    copy_with_libraries "$root" "$libdir/libgstreamer-1.0.so.0"
    # What playbin needs for a WAV file, the balance stage and a file output.
    for plugin in coreelements playback typefindfunctions audioconvert audioresample volume wavparse \
        audiofx wavenc; do
        copy_with_libraries "$root" "$plugins/libgst$plugin.so"
    done
}

# run_saver ROOT NAME [VARIABLE=VALUE...]: plays the show in ROOT on the private
# server until a screenshot shows the pictures (many colours, where the building
# screen's text has two; about 35 s at most on a loaded machine), then ends
# it; its standard error is left in $work/NAME.err and the screenshot in
# $work/NAME.png.
run_saver() {
    local root=$1 name=$2
    shift 2
    env -i DISPLAY="$DISPLAY" HOME=/tmp TMPDIR=/tmp "$@" \
        "$(command -v unshare)" --mount --mount-proc="$root/proc" "$(command -v chroot)" "$root" \
        /show.scr -root \
        2>"$work/$name.err" &
    app=$!
    local drawn=no
    sleep 3
    for _ in $(seq 1 15); do
        if ! kill -0 "$app" 2>/dev/null; then
            break
        fi
        if "$grab" "$work/$name.png" && python3 "$here/png-colours.py" "$work/$name.png" 200 >/dev/null; then
            drawn=yes
            break
        fi
        sleep 2
    done
    # The sound starts after the first picture (GStreamer first reads its plugins
    # in the root): the sound run waits for its output to fill, 10 s at most.
    if [ -n "${heard_file:-}" ]; then
        for _ in $(seq 1 20); do
            [ "$(stat -c %s "$heard_file" 2>/dev/null || echo 0)" -gt 4096 ] && break
            sleep 0.5
        done
    else
        sleep 1
    fi
    kill -TERM "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
    app=""
    echo "$name: standard error:"
    sed 's/^/  /' "$work/$name.err"
    if [ "$drawn" != yes ]; then
        echo "FAIL: $name: the show drew no picture" >&2
        return 1
    fi
    echo "$name: the show drew: $(python3 "$here/png-colours.py" "$work/$name.png" 200)"
    if [ -n "${SCREENSHOTS:-}" ]; then
        mkdir -p "$SCREENSHOTS"
        cp "$work/$name.png" "$SCREENSHOTS/minimal-root-$name.png"
    fi
}

# The smallest screen a full-screen show is laid out for.
start_private_xvfb 1024x768

status=0

started=$SECONDS
make_root "$work/plain"
echo "root without GStreamer: $(du -sh --apparent-size "$work/plain" | cut -f1)," \
    "$(find "$work/plain" -type f | wc -l) files"
run_saver "$work/plain" silent || status=1
silent_lines=$(grep -c 'audio disabled' "$work/silent.err" || true)
if [ "$silent_lines" -ne 1 ]; then
    echo "FAIL: without GStreamer the saver said $silent_lines times that it plays silently, not once" >&2
    status=1
fi

make_root "$work/sound"
add_gstreamer "$work/sound"
echo "root with GStreamer: $(du -sh --apparent-size "$work/sound" | cut -f1)," \
    "$(find "$work/sound" -type f | wc -l) files"
heard_file="$work/sound/tmp/heard.wav"
run_saver "$work/sound" sound GST_REGISTRY=/tmp/registry.bin GST_REGISTRY_FORK=no \
    CORVALA_AUDIO_SINK="wavenc ! filesink location=/tmp/heard.wav" || status=1
if grep -q 'audio disabled' "$work/sound.err"; then
    echo "FAIL: with GStreamer the saver played silently" >&2
    status=1
fi
heard=$(stat -c %s "$heard_file" 2>/dev/null || echo 0)
echo "sound written by the saver's audio output: $heard bytes"
if [ "$heard" -le 4096 ]; then
    echo "FAIL: with GStreamer no sound reached the audio output" >&2
    status=1
fi
echo "took $((SECONDS - started)) s"
exit $status
