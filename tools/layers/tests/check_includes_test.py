#!/usr/bin/env python3
"""The include check on small trees made for each case: one file with one include."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "check_includes.py")

# (file, what it includes, whether the check accepts it)
CASES = [
    ("engine/compiler/Params.h", "engine/script/Value.h", True),
    ("engine/compiler/Params.h", "base/Result.h", True),  # below, not directly
    ("engine/compiler/Params.h", "engine/render/Mode.h", False),  # beside
    ("engine/audio/Track.h", "engine/script/Location.h", False),
    ("engine/script/Stage.h", "engine/compiler/Params.h", False),  # above
    ("engine/render/full/Source.cpp", "engine/render/Camera.h", True),  # the same layer
    ("base/tests/FileTest.cpp", "tools/testing/TestFiles.h", True),
    ("base/AtomicFile.cpp", "tools/testing/TestFiles.h", False),  # helpers are for tests only
    ("stub/tests/Fixture.h", "app/builder/ShowBuilder.h", False),
    ("stub/tests/Fixture.h", "saver/tests/PlayerProcess.h", False),
    ("app/video/tests/VideoTest.cpp", "app/cli/tests/CliRunner.h", False),
    ("app/cli/tests/CliTest.cpp", "app/video/VideoWriter.h", True),
    ("app/gui/widgets/Page.cpp", "stub/SaverFolders.h", True),
    ("saver/Window.cpp", "../app/project/ProjectDoc.h", False),  # a relative path is resolved
    ("saver/Window.cpp", "CShowSaverWnd.h", True),
    ("kzoos/KzoMsgQ.cpp", "engine/script/Value.h", False),
]


def run_check(root):
    return subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)


class CheckIncludesTest(unittest.TestCase):
    def test_each_include(self):
        for source, included, accepted in CASES:
            with self.subTest(source=source, included=included), tempfile.TemporaryDirectory() as root:
                os.makedirs(os.path.join(root, os.path.dirname(source)))
                with open(os.path.join(root, source), "w") as out:
                    out.write(f'#pragma once\n\n#include "{included}"\n#include <vector>\n')
                result = run_check(root)
                self.assertEqual(result.returncode, 0 if accepted else 1, result.stdout)
                if not accepted:
                    self.assertIn(f"{source}:3:", result.stdout)


if __name__ == "__main__":
    unittest.main()
