# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""xwininfo's report of one window, on reports as xwininfo prints them."""

import unittest
from pathlib import Path

from harness.parsers import xwininfo

FIXTURES = Path(__file__).resolve().parents[1] / "fixtures"

ROOT = """
xwininfo: Window id: 0x50d (the root window) (has no name)

  Absolute upper-left X:  0
  Absolute upper-left Y:  0
  Width: 1366
  Height: 768
  Border width: 0
  Map State: IsViewable
"""
# A window placed partly off the screen, with a border, a quote in its name, not mapped.
OFF_SCREEN = """
xwininfo: Window id: 0x40000a "Resultat \\"1\\""

  Absolute upper-left X:  -12
  Absolute upper-left Y:  -30
  Relative upper-left X:  0
  Relative upper-left Y:  0
  Width: 300
  Height: 120
  Border width: 2
  Map State: IsUnMapped
  -geometry 300x120-1078+-30
"""


class Parse(unittest.TestCase):
    def test_reports(self):
        cases = [
            ((FIXTURES / "xwininfo_main_window.txt").read_text(),
             (0x200006, "Moventa", 202, 24, 824, 678, 0, "IsViewable")),
            (ROOT, (0x50D, None, 0, 0, 1366, 768, 0, "IsViewable")),
            (OFF_SCREEN, (0x40000A, 'Resultat "1"', -12, -30, 300, 120, 2, "IsUnMapped")),
        ]
        for text, expected in cases:
            with self.subTest(expected=expected):
                info = xwininfo.parse(text)
                self.assertEqual((info.id, info.name, info.x, info.y, info.width, info.height,
                                  info.border, info.map_state), expected)

    def test_the_absolute_place_is_read_not_the_relative_one(self):
        info = xwininfo.parse(OFF_SCREEN)
        self.assertEqual(info.fields["Relative upper-left X"], "0")
        self.assertEqual(info.x, -12)

    def test_what_is_no_report_is_refused(self):
        for text in ['xwininfo: error: No window with name "Moventa" exists!', "",
                     "xwininfo: Window id: 0x1 \"x\"\n  Width: 3\n"]:
            with self.subTest(text=text):
                with self.assertRaises(ValueError):
                    xwininfo.parse(text)


# The root's children as xwininfo -root -tree prints them: the program's main window, its hidden
# leader and selection owner, and a menu with a child of its own placed partly off the screen.
TREE = """
xwininfo: Window id: 0x50d (the root window) (has no name)

  Root window id: 0x50d (the root window) (has no name)
  Parent window id: 0x0 (none)
     4 children:
     0x200008 "moventa": ()  1x1+0+0  +0+0
     0x200006 "Moventa": ("moventa" "moventa")  824x678+202+24  +202+24
     0x200010 "moventa": ("moventa" "moventa")  120x80+-10+-4  +-10+-4
        1 child:
        0x200011 (has no name): ()  100x20+2+2  +-8+-2
     0x200004 "Qt Selection Owner for moventa": ()  3x3+0+0  +0+0
"""


class Tree(unittest.TestCase):
    def test_windows(self):
        self.assertEqual(
            [(w.id, w.name, w.instance, w.wm_class, w.x, w.y, w.width, w.height, w.depth)
             for w in xwininfo.tree(TREE)],
            [(0x200008, "moventa", None, None, 0, 0, 1, 1, 1),
             (0x200006, "Moventa", "moventa", "moventa", 202, 24, 824, 678, 1),
             (0x200010, "moventa", "moventa", "moventa", -10, -4, 120, 80, 1),
             (0x200011, None, None, None, -8, -2, 100, 20, 2),
             (0x200004, "Qt Selection Owner for moventa", None, None, 0, 0, 3, 3, 1)])

    def test_a_root_without_children_has_none(self):
        root_only = TREE.split("     4 children:")[0] + "     0 children.\n"
        self.assertEqual(xwininfo.tree(root_only), [])

    def test_what_is_no_tree_is_refused(self):
        for text in [(FIXTURES / "xwininfo_main_window.txt").read_text(), "",
                     "xwininfo: error: unable to open display ':7'"]:
            with self.subTest(text=text[:40]):
                with self.assertRaises(ValueError):
                    xwininfo.tree(text)


if __name__ == "__main__":
    unittest.main()
