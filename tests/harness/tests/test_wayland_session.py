# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""The Wayland session: weston's socket in the short runtime folder, the scene graph readable,
and nothing of it left afterwards."""

import os
import tempfile
import unittest
from pathlib import Path

from harness.parsers import weston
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


if __name__ == "__main__":
    unittest.main()
