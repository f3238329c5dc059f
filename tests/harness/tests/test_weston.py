# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""weston's scene graph, on output as weston prints it."""

import unittest
from pathlib import Path

from harness.parsers import weston

FIXTURES = Path(__file__).resolve().parents[1] / "fixtures"

class SceneGraph(unittest.TestCase):
    def test_a_window_on_a_small_output(self):
        scene = weston.parse_scene_graph((FIXTURES / "weston_scene_1024x600.txt").read_text())
        self.assertEqual(scene.outputs, [("headless", weston.Box(0, 0, 1024, 600))])
        self.assertTrue(scene.has_panel())
        self.assertEqual(scene.panel().position, weston.Box(0, 0, 1024, 32))
        [window] = scene.top_levels()
        self.assertEqual(window.title_and_app_id, ("Moventa", "lu.moventa.moventa"))
        self.assertEqual(window.layer, 5)
        self.assertEqual(window.position, weston.Box(143, 32, 973, 632))
        self.assertEqual((window.opaque.width, window.opaque.height), (824, 567))
        background = [view for view in scene.views if view.description.startswith("background")]
        self.assertTrue(background[0].fully_opaque)
        self.assertIsNone(background[0].opaque)

    def test_a_window_in_weston_16_s_words(self):
        scene = weston.parse_scene_graph(
            (FIXTURES / "weston_16_scene_1024x600.txt").read_text())
        self.assertEqual(scene.outputs, [("headless", weston.Box(0, 0, 1024, 600))])
        self.assertEqual(scene.panel().position, weston.Box(0, 0, 1024, 32))
        [window] = scene.top_levels()
        self.assertEqual(window.title_and_app_id, ("Moventa", "lu.moventa.moventa"))
        self.assertEqual((window.layer, window.pid), (5, 2985))
        self.assertEqual(window.position, weston.Box(143, 38, 973, 590))
        self.assertEqual((window.opaque.width, window.opaque.height), (824, 519))

    def test_before_the_shell_and_the_window(self):
        scene = weston.parse_scene_graph("Weston scene graph at 1.0:\n\nOutput 0 (headless):\n"
                                         "\tposition: (0, 0) -> (640, 480)\n\nLayer 0 (pos 0x1):"
                                         "\n\t[no views]\n")
        self.assertEqual(scene.top_levels(), [])
        self.assertFalse(scene.has_panel())
        self.assertIsNone(scene.panel())
        self.assertEqual(scene.outputs, [("headless", weston.Box(0, 0, 640, 480))])


if __name__ == "__main__":
    unittest.main()
