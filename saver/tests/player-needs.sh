#!/usr/bin/env bash
# The player runs where Corvala was never installed: its program file may need
# only the desktop's common libraries, never Qt, libvips or a Corvala library.
set -euo pipefail
needed=$(readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
echo "$needed"
if echo "$needed" | grep -Ei 'qt|vips|corvala|kzoos|somnapak|setura'; then
    echo "the player needs a library it must carry or do without" >&2
    exit 1
fi
