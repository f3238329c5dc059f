# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""A client's Wayland protocol log: the window's configures, its answers and the pointer, on logs
as libwayland 1.21 (interface@id), 1.23 (interface#id, each message's queue first) and 1.26 (the
time of day as its stamp) write them."""

import unittest
from pathlib import Path

from harness.parsers import protocol
from harness.parsers.weston import Box

FIXTURES = Path(__file__).resolve().parents[1] / "fixtures"

# Under weston: Qt's own frame around the window, a pointer that enters, moves, leaves and comes
# back, the program's own words and a protocol error.
WESTON = """\
[3615181.763]  -> xdg_toplevel@19.set_max_size(0, 0)
[3615181.770]  -> xdg_toplevel@19.set_title("Moventa, the game (1, 2)")
qt.qpa.wayland: a line of the program's own
[3615228.922] xdg_toplevel@19.configure(0, 0, array[0])
[3615228.942] xdg_surface@18.configure(2)
[3615228.960]  -> wl_compositor@4.create_region(new id wl_region@24)
[3615228.961]  -> wl_region@24.add(3, 30, 824, 400)
[3615228.962]  -> wl_region@24.add(3, 430, 824, 122)
[3615228.963]  -> wl_surface@9.set_opaque_region(wl_region@24)
[3615228.964]  -> xdg_surface@18.set_window_geometry(0, 0, 830, 545)
[3615228.974]  -> xdg_surface@18.ack_configure(2)
[3615229.072]  -> xdg_surface@18.set_window_geometry(0, 0, 830, 552)
[3615258.035] wl_pointer@3.enter(6, wl_surface@16, 497.00000000, 474.00000000)
[3617872.656] wl_pointer@3.leave(8, wl_surface@16)
[3617872.761] wl_pointer@3.enter(9, wl_surface@16, 780.00000000, 14.00000000)
[3618179.298] wl_pointer@3.motion(2821116725, 790.00000000, 14.50000000)
[3618179.359] wl_pointer@3.frame()
[3618180.000]  -> wl_surface@9.set_opaque_region(nil)
[3618190.100] xdg_toplevel@19.configure(1024, 568, array[8])
[3618190.120] xdg_surface@18.configure(5)
[3618190.200] {Default Queue} wl_display@1.error(xdg_surface@18, 4, "invalid window geometry size")
"""


class Messages(unittest.TestCase):
    def test_lines(self):
        cases = [
            ("[3608602.598] xdg_toplevel@27.configure(824, 512, array[4])",
             protocol.Message(3608602.598, False, "xdg_toplevel", 27, "configure",
                              ("824", "512", "array[4]"))),
            ("[3608546.717]  -> xdg_toplevel@27.set_title(\"a, b\")",
             protocol.Message(3608546.717, True, "xdg_toplevel", 27, "set_title",
                              ('"a, b"',))),
            ("[3608594.329]  -> wl_compositor@4.create_region(new id wl_region@31)",
             protocol.Message(3608594.329, True, "wl_compositor", 4, "create_region",
                              ("new id wl_region@31",))),
            ("[ 123.500] {Default Queue}  -> wl_surface@15.commit()",
             protocol.Message(123.5, True, "wl_surface", 15, "commit", ())),
            ("[ 988806.708] {Default Queue} xdg_toplevel#15.configure(0, 0, array[0])",
             protocol.Message(988806.708, False, "xdg_toplevel", 15, "configure",
                              ("0", "0", "array[0]"))),
            ("[ 988806.759] {Default Queue}  -> wl_compositor#4.create_region(new id "
             "wl_region#16)",
             protocol.Message(988806.759, True, "wl_compositor", 4, "create_region",
                              ("new id wl_region#16",))),
            ("[ 988816.203]  -> wl_surface#13.frame(new id wl_callback#19)",
             protocol.Message(988816.203, True, "wl_surface", 13, "frame",
                              ("new id wl_callback#19",))),
            ("[19:15:42.100950] {Default Queue}  -> wl_surface#13.set_opaque_region("
             "wl_region#14)",
             protocol.Message(69342100.95, True, "wl_surface", 13, "set_opaque_region",
                              ("wl_region#14",))),
            ("qt.qpa.wayland: Wayland does not support QWindow::requestActivate()", None),
            ("", None),
        ]
        for line, message in cases:
            with self.subTest(line=line):
                self.assertEqual(protocol.parse_message(line), message)


class Window(unittest.TestCase):
    def test_maximised_and_full_screen_under_kwin(self):
        log = protocol.ProtocolLog(
            (FIXTURES / "protocol_kwin_1024x600_libwayland_1.21.log").read_text())
        self.assertEqual(log.configured_sizes(),
                         [(0, 0), (824, 512), (1024, 563), (1024, 600)])
        self.assertEqual(log.window_sizes(), [(824, 512), (824, 512), (1024, 563), (1024, 600)])
        self.assertEqual(log.opaque_areas(),
                         [Box(0, 0, 824, 512), Box(0, 0, 1024, 563), Box(0, 0, 1024, 600)])
        self.assertTrue(log.acknowledged())
        self.assertEqual([m.arguments for m in log.requests("xdg_toplevel", "set_max_size")],
                         [("0", "0")])
        self.assertEqual(log.pointer_at(), None)
        self.assertEqual(log.errors(), [])

    def test_qt_s_frame_under_weston_in_libwayland_1_23_s_words(self):
        log = protocol.ProtocolLog(
            (FIXTURES / "protocol_weston_1024x600_libwayland_1.23.log").read_text())
        self.assertEqual(log.other_lines, [])
        self.assertEqual([m.arguments for m in log.requests("xdg_toplevel", "set_app_id")],
                         [('"lu.moventa.moventa"',)])
        self.assertEqual(log.configured_sizes(), [(0, 0)])
        self.assertEqual(log.window_sizes(), [(830, 545), (830, 552), (830, 552), (830, 552)])
        # The region that the window declared before its first configure, and the one after.
        self.assertEqual(log.opaque_areas(), [Box(3, 30, 827, 542), Box(3, 30, 827, 549)])
        self.assertTrue(log.acknowledged())
        self.assertEqual(log.errors(), [])

    def test_a_frame_of_qt_a_pointer_and_an_error_under_weston(self):
        log = protocol.ProtocolLog(WESTON)
        self.assertEqual(log.other_lines, ["qt.qpa.wayland: a line of the program's own"])
        self.assertEqual(log.requests("xdg_toplevel", "set_title")[0].arguments,
                         ('"Moventa, the game (1, 2)"',))
        self.assertEqual(log.configured_sizes(), [(0, 0), (1024, 568)])
        self.assertEqual(log.window_sizes(), [(830, 545), (830, 552)])
        # Two rectangles make one area; a region of nil declares none.
        self.assertEqual(log.opaque_areas(), [Box(3, 30, 827, 552), None])
        # The last configure is not acknowledged: the window ended first.
        self.assertFalse(log.acknowledged())
        self.assertEqual(log.pointer_at(), (790, 14))
        self.assertEqual(log.errors(),
                         ['wl_display@1.error(xdg_surface@18, 4, "invalid window geometry size")'])

    def test_a_log_before_the_window(self):
        log = protocol.ProtocolLog(WESTON.split("[3615228.922]")[0])
        self.assertEqual((log.configured_sizes(), log.window_sizes(), log.opaque_areas()),
                         ([], [], []))
        self.assertFalse(log.acknowledged())
        self.assertIsNone(log.pointer_at())

    def test_a_pointer_that_left(self):
        log = protocol.ProtocolLog(WESTON.split("[3617872.761]")[0])
        self.assertIsNone(log.pointer_at())


if __name__ == "__main__":
    unittest.main()
