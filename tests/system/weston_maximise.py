# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""Maximises the real moventa through the maximise button of Qt's own title bar, with the real
pointer, in weston on an output of the given size (weston's X11 backend in a window on an Xvfb
display of its own, whose pointer drives weston's; the headless backend has no input), and checks
that the game goes on: the window takes exactly the size that weston configures for the maximised
state (xdg-shell allows no other, and a window that answers with another size is ended by a
protocol error), and a second click on the button gives it back its earlier size.

Usage: weston_maximise.py PROGRAM WIDTHxHEIGHT OUTPUT_DIR
OUTPUT_DIR receives the program's Wayland protocol log, weston's log and pictures.
"""

import os
import shutil
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))

from harness import Failure, run_check  # noqa: E402
from harness.compositors import NestedWestonSession, WaylandClient, top_level  # noqa: E402
from harness.parsers import xwininfo  # noqa: E402
from harness.player import X11Player  # noqa: E402

# Qt's maximise button: the second from the right of its title bar, this far left of the frame's
# right edge and below its top.
BUTTON_FROM_RIGHT = 40
BUTTON_FROM_TOP = 14
APPROACH = 10  # the pointer comes from this far left of the button


class Maximiser:
    def __init__(self, session, client, output):
        self.session = session
        self.client = client
        self.player = X11Player(session, picture_dir=output)
        info = session.run(["xwininfo", "-name", session.WINDOW_TITLE], capture_output=True,
                           text=True)
        if info.returncode != 0:
            raise Failure(f"no window \"{session.WINDOW_TITLE}\" on the X display: {info.stderr}")
        self.screen = xwininfo.parse(info.stdout)  # weston's output on the X display

    def settled(self, what):
        """The frame on the output and the window's last configure and size, once they hold."""
        def look():
            view = top_level(self.session.scene_graph())
            window = self.client.window()
            return view and window and (view.position, *window[:2])

        return self.client.wait_until_settled(what, look)

    def move_pointer(self, frame, right_of_button):
        """Moves the X pointer onto the title bar and waits until weston has passed it on to the
        program there."""
        x = frame.right - BUTTON_FROM_RIGHT + right_of_button
        y = frame.top + BUTTON_FROM_TOP
        self.player.xdotool("mousemove", "--sync", str(self.screen.x + x), str(self.screen.y + y))
        self.client.wait_for(f"the pointer at {x},{y} on the output",
                             lambda: self.client.log().pointer_at() == (x - frame.left,
                                                                        y - frame.top), 10)

    def click_button(self, frame):
        """weston follows the X pointer by its motion events once the pointer has entered its
        window: the pointer leaves the window first (it may stand in it from the start, which
        gives weston no entry), then comes onto the button from the left, and clicks."""
        self.player.xdotool("mousemove", "--sync", str(self.screen.x + self.screen.width + 10),
                            str(self.screen.y + self.screen.height + 10))
        self.move_pointer(frame, -APPROACH)
        self.move_pointer(frame, 0)
        before = len(self.client.log().configured_sizes())
        self.player.xdotool("click", "1")
        self.client.wait_for("weston's configure after the click",
                             lambda: len(self.client.log().configured_sizes()) > before, 10)


def dimensions(size):
    return "x".join(str(part) for part in size)


def main(program, size, output):
    shutil.rmtree(output, ignore_errors=True)
    output.mkdir(parents=True)
    with (NestedWestonSession(output / "session", size) as session,
          WaylandClient(session, output / "protocol.log", [program]) as client):
        maximiser = None
        try:
            maximiser = Maximiser(session, client, output)
            frame, _, normal = maximiser.settled("the window at start")
            maximiser.player.picture("normal")
            print(f"window {dimensions(normal)} with its frame at {frame.left},{frame.top}-"
                  f"{frame.right},{frame.bottom} on the output {size}")

            maximiser.click_button(frame)
            # A program slowed down (a sanitized build on a busy machine) may take a while.
            client.wait_for("weston's maximised configure",
                            lambda: client.log().configured_sizes()[-1][0] == session.width, 10)
            frame, configured, maximised = maximiser.settled("the maximised window")
            maximiser.player.picture("maximised")
            print(f"maximised: weston configured {dimensions(configured)}, the window took "
                  f"{dimensions(maximised)}")
            if configured[0] != session.width:
                raise Failure(f"weston did not maximise the window: {dimensions(configured)}")
            if maximised != configured:
                raise Failure(f"weston configured {dimensions(configured)}, the window took "
                              f"{dimensions(maximised)}")

            maximiser.click_button(frame)
            _, _, restored = maximiser.settled("the window given back its size")
            print(f"given back: {dimensions(restored)}")
            if restored != normal:
                raise Failure(f"the window is {dimensions(restored)} after the maximise, not "
                              f"{dimensions(normal)}")
            client.alive()
        except Failure:
            if maximiser is not None:
                maximiser.player.picture("failure")
            raise


if __name__ == "__main__":
    run_check(main, os.path.abspath(sys.argv[1]), sys.argv[2], Path(sys.argv[3]).absolute())
