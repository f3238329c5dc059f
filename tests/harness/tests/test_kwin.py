# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""KWin's log, as kwin_wayland writes it with its scripting debug output on: KWin 5.27's and
KWin 6.3's, each with a frame printed and scripts stopped by an error."""

import unittest
from pathlib import Path

from harness.parsers import kwin
from harness.parsers.weston import Box

FIXTURES = Path(__file__).resolve().parents[1] / "fixtures"

# Lines that only look like a print: KWin's scripting about a script, another script's words.
OTHERS = """\
kwin_scripting: js: not printed by a script, but about one
js: a line of another script
js: moventa frame -3 -37 1030 637
kwin_scripting: loading the script /tmp/a.js
"""


class Printed(unittest.TestCase):
    def test_lines_frames_and_errors(self):
        cases = [
            ((FIXTURES / "kwin_5.27.log").read_text(),
             ["moventa frame 100 25 824 549", "moventa before"], [Box(100, 25, 924, 574)],
             ["/home/lea/Schoul Rechnen/session/t2.js:2: error: Property 'noSuchThing' of "
              "object KWin::QtScriptWorkspaceWrapper(0x56254f4de8e0) is not a function",
              "/home/lea/Schoul Rechnen/session/t3.js:1: error: Expected token `numeric "
              "literal'"]),
            ((FIXTURES / "kwin_6.3.log").read_text(),
             ["moventa frame 99 25 826 549", "moventa before"], [Box(99, 25, 925, 574)],
             ["/home/lea/Schoul Rechnen/session/moventa-frame.js:1: error: Property "
              "'clientList' of object KWin::QtScriptWorkspaceWrapper(0x561e3fac09e0) is not a "
              "function",
              "/home/lea/Schoul Rechnen/session/t3.js:1: error: Expected token `numeric "
              "literal'"]),
            (OTHERS, ["a line of another script", "moventa frame -3 -37 1030 637"],
             [Box(-3, -37, 1027, 600)], []),
            ("kwin_core: nothing printed yet\n", [], [], []),
        ]
        for log, lines, boxes, errors in cases:
            with self.subTest(lines=lines):
                self.assertEqual(kwin.printed(log), lines)
                self.assertEqual(kwin.frames(log), boxes)
                self.assertEqual(kwin.script_errors(log), errors)


if __name__ == "__main__":
    unittest.main()
