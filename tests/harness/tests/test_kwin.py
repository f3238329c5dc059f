"""KWin's log, as kwin_wayland writes it with its scripting debug output on."""

import unittest

from harness.parsers import kwin
from harness.parsers.weston import Box

LOG = """\
Virtual Machine:                        no
kwin_core: Parse error in tiles configuration for monitor "58a7" : "illegal value" Creating
kwin_xkbcommon: XKB: inet:334:58: unrecognized keysym "XF86EmojiPicker"
js: moventa frame 100 25 824 549
js: a line of another script
kwin_scripting: js: not printed by a script, but about one
js: moventa frame -3 -37 1030 637
"""


class Printed(unittest.TestCase):
    def test_lines_and_frames(self):
        cases = [
            (LOG, ["moventa frame 100 25 824 549", "a line of another script",
                   "moventa frame -3 -37 1030 637"],
             [Box(100, 25, 924, 574), Box(-3, -37, 1027, 600)]),
            ("kwin_core: nothing printed yet\n", [], []),
        ]
        for log, lines, boxes in cases:
            with self.subTest(lines=lines):
                self.assertEqual(kwin.printed(log), lines)
                self.assertEqual(kwin.frames(log), boxes)


if __name__ == "__main__":
    unittest.main()
