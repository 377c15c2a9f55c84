#!/usr/bin/env bash
# Installs the Debian package on this machine with apt, as a user would, checks the
# installed Corvala using only what the package put into /usr/bin, and removes it
# again, checking that nothing of it stays behind:
#   - corvala-cli runs and exports generated pictures to each kind of show, for
#     Linux and for Windows;
#   - the exported screen saver plays on a private X server (its screen is not
#     one flat colour);
#   - corvala opens its main window;
#   - the manual page and the file types are known to man and xdg-mime.
# The screenshots stay in build/screenshots/package-*.png for a person to look at.
# Usage (as root): desktop/tests/package-check.sh PACKAGE.deb BUILD_DIR
# BUILD_DIR lends its corvala-grab for the screenshots; nothing else comes from it.
# The package is removed at the end, also when a check fails.
set -euo pipefail
package=$(realpath "${1:?usage: package-check.sh PACKAGE.deb BUILD_DIR}")
build=$(realpath "${2:?usage: package-check.sh PACKAGE.deb BUILD_DIR}")
cd "$(dirname "$0")/../.."
out=$(pwd)/build/screenshots
mkdir -p "$out"
. scripts/private-xvfb.sh
private_work_folder
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
export DEBIAN_FRONTEND=noninteractive
installed() {
    [ "$(dpkg-query -W -f='${db:Status-Status}' corvala 2>/dev/null)" = installed ]
}
remove_package() {
    installed && apt-get remove -y -qq corvala >"$work/remove.log" 2>&1
    return 0
}
trap 'remove_package; end_private_session' EXIT

# The files of the system as the package may touch them, less what apt and dpkg
# keep about themselves anyway. The desktop's caches are rebuilt by the triggers
# of the install and the removal; their names may come and go, what they hold is
# checked separately.
system_files() {
    find /usr /etc /opt /var/lib -xdev \
        \( -path /var/lib/apt -o -path /var/lib/dpkg -o -path /var/lib/systemd \) -prune -o -print |
        grep -v -e '/mimeinfo\.cache$' -e '/icon-theme\.cache$' | sort
}
packages() {
    dpkg-query -W -f='${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p' | sort
}
known() {
    local state
    state=$(dpkg-query -W -f='${db:Status-Status}' corvala 2>/dev/null) || return 1
    [ "$state" != not-installed ]
}
if known; then
    echo "dpkg knew corvala before the check: purging it first" >&2
    apt-get purge -y -qq corvala >/dev/null
fi
system_files >"$work/files-before.txt"
packages >"$work/packages-before.txt"

apt-get install -y -qq "$package" >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "apt-get install"; }
installed || fail "corvala is not installed after apt-get install"

# From here on, the programs from /usr/bin alone: no build tree on the path or in
# the library path.
export PATH=/usr/bin:/bin LD_LIBRARY_PATH=
for program in corvala corvala-cli Somnara; do
    [ "$(command -v $program)" = /usr/bin/$program ] || fail "$program is not in /usr/bin"
done
version=$(corvala-cli --version | head -n 1) || fail "corvala-cli --version"
[ -n "$version" ] || fail "corvala-cli --version says nothing"

# Each kind of show, from the same generated pictures. The carriers come from
# /usr/lib/corvala: a screen saver starts with the player, a self-installing one
# with the installer, and each holds all six pictures.
scripts/make-samples.sh "$work/pictures"
for kind in cvm scr exe; do
    corvala-cli export "$work/pictures" --kind $kind --stage 1024x768 --quiet --out "$work/show.$kind" \
        >"$work/export-$kind.log" 2>&1 || { cat "$work/export-$kind.log" >&2; fail "export --kind $kind"; }
    corvala-cli archive-info "$work/show.$kind" --json >"$work/info-$kind.json" || fail "archive-info show.$kind"
    pictures=$(grep -o 'sample-[0-9]\.jpg' "$work/info-$kind.json" | sort -u | wc -l)
    [ "$pictures" = 6 ] || fail "show.$kind holds $pictures of the 6 pictures"
done
head -c 4 "$work/show.scr" | grep -q ELF || fail "show.scr is not a program"
head -c 4 "$work/show.exe" | grep -q ELF || fail "show.exe is not a program"
cmp -s -n 4096 "$work/show.scr" "$work/show.exe" && fail "show.exe starts with the player, not the installer"
# The Windows kinds, from the Windows programs the package carries.
for kind in scr exe; do
    corvala-cli export "$work/pictures" --target windows --kind $kind --stage 1024x768 --quiet \
        --out "$work/windows.$kind" >"$work/export-windows-$kind.log" 2>&1 ||
        { cat "$work/export-windows-$kind.log" >&2; fail "export --target windows --kind $kind"; }
    head -c 2 "$work/windows.$kind" | grep -q MZ || fail "windows.$kind is not a Windows program"
    corvala-cli archive-info "$work/windows.$kind" | grep -q 'for Windows' || fail "archive-info windows.$kind"
