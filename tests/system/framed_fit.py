# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""Starts the real moventa under openbox on a 1366x768 screen at 144 pixels per inch (Xft.dpi,
which scales the window by 1.2), with openbox's title bar in several sizes, and checks that the
window, too tall for the screen, is fitted so that the whole frame lies on the screen and the
window is as tall as that allows: the toolkit rounds the frame to its own pixels, and a window
fitted to the rounded frame may end a pixel below the screen.

Usage: framed_fit.py PROGRAM OUTPUT_DIR
OUTPUT_DIR receives the session's folders, openbox's settings and the program's standard error.
"""

import os
import shutil
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))

from harness import run_check  # noqa: E402
from harness.player import X11Player  # noqa: E402
from harness.session import X11Session  # noqa: E402

SCREEN = (1366, 768)
RESOLUTION = 144
FACTOR = 1.2
# The sizes of openbox's title font: its title bar grows with them, two pixels a size or so.
TITLE_SIZES = (8, 9, 10, 11)

SETTINGS = """<?xml version="1.0"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <theme>
    <font place="ActiveWindow"><size>{size}</size></font>
    <font place="InactiveWindow"><size>{size}</size></font>
  </theme>
</openbox_config>
"""


def findings(edges):
    left, top, right, bottom = edges
    found = []
    if left < 0 or top < 0 or right > SCREEN[0] or bottom > SCREEN[1]:
        found.append(f"the frame spans {left},{top} to {right},{bottom}, beyond the "
                     f"{SCREEN[0]}x{SCREEN[1]} screen")
    # The toolkit's rounding may leave up to two of its pixels, 1.2 of the screen's each, free
    # below the frame.
    if bottom < SCREEN[1] - 2 * FACTOR:
        found.append(f"the frame ends at {bottom}, short of the screen's bottom {SCREEN[1]}: "
                     f"the window is smaller than the screen allows")
    return found


def start_framed(session, output, size):
    settings = output / f"openbox-{size}.xml"
    settings.write_text(SETTINGS.format(size=size))
    session.start_window_manager(("openbox", "--config-file", str(settings)))


def main(program, output):
    shutil.rmtree(output, ignore_errors=True)
    output.mkdir(parents=True)
    failures = []
    for size in TITLE_SIZES:
        with X11Session(output / f"session-{size}",
                        screen=f"{SCREEN[0]}x{SCREEN[1]}x24") as session:
            session.set_resolution(RESOLUTION)
            start_framed(session, output, size)
            player = X11Player(session, deadline=30)
            with player.started([program], output / f"stderr-{size}") as window:
                # The window is fitted once it is framed; its frame is read once it has settled
                # on the screen, or as it stands when it does not.
                player.settle("the window fitted in its frame",
                              lambda: not findings(player.frame_edges(window)), timeout=5)
                edges, extents = player.frame_edges(window), player.frame_extents(window)
        print(f"title font {size}: frame extents (left, right, top, bottom) "
              f"{' '.join(map(str, extents))}, the frame from {edges[0]},{edges[1]} to "
              f"{edges[2]},{edges[3]}")
        failures += [f"with openbox's title font {size}: {finding}" for finding in findings(edges)]
    for failure in failures:
        print(f"FAIL: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    run_check(main, os.path.abspath(sys.argv[1]), Path(sys.argv[2]).absolute())
