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


if __name__ == "__main__":
    unittest.main()
