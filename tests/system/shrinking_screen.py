# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""Starts the real moventa under openbox on a 1366x768 screen that then shrinks to 640x480 while the
game runs (RandR, as when a laptop leaves its larger monitor), and checks that the window is fitted
on the smaller screen: its whole frame on it, the window no larger than the screen leaves room for.

Usage: shrinking_screen.py PROGRAM OUTPUT_DIR
OUTPUT_DIR receives the session's folders and the program's standard error.
"""

import os
import shutil
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))

from harness import report, run_check  # noqa: E402
from harness.player import X11Player  # noqa: E402
from harness.session import ResizableX11Session  # noqa: E402

FIRST = (1366, 768)
SHRUNK = (640, 480)


def beyond(edges, screen):
    left, top, right, bottom = edges
    return left < 0 or top < 0 or right > screen[0] or bottom > screen[1]


def main(program, output):
    shutil.rmtree(output, ignore_errors=True)
    output.mkdir(parents=True)
    with ResizableX11Session(output / "session", screen=f"{FIRST[0]}x{FIRST[1]}") as session:
        session.start_window_manager()
        player = X11Player(session, deadline=30)
        with player.started([program], output / "stderr") as window:
            player.wait_for("the window fitted on the first screen",
                            lambda: not beyond(player.frame_edges(window), FIRST))
            before = player.frame_edges(window)
            session.resize_screen(*SHRUNK)
            player.settle("the window fitted on the shrunk screen",
                          lambda: not beyond(player.frame_edges(window), SHRUNK), timeout=10)
            after = player.frame_edges(window)
    print(f"the frame on the {FIRST[0]}x{FIRST[1]} screen: {before}; on the screen shrunk to "
          f"{SHRUNK[0]}x{SHRUNK[1]}: {after}")
    failures = [f"the frame spans {after[0]},{after[1]} to {after[2]},{after[3]}, beyond the "
                f"screen shrunk to {SHRUNK[0]}x{SHRUNK[1]}"] if beyond(after, SHRUNK) else []
    return report(failures, "the window was fitted on the shrunk screen")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    run_check(main, os.path.abspath(sys.argv[1]), Path(sys.argv[2]).absolute())
