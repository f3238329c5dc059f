# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""The stored layout's controls, and where a click on one lands on the screen."""

import tempfile
import unittest
from pathlib import Path

from harness.layout import Layout, Rect, designed_places, screen_point

SMALL = """<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <widget class="QMainWindow" name="main">
  <property name="geometry"><rect><x>200</x><y>20</y><width>300</width><height>230</height></rect></property>
  <widget class="QWidget" name="centralWidget">
   <widget class="QPushButton" name="btGo">
    <property name="geometry"><rect><x>10</x><y>20</y><width>40</width><height>30</height></rect></property>
   </widget>
   <widget class="QFrame" name="panel">
    <property name="geometry"><rect><x>100</x><y>50</y><width>150</width><height>100</height></rect></property>
    <widget class="QPushButton" name="btInner">
     <property name="geometry"><rect><x>5</x><y>6</y><width>20</width><height>10</height></rect></property>
    </widget>
   </widget>
  </widget>
  <widget class="QMenuBar" name="menu">
   <property name="geometry"><rect><x>0</x><y>0</y><width>300</width><height>30</height></rect></property>
  </widget>
 </widget>
</ui>
"""


class Controls(unittest.TestCase):
    def test_a_small_layout(self):
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / "small.ui"
            path.write_text(SMALL)
            layout = Layout(path)
        # The menu bar is above the client area, not in it.
        self.assertEqual((layout.client_width, layout.client_height), (300, 200))
        self.assertEqual(layout.control("btGo"), Rect(10, 20, 40, 30))
        # A control inside another stands where its parent puts it.
        self.assertEqual(layout.control("btInner"), Rect(105, 56, 20, 10))
        with self.assertRaises(KeyError):
            layout.control("btGone")

    def test_the_stored_layout(self):
        """The stored layout's client area holds the controls of the table of designed places,
        each of its class at its place, and no other."""
        layout = Layout()
        self.assertEqual((layout.client_width, layout.client_height), (824, 657))
        designed = designed_places()
        self.assertEqual(list(layout.controls), list(designed))
        for name, (kind, rect) in designed.items():
            with self.subTest(name=name):
                self.assertEqual(layout.control(name), rect)
                self.assertEqual(layout.classes[name], kind)


class ScreenPoint(unittest.TestCase):
    def test_scale_and_scroll(self):
        button = designed_places()["btQuestion"][1]  # 717,616 94x31: its middle is 764,631
        cases = [
            ((202, 45), 1.0, (0, 0), (966, 676)),
            ((202, 45), 1.0, (0, 300), (966, 376)),
            ((0, 30), 2.0, (0, 0), (1528, 1292)),
            # The scroll offset is in the layout's pixels: it is scaled with the control.
            ((0, 30), 1.5, (100, 250), (996, 602)),
            ((10, 10), 1.25, (0, 0), (965, 799)),
        ]
        for origin, scale, scroll, expected in cases:
            with self.subTest(scale=scale, scroll=scroll):
                self.assertEqual(screen_point(origin, button, scale, scroll), expected)


if __name__ == "__main__":
    unittest.main()
