#!/usr/bin/env bash
# The installer at the front of every self-installing screen saver runs where
# Corvala was never installed, as the player does: every library it needs must be
# one the player needs too (never Qt), both as the program file names them and as
# the loader resolves them.
# Usage: installer-needs.sh INSTALLER PLAYER
set -euo pipefail
needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | sort -u; }
loaded() { ldd "$1" | awk '{print $1}' | grep -v '^linux-vdso' | sort -u; }
installer=$1
player=$2
echo "installer needs:"
needed "$installer"
status=0
if needed "$installer" | grep -Ei 'qt|vips|corvala|kzoos|somnapak|setura'; then
    echo "the installer needs a library that a desktop without Corvala lacks" >&2
    status=1
fi
for list in needed loaded; do
    extra=$(comm -23 <($list "$installer") <($list "$player"))
    if [ -n "$extra" ]; then
        echo "the installer needs what the player does not ($list):" >&2
        echo "$extra" >&2
        status=1
    fi
done
exit $status
