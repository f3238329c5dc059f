# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""xprop's reports of a window's properties, as xprop prints them."""

import unittest

from harness.parsers import xprop

# A window under openbox, with the properties asked in this order.
FRAMED = """_NET_FRAME_EXTENTS(CARDINAL) = 1, 1, 20, 5
WM_NAME(STRING) = "Moventa"
_NET_WM_STATE(ATOM) = 
"""


class Values(unittest.TestCase):
    def test_reports(self):
        cases = [
            (FRAMED, "_NET_FRAME_EXTENTS", (1, 1, 20, 5)),
            ("_NET_FRAME_EXTENTS = 4, 4, 30, 4\n", "_NET_FRAME_EXTENTS", (4, 4, 30, 4)),
            # Not yet set by the window manager, or no such atom on the display yet.
            ("_NET_FRAME_EXTENTS:  not found.\n", "_NET_FRAME_EXTENTS", None),
            ("_NET_FRAME_EXTENTS:  no such atom on any window.\n", "_NET_FRAME_EXTENTS", None),
            # The window is gone: xprop writes the property's name without a line end.
            ("_NET_FRAME_EXTENTS", "_NET_FRAME_EXTENTS", None),
            ("", "_NET_FRAME_EXTENTS", None),
            # Another property whose name begins with the one asked for is not it.
            ("_NET_FRAME_EXTENTS_X(CARDINAL) = 9, 9, 9, 9\n", "_NET_FRAME_EXTENTS", None),
        ]
        for text, name, expected in cases:
            with self.subTest(text=text):
                self.assertEqual(xprop.cardinals(text, name), expected)

    def test_values_that_are_no_numbers(self):
        self.assertEqual(xprop.values(FRAMED, "WM_NAME"), ('"Moventa"',))
        self.assertEqual(xprop.values(FRAMED, "_NET_WM_STATE"), ())
        with self.assertRaises(ValueError):
            xprop.cardinals(FRAMED, "WM_NAME")


if __name__ == "__main__":
    unittest.main()
