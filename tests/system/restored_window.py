# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""Starts the real moventa under KDE's X11 window manager, kwin_x11, on screens where the window
does not fit whole (1366x768 at 144 ppi, 1024x600 at 96 ppi), maximises it and restores it by
double clicks on the title bar, as a player does, and checks that it comes back at the size it
opened with: it must not open marked maximised, which leaves KWin no size to restore it to.

Usage: restored_window.py PROGRAM OUTPUT_DIR
OUTPUT_DIR receives the session's folders and the program's standard error.
"""

import os
import shutil
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))

from harness import Failure, report, run_check  # noqa: E402
from harness.player import X11Player  # noqa: E402
from harness.session import X11Session  # noqa: E402

# Each case: the screen and the desktop's resolution.
CASES = [("1366x768", 144), ("1024x600", 96)]


def settled_size(player):
    """The main window's size once it has stayed the same for half a second."""
    sizes = []

    def steady():
        place = player.placement(player.main_window)
        sizes.append((place.width, place.height))
        return len(sizes) >= 6 and len(set(sizes[-6:])) == 1

    player.wait_for("the window at a steady size", lambda: time.sleep(0.1) or steady())
    return sizes[-1]


def restored(program, output, screen, dpi):
    """The window's size as opened, whether it opened maximised, and its size after a maximise
    and a restore."""
    with X11Session(output / "session", screen=f"{screen}x24") as session:
        session.set_resolution(dpi)
        session.start_window_manager(("kwin_x11", "--replace"), timeout=60)
        player = X11Player(session, deadline=30)
        with player.started([program], output / "stderr"):
            player.wait_for("KWin's frame", lambda: player.frame_extents(player.main_window))
            opened = settled_size(player)
            opened_maximised = "MAXIMIZED" in session.run(
                ["xprop", "-id", player.main_window, "_NET_WM_STATE"], capture_output=True,
                text=True).stdout
            player.double_click_title_bar()
            player.wait_for("the window maximised", player.maximised)
            settled_size(player)
            player.double_click_title_bar()
            player.wait_for("the window restored", lambda: not player.maximised())
            return opened, opened_maximised, settled_size(player)


def main(program, output):
    shutil.rmtree(output, ignore_errors=True)
    failures = []
    for screen, dpi in CASES:
        case = f"on {screen} at {dpi} ppi"
        try:
            opened, opened_maximised, after = restored(program, output / f"{screen}-{dpi}",
                                                       screen, dpi)
        except Failure as failure:
            failures.append(f"{case}: {failure}")
            continue
        print(f"{case}: opened {opened[0]}x{opened[1]}"
              f"{' marked maximised' if opened_maximised else ''}, restored {after[0]}x{after[1]}")
        if opened_maximised:
            failures.append(f"{case} the window opened marked maximised")
        if after != opened:
            failures.append(f"{case} the window came back {after[0]}x{after[1]} from a maximise, "
                            f"not {opened[0]}x{opened[1]}")
    return report(failures, "the window came back from a maximise at the size it opened with")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    run_check(main, os.path.abspath(sys.argv[1]), Path(sys.argv[2]).absolute())
