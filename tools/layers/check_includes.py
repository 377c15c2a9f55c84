#!/usr/bin/env python3
"""Checks every project #include against the layering the build declares.

The link check (check_layers.sh) sees only the libraries a program loads; a header
included from a layer above compiles and links as long as it is inline, so the
layering is also read at the include. Each module below lists the modules it
stands on directly; what it may include is its own files and everything it stands
on, directly or not. A module's tests, benchmarks and fuzz targets may use the
same, plus the shared test helpers in tools/testing.

  check_includes.py ROOT    prints every include that reaches upward or sideways
                            and exits 1 when there is one
"""

import os
import re
import sys

ENGINE = ["engine/script", "engine/compiler", "engine/audio", "engine/render", "engine/animator"]

# The modules each module stands on directly, as its CMakeLists.txt links them.
# The longest prefix names a file's module: engine/render/full is part of render.
LAYERS = {
    "base": [],
    "kzoos": ["base"],
    "engine/script": ["base"],
    "engine/compiler": ["engine/script"],
    "engine/audio": ["base"],
    "engine/render": ["engine/script", "kzoos"],
    "engine/animator": ["engine/script", "engine/render", "engine/audio"],
    # The archive records carry the show parameters.
    "archive": ["engine/compiler"],
    "stub": ["archive", "engine/render"],
    "saver": ["archive"] + ENGINE,
    "app/styles": ["engine/compiler"],
    "app/project": ENGINE,
    "app/builder": ["app/project", "archive", "stub"],
    "app/video": ["app/builder"],
    "app/cli": ["app/video", "app/styles"],
    "app/gui/rules": ["app/builder", "app/styles"],
    "app/gui/thumbs": ["app/gui/rules"],
    # The export command makes videos with the video writer.
    "app/gui/widgets": ["app/gui/thumbs", "app/video"] + ENGINE,
    "app/gui": ["app/gui/widgets"],
    "tools/testing": ["base"],
    "tools": ["engine/render"],
}

TEST_FOLDERS = ("tests", "bench", "fuzz")
TEST_HELPERS = "tools/testing"
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".c", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def module_of(path):
    best = None
    for module in LAYERS:
        if (path == module or path.startswith(module + "/")) and (best is None or len(module) > len(best)):
            best = module
    return best


def below(module):
    seen = set()
    stack = list(LAYERS[module])
    while stack:
        m = stack.pop()
        if m not in seen:
            seen.add(m)
            stack.extend(LAYERS[m])
    return seen


def is_test(path, module):
    rest = path[len(module) + 1 :].split("/")
    return any(part in TEST_FOLDERS for part in rest[:-1])


def check(root):
    allowed = {module: below(module) | {module} for module in LAYERS}
    faults = []
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if not d.startswith(".") and d != "build")
        for name in sorted(files):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.relpath(os.path.join(folder, name), root)
            module = module_of(path)
            if module is None:
                continue
            may = set(allowed[module])
            if is_test(path, module):
                may.add(TEST_HELPERS)
            with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
                for number, line in enumerate(source, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    included = match.group(1)
                    if included.startswith("."):
                        included = os.path.normpath(os.path.join(os.path.dirname(path), included))
                    target = module_of(included)
                    if target is not None and target not in may:
                        faults.append(f"{path}:{number}: {module} must not include {match.group(1)} ({target})")
    return faults


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    faults = check(sys.argv[1])
    for fault in faults:
        print(fault)
    if faults:
        print(f"FAIL: {len(faults)} include(s) reach a layer the module does not stand on")
        return 1
    print("ok: every include stays within its module's layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
