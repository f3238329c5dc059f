"""weston's scene graph and a client's protocol log, on output as weston and libwayland print it."""

import unittest
from pathlib import Path

from harness.parsers import weston

FIXTURES = Path(__file__).resolve().parents[1] / "fixtures"

PROTOCOL = """\
[2193922.325]  -> xdg_wm_base@3.get_xdg_surface(new id xdg_surface@13, wl_surface@7)
[2193922.340]  -> xdg_toplevel@14.set_min_size(400, 300)
[2193922.345]  -> xdg_toplevel@14.set_max_size(824, 678)
[2193922.362]  -> xdg_toplevel@14.set_max_size(0, 0)
[2193922.363]  -> xdg_toplevel@14.set_max_size(824, 678)
[2193922.357]  -> xdg_toplevel@14.set_app_id("lu.moventa.moventa")
[2193965.003] xdg_toplevel@14.configure(0, 0, array[0])
"""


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

    def test_before_the_shell_and_the_window(self):
        scene = weston.parse_scene_graph("Weston scene graph at 1.0:\n\nOutput 0 (headless):\n"
                                         "\tposition: (0, 0) -> (640, 480)\n\nLayer 0 (pos 0x1):"
                                         "\n\t[no views]\n")
        self.assertEqual(scene.top_levels(), [])
        self.assertFalse(scene.has_panel())
        self.assertIsNone(scene.panel())
        self.assertEqual(scene.outputs, [("headless", weston.Box(0, 0, 640, 480))])


class Protocol(unittest.TestCase):
    def test_requests(self):
        cases = [
            ("set_max_size", ["824, 678", "0, 0", "824, 678"], "824, 678"),
            ("set_app_id", ['"lu.moventa.moventa"'], '"lu.moventa.moventa"'),
            # An event the compositor sent is no request of the client's.
            ("configure", [], None),
            ("set_title", [], None),
        ]
        for request, every, last in cases:
            with self.subTest(request=request):
                self.assertEqual(weston.requests(PROTOCOL, "xdg_toplevel", request), every)
                self.assertEqual(weston.last_request(PROTOCOL, "xdg_toplevel", request), last)


if __name__ == "__main__":
    unittest.main()