done

# A screenshot is flat when one colour covers it: nothing was drawn.
colours() {
    gst-launch-1.0 -q filesrc location="$1" ! pngdec ! videoconvert ! video/x-raw,format=RGB \
        ! filesink location="$work/pixels.rgb"
    python3 -c 'import sys; d = open(sys.argv[1], "rb").read(); print(len({d[i:i + 3] for i in range(0, len(d), 3)}))' \
        "$work/pixels.rgb"
}
start_private_xvfb 1024x768
private_user_folders

# The exported screen saver, full screen as XScreenSaver starts it.
CORVALA_AUDIO_SINK=fakesink "$work/show.scr" -root >"$work/saver.log" 2>&1 &
app=$!
sleep 6
kill -0 "$app" 2>/dev/null || { cat "$work/saver.log" >&2; fail "the screen saver ended early"; }
"$build/bin/corvala-grab" "$out/package-saver.png"
kill "$app"
wait "$app" 2>/dev/null || true
app=""
found=$(colours "$out/package-saver.png")
[ "$found" -gt 16 ] || fail "the screen saver's screen has $found colours: nothing was drawn"

# The authoring program's main window, on a project of the same pictures.
# The authoring program's main window, on a project of the same pictures, on a
# fresh server: the saver's last frame stays on the root window.
kill "$xvfb"
wait "$xvfb" 2>/dev/null || true
start_private_xvfb 1024x768
printf '[General]\nstartTip=0\nfntFace=DejaVu Sans\n' >"$XDG_CONFIG_HOME/Quillon/Corvala!.ini"
corvala-cli project-new "$work/pictures" --out "$work/Holiday.cpj" >/dev/null
grab_window package-main '- Corvala!"' 3 corvala "$work/Holiday.cpj"
found=$(colours "$out/package-main.png")
[ "$found" -gt 16 ] || fail "the main window has $found colours: nothing was drawn"

man corvala-cli 2>/dev/null | grep -q 'corvala-cli - ' || fail "man corvala-cli"
# The file types, as a desktop sees them once the package's triggers have run.
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID XDG_DATA_DIRS
printf '\001\000\000\000\006/x.cpj' >"$work/x.cpj"
found=$(xdg-mime query filetype "$work/x.cpj")
[ "$found" = application/x-corvala-project ] || fail "x.cpj is '$found', not application/x-corvala-project"
[ "$(xdg-mime query default application/x-corvala-project)" = corvala.desktop ] ||
    fail "corvala does not open projects"

# The removal: no file of the package stays, nor any the install made, and the
# desktop's caches forget Corvala's file types and menu entry.
dpkg-query -L corvala >"$work/package-files.txt"
apt-get remove -y -qq corvala >"$work/remove.log" 2>&1 || { cat "$work/remove.log" >&2; fail "apt-get remove"; }
known && fail "dpkg still keeps corvala ($(dpkg-query -W -f='${db:Status-Status}' corvala))"
# Dependencies apt had to bring stay after a removal, as they should; they are
# purged here so that the comparison sees Corvala's files alone.
mapfile -t pulled < <(comm -13 "$work/packages-before.txt" <(packages))
if [ ${#pulled[@]} -gt 0 ]; then
    echo "apt-get install brought ${pulled[*]}: purging them again"
    apt-get purge -y -qq "${pulled[@]}" >/dev/null
fi
system_files >"$work/files-after.txt"
if ! diff "$work/files-before.txt" "$work/files-after.txt"; then
    fail "the files above differ between before the install and after the removal"
fi
while read -r file; do
    [ "$file" = /. ] || [ -d "$file" ] || [ ! -e "$file" ] || fail "$file stays after the removal"
done <"$work/package-files.txt"
for cache in /usr/share/applications/mimeinfo.cache /usr/share/mime/globs2 \
    /usr/share/icons/hicolor/icon-theme.cache; do
    [ ! -e "$cache" ] || ! grep -q corvala "$cache" || fail "$cache still knows corvala"
done
echo "the package installs, works from /usr/bin ($version) and leaves nothing behind"
echo "screenshots: $out/package-saver.png $out/package-main.png"
