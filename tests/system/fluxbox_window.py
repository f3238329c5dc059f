# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""Starts the real moventa under the window manager fluxbox on a 1920x1080 screen at 96, 120 and 144
pixels per inch (Xft.dpi), and a few times on a 1366x768 screen at 144, and checks the window's
size: as wide as the layout's client area at the window's factor (1 up to 120 ppi, the resolution
over 120 above), and its whole frame within fluxbox's work area. Where the toolkit scales the
window it used to tell the window manager a base size of -1, and fluxbox then made the window
65535 pixels wide and high, showing nothing. fluxbox frames a window only after it is shown; a
window that fitted itself before that and not again took the whole height for its client, and
its title bar lay off the screen in about half the starts.

Usage: fluxbox_window.py PROGRAM OUTPUT_DIR
OUTPUT_DIR receives the session's folders and the program's standard error.
"""

import math
import os
import shutil
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))

from harness import report, run_check  # noqa: E402
from harness.parsers import xprop  # noqa: E402
from harness.layout import Layout  # noqa: E402
from harness.player import X11Player  # noqa: E402
from harness.session import X11Session  # noqa: E402

# The screen, Xft.dpi and the window's factor there.
CASES = [("1920x1080", 96, 1.0), ("1920x1080", 120, 1.0), ("1920x1080", 144, 1.2)]
CASES += [("1366x768", 144, 1.2)] * 4


def frame_and_work_area(player, window):
    """The frame's edges (left, top, right, bottom, the last two past it) and the work area's, or
    None while fluxbox has not framed the window."""
    area = xprop.cardinals(player.session.run(["xprop", "-root", "_NET_WORKAREA"],
                                              capture_output=True, text=True).stdout,
                           "_NET_WORKAREA")
    if player.frame_extents(window) is None or area is None:
        return None
    return (player.frame_edges(window),
            (area[0], area[1], area[0] + area[2], area[1] + area[3]))


def within(edges, area):
    return (edges[0] >= area[0] and edges[1] >= area[1] and edges[2] <= area[2]
            and edges[3] <= area[3])


def start(program, output, screen, dpi):
    """The window's place and its frame's and the work area's edges, once the frame lies in the
    work area, or as they are 6 s after the window appeared."""
    with X11Session(output / "session", screen=f"{screen}x24") as session:
        session.set_resolution(dpi)
        session.start_window_manager(("fluxbox",))
        player = X11Player(session, deadline=30)
        with player.started([program], output / "stderr") as window:
            player.settle("the frame within the work area",
                          lambda: (lambda seen: seen and within(*seen))(
                              frame_and_work_area(player, window)), timeout=6)
            return player.placement(window), frame_and_work_area(player, window)


def main(program, output):
    shutil.rmtree(output, ignore_errors=True)
    output.mkdir(parents=True)
    layout = Layout()
    failures = []
    for number, (screen, dpi, factor) in enumerate(CASES):
        place, seen = start(program, output / f"start-{number}", screen, dpi)
        width = math.floor(layout.client_width * factor + 0.5)
        case = f"on {screen} at {dpi} ppi"
        print(f"{case}: the window {place.width}x{place.height}, {width} wide expected; frame "
              f"and work area {seen}")
        if place.width != width:
            failures.append(f"{case} the window is {place.width}x{place.height}, not {width} "
                            f"wide")
        if seen is None or not within(*seen):
            failures.append(f"{case} the frame {seen and seen[0]} is not within the work area "
                            f"{seen and seen[1]}")
    return report(failures, "the window had its size at every resolution, within the work area")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    run_check(main, os.path.abspath(sys.argv[1]), Path(sys.argv[2]).absolute())
