# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""The player on the real program: its clicks land on the controls the layout names, also in a
window that the toolkit scales, and miss them when it takes the wrong scale factor."""

import os
import tempfile
import unittest
from pathlib import Path

from harness import Failure
from harness.player import X11Player
from harness.session import X11Session


class Player(unittest.TestCase):
    def setUp(self):
        self.program = os.environ.get("MOVENTA_PROGRAM")
        self.assertTrue(self.program, "MOVENTA_PROGRAM must name the program")

    def play(self, factor, taken):
        """Draws a puzzle and presses two numbers, which the game refuses with the box "Fehler",
        in a window scaled by factor, the player taking the scale factor taken."""
        with tempfile.TemporaryDirectory() as folder:
            with X11Session(Path(folder) / "session", bus=False,
                            screen="1920x1080x24") as session:
                player = X11Player(session, deadline=20, scale=taken)
                player.start([self.program], extra_environment={"QT_SCALE_FACTOR": factor})
                try:
                    player.wait_for('window "Moventa"', lambda: player.shown("Moventa"))
                    window = player.placement(player.windows_titled("Moventa")[0])
                    # Placed by the layout's client area at the bottom of the window.
                    player.client_origin = (window.x, window.y + window.height -
                                            round(player.layout.client_height * taken))
                    for name in ("btQuestion", "btNumber1", "btNumber2"):
                        player.click(name)
                    player.wait_for('message box "Fehler"', lambda: player.shown("Fehler"), 5)
                finally:
                    player.stop()
                return window

    def test_at_the_window_s_scale_factor(self):
        for factor in ("1", "1.25", "1.5"):
            with self.subTest(factor=factor):
                window = self.play(factor, float(factor))
                self.assertEqual(window.width, round(824 * float(factor)))

    def test_at_a_wrong_scale_factor_the_clicks_miss(self):
        with self.assertRaises(Failure):
            self.play("1.5", 1.0)


if __name__ == "__main__":
    unittest.main()
