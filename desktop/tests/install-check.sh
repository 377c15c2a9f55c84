#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks it as a desktop sees it:
# every file in its place, programs that load from the installed tree alone, a
# valid menu entry and software centre entry, Corvala's file types known once its MIME package is installed
# into the user's data folder, and the installed program finding its tips and
# guide in the installed data folder.
# Usage: install-check.sh BUILD_DIR
set -euo pipefail
build=$(realpath "${1:?usage: install-check.sh BUILD_DIR}")
source_dir=$(realpath "$(dirname "$0")/../..")
. "$source_dir"/scripts/private-xvfb.sh
private_work_folder
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "install"; }

for file in bin/corvala bin/corvala-cli bin/Somnara \
    lib/corvala/libCorvalaEngine.so lib/corvala/libKzoOs.so lib/corvala/libSomnapak.so lib/corvala/libSetura.so \
    share/corvala/Tips.txt share/corvala/help/guide.html \
    share/applications/corvala.desktop share/applications/somnara.desktop share/mime/packages/corvala.xml \
    share/icons/hicolor/scalable/apps/corvala.svg share/icons/hicolor/48x48/apps/corvala.png \
    share/icons/hicolor/256x256/apps/corvala.png share/metainfo/io.corvala.Corvala.metainfo.xml \
    share/icons/hicolor/scalable/mimetypes/application-x-corvala-style.svg \
    share/icons/hicolor/48x48/mimetypes/application-x-corvala-project.png \
    share/doc/corvala/copyright share/doc/corvala/changelog.gz \
    share/man/man1/corvala.1.gz share/man/man1/corvala-cli.1.gz share/man/man1/Somnara.1.gz; do
    [ -s "$prefix/$file" ] || fail "$file is not installed"
done

# The installed programs load from the installed tree, never from the build tree.
for program in bin/corvala bin/corvala-cli bin/Somnara lib/corvala/libCorvalaEngine.so; do
    if ldd "$prefix/$program" | grep -q 'not found'; then
        ldd "$prefix/$program" >&2
        fail "$program misses a library"
    fi
    if readelf -d "$prefix/$program" | grep -E 'R(UN)?PATH' | grep -qF "$build"; then
        fail "$program still looks into the build tree"
    fi
done
"$prefix/bin/corvala-cli" --version >/dev/null || fail "the installed corvala-cli does not run"
# The installed command line finds the installed carriers: a self-installing
# screen saver starts with the installer and carries the player.
gst-launch-1.0 -q videotestsrc num-buffers=1 ! video/x-raw,width=64,height=48 ! pngenc \
    ! filesink location="$work/picture.png"
"$prefix/bin/corvala-cli" export "$work/picture.png" --kind exe --out "$work/show.exe" >"$work/export.log" 2>&1 ||
    { cat "$work/export.log" >&2; fail "the installed corvala-cli cannot export"; }
cmp -n "$(stat -c %s "$build/bin/corvala-setup")" "$build/bin/corvala-setup" "$work/show.exe" ||
    fail "the export does not start with the installer"

file "$prefix/share/icons/hicolor/48x48/apps/corvala.png" | grep -q '48 x 48' || fail "the 48 x 48 icon"
for page in corvala corvala-cli Somnara; do
    zcat "$prefix/share/man/man1/$page.1.gz" | grep -q '^\.TH' || fail "$page.1.gz is not a manual page"
done

desktop-file-validate "$prefix/share/applications/corvala.desktop" || fail "corvala.desktop"
desktop-file-validate "$prefix/share/applications/somnara.desktop" || fail "somnara.desktop"
# Every icon the menu entry and the file types name is drawn in the theme.
for icon in apps/$(sed -n 's/^Icon=//p' "$prefix/share/applications/corvala.desktop") \
    $(sed -n 's|.*<icon name="\([^"]*\)".*|mimetypes/\1|p' "$prefix/share/mime/packages/corvala.xml"); do
    [ -s "$prefix/share/icons/hicolor/scalable/$icon.svg" ] || fail "the icon $icon is not installed"
    [ -s "$prefix/share/icons/hicolor/48x48/$icon.png" ] || fail "the icon $icon has no 48 x 48 picture"
done
appstreamcli validate --no-net "$prefix/share/metainfo/io.corvala.Corvala.metainfo.xml" >"$work/appstream.log" ||
    { cat "$work/appstream.log" >&2; fail "io.corvala.Corvala.metainfo.xml"; }

# The file types, as xdg-mime sees them on a desktop it does not know.
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID
export HOME=$work/home XDG_DATA_HOME=$work/home/.local/share XDG_CONFIG_HOME=$work/home/.config
export XDG_DATA_DIRS=/usr/local/share:/usr/share
mkdir -p "$XDG_DATA_HOME/mime/packages" "$XDG_CONFIG_HOME"
cp "$prefix/share/mime/packages/corvala.xml" "$XDG_DATA_HOME/mime/packages/"
update-mime-database "$XDG_DATA_HOME/mime"
printf '\001\000\000\000\006/x.cpj' >"$work/x.cpj"
head -c 300 /dev/zero >"$work/x.cvm"
printf '[General]\r\nName=x\r\n' >"$work/x.qst"
for pair in cpj:application/x-corvala-project cvm:application/x-corvala-show qst:application/x-corvala-style; do
    extension=${pair%%:*}
    expected=${pair#*:}
    found=$(xdg-mime query filetype "$work/x.$extension")
    [ "$found" = "$expected" ] || fail "x.$extension is '$found', not $expected"
done
# A show archive opens with the player.
mkdir -p "$XDG_DATA_HOME/applications"
cp "$prefix/share/applications/"*.desktop "$XDG_DATA_HOME/applications/"
update-desktop-database "$XDG_DATA_HOME/applications"
handler=$(xdg-mime query default application/x-corvala-show)
[ "$handler" = somnara.desktop ] || fail "show archives open with '$handler', not somnara.desktop"

# The installed program finds its data folder beside its own folder: it records
# that folder as the installation folder before the first window opens.
start_private_xvfb 1024x768
settings="$XDG_CONFIG_HOME/Quillon/Corvala!.ini"
mkdir -p "$(dirname "$settings")"
printf '[General]\nstartTip=0\n' >"$settings"
"$prefix/bin/corvala" >"$work/corvala.log" 2>&1 &
app=$!
for _ in $(seq 1 300); do
    grep -q '^instPath=' "$settings" && break
    kill -0 "$app" 2>/dev/null || { cat "$work/corvala.log" >&2; fail "corvala ended early"; }
    sleep 0.1
done
kill "$app"
wait "$app" 2>/dev/null || true
app=""
recorded=$(sed -n 's/^instPath=//p' "$settings")
[ "$recorded" = "$prefix/share/corvala" ] || fail "the installed corvala uses '$recorded' as its data folder"
echo "installed into $prefix: programs, libraries, data, menu entry, icons, file types and manual pages check out"
