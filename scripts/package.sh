#!/usr/bin/env bash
# Builds the Debian package in a clean build folder (build/package) and checks it
# with lintian. Prints the package's path on its last line.
#
# The build uses the default preset's settings without the tests and benchmarks:
# the same compiler flags as ./scripts/test.sh, so after a test run nearly every
# object comes from the compiler cache. The programs are stripped as they are
# packed.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
build=build/package
rm -rf "$build"
cmake --preset default -B "$build" -DBUILD_TESTING=OFF -DCORVALA_BENCHMARKS=OFF >/dev/null
cmake --build "$build"
(cd "$build" && cpack -G DEB >cpack.log) || { cat "$build/cpack.log" >&2; exit 1; }
package=$(realpath "$build"/corvala_*_amd64.deb)

# CPack adds a postinst and a postrm that run ldconfig whenever a library lies
# below /usr/lib. Ours are private (the engine and the carriers in /usr/lib/corvala,
# found through the programs' RUNPATH), so ldconfig has nothing to do there; and a
# postrm keeps a removed package on dpkg's books ("rc") until it is purged. CPack
# has no switch for this, so the package is packed again without them.
unpacked=$build/unpacked
dpkg-deb -R "$package" "$unpacked"
rm -f "$unpacked"/DEBIAN/postinst "$unpacked"/DEBIAN/postrm
dpkg-deb --root-owner-group -b "$unpacked" "$package" >/dev/null
rm -rf "$unpacked"

# The history's newest entry is the version being packed.
version=$(dpkg-deb -f "$package" Version)
logged=$(dpkg-parsechangelog -l desktop/doc/changelog -S Version)
if [ "$logged" != "$version" ]; then
    echo "desktop/doc/changelog's newest entry is $logged, the package is $version" >&2
    exit 1
fi

# Every warning and error fails the build, except these:
# - shared-library-lacks-prerequisites: the carriers (libSomnapak.so, libSetura.so)
#   hold the player and the installer as read-only data and nothing else; they
#   need no C library, and the builder only reads their bytes.
# - embedded-library: the player they carry links libjpeg-turbo, libpng and zlib
#   statically on purpose, so an exported screen saver plays on a machine that
#   has none of them; the installed programs themselves use the system's.
lintian --fail-on error,warning --tag-display-limit 0 \
    --suppress-tags shared-library-lacks-prerequisites,embedded-library "$package"
echo "$package"
