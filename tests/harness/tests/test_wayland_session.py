# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""The Wayland session: weston's socket in the short runtime folder, the scene graph readable,
and nothing of it left afterwards; and the session runner's Wayland session with an X display
beside it."""

import os
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

from harness.parsers import weston, xwininfo
from harness.session import TEMPORARY_ROOT, WaylandSession


class WaylandSessions(unittest.TestCase):
    def test_a_session_at_a_deep_path(self):
        with tempfile.TemporaryDirectory() as folder:
            scratch = Path(folder) / ("deep-" * 30) / "session"
            with WaylandSession(scratch, "1024x600") as session:
                runtime = session.runtime
                self.assertEqual(runtime.parent.parent, TEMPORARY_ROOT)
                self.assertTrue((runtime / session.env["WAYLAND_DISPLAY"]).is_socket())
                self.assertEqual(session.env["XDG_SESSION_TYPE"], "wayland")
                self.assertNotIn("DISPLAY", session.env)
                scene = weston.parse_scene_graph(session.scene_graph())
                self.assertEqual(scene.outputs, [("headless", weston.Box(0, 0, 1024, 600))])
                self.assertTrue(scene.has_panel())
                pid = session._servers[0].pid
            self.assertFalse(runtime.parent.exists())
            self.assertFalse(os.path.exists(f"/proc/{pid}"))

    def test_an_x_display_beside_the_compositor(self):
        # What a command of the session runner sees with --x11-screen: weston's socket, an X
        # display of the screen asked for, and both in the environment it was given; the
        # servers go with the command, and with them the runtime folder.
        runner = Path(__file__).resolve().parents[2] / "run_in_session.py"
        look = ('xwininfo -root && echo "display=$DISPLAY runtime=$XDG_RUNTIME_DIR" && '
                'test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY"')
        with tempfile.TemporaryDirectory() as folder:
            result = subprocess.run(
                [sys.executable, str(runner), "wayland", "--size", "1024x600", "--x11-screen",
                 "800x480x24", str(Path(folder) / "session"), "--", "sh", "-c", look],
                capture_output=True, text=True, timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr)
        root = xwininfo.parse(result.stdout)
        self.assertEqual((root.width, root.height), (800, 480))
        said = dict(word.split("=", 1) for word in result.stdout.splitlines()[-1].split())
        self.assertRegex(said["display"], r"^:[0-9]+$")
        self.assertFalse(Path(said["runtime"]).exists())


if __name__ == "__main__":
    unittest.main()
