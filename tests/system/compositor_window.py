# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""Starts the real moventa in a Wayland session of a desktop's own compositor and checks its window
as the compositor shows it:
  mutter  GNOME's compositor, where Qt draws the title bar: on an output that holds the window,
          the window's own area (inside Qt's frame) opens at its designed size, the client area
          below a menu bar of one line, so that no scroll bar shows
  kwin    KDE's compositor, which draws the frame itself: the whole frame, title bar included,
          lies on the output, and the window's own area is no larger than designed; where KDE
          gives the bounds of a window on the output (KWin 6 to a toolkit that asks), the window
          is as tall as they allow; maximised and then made full screen by KDE, the window takes
          each size that KDE configures
Each time the size that the compositor configured is the size that the window took.

Usage: compositor_window.py PROGRAM mutter|kwin WIDTHxHEIGHT OUTPUT_DIR
OUTPUT_DIR receives the program's Wayland protocol log and the session's scratch folders with
the compositor's log.
"""

import os
import shutil
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))

from harness import Failure, run_check  # noqa: E402
from harness.compositors import KWinSession, MutterSession, WaylandClient  # noqa: E402
from harness.layout import Layout  # noqa: E402
from harness.wait import wait_until  # noqa: E402

MENU_BAR_AT_MOST = 40  # a menu bar of one line, whatever the font
SESSIONS = {"mutter": MutterSession, "kwin": KWinSession}

# KDE's view of the window, and the states that KDE offers on any window that may be resized.
# KWin 6 keeps a frame in fractional pixels; it is printed in whole ones.
FRAME_SCRIPT = f"""\
var windows = {KWinSession.WINDOWS};
for (var i = 0; i < windows.length; i++) {{
    var f = windows[i].frameGeometry;
    if (windows[i].resourceClass == "lu.moventa.moventa")
        print("moventa frame " + [f.x, f.y, f.width, f.height].map(Math.round).join(" "));
}}
"""
STATE_SCRIPT = f"""\
var windows = {KWinSession.WINDOWS};
for (var i = 0; i < windows.length; i++) {{
    if (windows[i].resourceClass == "lu.moventa.moventa")
        windows[i].%s;
}}
"""
KDE_STATES = (("maximise", "setMaximize(true, true)"), ("fullscreen", "fullScreen = true"))


def dimensions(size):
    return "x".join(str(part) for part in size)


def obeyed(configured, taken):
    """A configure of (0, 0) leaves the size to the window; any other must be taken exactly."""
    if configured != (0, 0) and configured != taken:
        raise Failure(f"the compositor configured {dimensions(configured)}, the window took "
                      f"{dimensions(taken)}")


def check_bounds(client, taken, layout):
    """Where KDE gave the bounds within which a window lies on the output, the window, designed
    taller than them, takes their whole height: it scrolls no more than it must."""
    given = client.log().events("xdg_toplevel", "configure_bounds")
    if not given:
        print("KDE gave no bounds")
        return
    bounds = given[-1].integers(2)
    print(f"KDE's bounds: {dimensions(bounds)}")
    if taken[0] > bounds[0] or taken[1] > bounds[1]:
        raise Failure(f"the window {dimensions(taken)} exceeds KDE's bounds {dimensions(bounds)}")
    if bounds[1] < layout.client_height and taken[1] != bounds[1]:
        raise Failure(f"KDE's bounds {dimensions(bounds)} allow a window {bounds[1]} px tall, "
                      f"the window is {taken[1]} px: it scrolls where it need not")


def check_kde(session, client, window):
    frames = wait_until(session.frames, 10, "the frame that KWin's script prints",
                        alive=lambda: client.alive() and session.scripts_alive())
    frame = frames[-1]
    print(f"KDE's frame: {frame.width}x{frame.height} at {frame.left},{frame.top}")
    if frame.height <= window.height:
        raise Failure("KDE drew no title bar")
    if not (frame.left >= 0 and frame.top >= 0 and frame.right <= session.width
            and frame.bottom <= session.height):
        raise Failure(f"the frame {frame.width}x{frame.height} at {frame.left},{frame.top} does "
                      f"not lie on the output {session.size}")
    # Each configure must be obeyed exactly, and the game goes on.
    for name, statement in KDE_STATES:
        before = len(client.log().configured_sizes())
        session.run_script(f"moventa-{name}", STATE_SCRIPT % statement)
        wait_until(lambda: len(client.log().configured_sizes()) > before, 10,
                   f"KDE's configure after {statement}",
                   alive=lambda: client.alive() and session.scripts_alive())
        configured, taken, _ = client.wait_until_settled(f"the window after {statement}",
                                                         client.window)
        print(f"after {statement}: KDE configured {dimensions(configured)}, the window took "
              f"{dimensions(taken)}")
        if configured[0] != session.width:
            raise Failure(f"KDE did not apply {statement}: {dimensions(configured)}")
        obeyed(configured, taken)


def main(program, compositor, size, output):
    shutil.rmtree(output, ignore_errors=True)
    output.mkdir(parents=True)
    layout = Layout()
    with (SESSIONS[compositor](output / "session", size) as session,
          WaylandClient(session, output / "protocol.log", [program]) as client):
        # The window's own area: the region that it last declared opaque (Qt's frame, where
        # Qt draws one, lies outside it).
        configured, taken, window = client.wait_until_settled("the settled window",
                                                              client.window)
        print(f"window {window.width}x{window.height}, its surface {dimensions(taken)} as "
              f"configured {dimensions(configured)} on the output {size} under {compositor}")
        obeyed(configured, taken)
        if window.width > layout.client_width:
            raise Failure(f"the window is wider than designed: {window.width}")
        if compositor == "mutter" and not (
                window.width == layout.client_width
                and layout.client_height < window.height
                <= layout.client_height + MENU_BAR_AT_MOST):
            raise Failure(f"the window is {window.width}x{window.height}, not its client "
                          f"area {layout.client_width}x{layout.client_height} below a menu "
                          f"bar: it opened cramped")
        if compositor == "kwin":
            check_bounds(client, taken, layout)
            session.run_script("moventa-frame", FRAME_SCRIPT)
            check_kde(session, client, window)
        client.alive()


if __name__ == "__main__":
    run_check(main, os.path.abspath(sys.argv[1]), sys.argv[2], sys.argv[3],
              Path(sys.argv[4]).absolute())
