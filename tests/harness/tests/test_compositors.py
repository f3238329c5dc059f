# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""The desktops' compositors as sessions: each compositor's socket and bus in the short runtime
folder whatever the scratch folder's depth, its own means of looking at its windows answering,
and nothing of it left afterwards."""

import os
import sys
import tempfile
import unittest
from pathlib import Path

from harness import Failure
from harness.compositors import CompositorSession, KWinSession, MutterSession, NestedWestonSession
from harness.parsers import weston, xwininfo
from harness.session import TEMPORARY_ROOT
from harness.wait import wait_until


class CompositorCase(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        self.scratch = Path(self.folder.name) / ("deep-" * 30) / "session"

    def check_session(self, session, bus_name):
        """The session's socket, its bus with the compositor on it as bus_name (unless None),
        and the session told that it is a Wayland one."""
        self.assertEqual(session.runtime.parent.parent, TEMPORARY_ROOT)
        self.assertTrue((session.runtime / session.env["WAYLAND_DISPLAY"]).is_socket())
        self.assertEqual(session.env["XDG_SESSION_TYPE"], "wayland")
        self.assertTrue(session.env["DBUS_SESSION_BUS_ADDRESS"].startswith(
            f"unix:path={session.runtime}/bus,"))
        if bus_name is not None:
            names = session.run(["dbus-send", "--session", "--print-reply",
                                 "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                                 "org.freedesktop.DBus.ListNames"],
                                capture_output=True, text=True).stdout
            self.assertIn(f'"{bus_name}"', names)
        return session.runtime.parent, [server.pid for server in session._servers]

    def check_gone(self, folder, pids):
        self.assertFalse(folder.exists())
        for pid in pids:
            self.assertFalse(os.path.exists(f"/proc/{pid}"), pid)


# A stand-in compositor: opens its socket, and only after a while takes its name on the session
# bus, or ends instead when the name is left empty.
LATE_COMPOSITOR = """
import os, socket, sys, time
from gi.repository import Gio, GLib
path, name, delay = sys.argv[1:]
listening = socket.socket(socket.AF_UNIX)
listening.bind(os.path.join(os.environ["XDG_RUNTIME_DIR"], path))
listening.listen()
time.sleep(float(delay))
if not name:
    sys.exit(3)
bus = Gio.bus_get_sync(Gio.BusType.SESSION)
bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
              "RequestName", GLib.Variant("(su)", (name, 0)), None, 0, -1, None)
time.sleep(600)
"""


class LateCompositor(CompositorSession):
    NAME = "late"
    BUS_NAME = "org.moventa.LateCompositor"

    def __init__(self, scratch, name):
        super().__init__(scratch)
        self.name_to_take = name

    def command(self):
        return [sys.executable, "-c", LATE_COMPOSITOR, self.socket, self.name_to_take, "1"]


class LateToTheBus(CompositorCase):
    """A compositor that takes its name on the bus a while after opening its socket, as mutter
    does on a busy machine."""

    def test_the_session_is_ready_once_the_name_is_taken(self):
        with LateCompositor(self.scratch, LateCompositor.BUS_NAME) as session:
            left = self.check_session(session, LateCompositor.BUS_NAME)
        self.check_gone(*left)

    def test_a_compositor_ending_before_its_name_fails_the_session(self):
        with self.assertRaisesRegex(Failure, "ended with status 3"):
            with LateCompositor(self.scratch, ""):
                pass


class Mutter(CompositorCase):
    def test_a_session_at_a_deep_path(self):
        with MutterSession(self.scratch, "800x600") as session:
            self.assertNotIn("DISPLAY", session.env)
            left = self.check_session(session, "org.gnome.Mutter.DisplayConfig")
        self.check_gone(*left)


class KWin(CompositorCase):
    def test_a_session_at_a_deep_path_runs_scripts(self):
        with KWinSession(self.scratch, "800x600") as session:
            self.assertNotIn("DISPLAY", session.env)
            left = self.check_session(session, "org.kde.KWin")
            # No window yet: the script prints nothing of one, and the log has its other line.
            session.run_script("moventa-test", 'print("moventa frame 1 2 3 4");\n'
                                               f'print("moventa frames " + '
                                               f'{session.WINDOWS}.length);\n')
            wait_until(lambda: "moventa frames 0" in session.printed(), 10,
                       "the script's print", alive=session.scripts_alive)
            self.assertEqual(session.frames(), [weston.Box(1, 2, 4, 6)])
            # A script that stops at an error says so, instead of leaving its wait in vain.
            session.run_script("moventa-error", 'print("moventa " + workspace.noSuchList());\n')
            with self.assertRaisesRegex(Failure, r"moventa-error\.js:1: error: .*noSuchList"):
                wait_until(lambda: False, 10, "a print", alive=session.scripts_alive)
        self.check_gone(*left)


class NestedWeston(CompositorCase):
    def test_weston_in_a_window_of_the_display(self):
        with NestedWestonSession(self.scratch, "640x480") as session:
            left = self.check_session(session, None)
            self.assertIn("DISPLAY", session.env)
            scene = weston.parse_scene_graph(session.scene_graph())
            self.assertEqual([box for _, box in scene.outputs], [weston.Box(0, 0, 640, 480)])
            info = session.run(["xwininfo", "-name", session.WINDOW_TITLE], capture_output=True,
                               text=True)
            window = xwininfo.parse(info.stdout)
            self.assertEqual((window.width, window.height, window.map_state),
                             (640, 480, "IsViewable"))
        self.check_gone(*left)


if __name__ == "__main__":
    unittest.main()
