# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""Moves the main window of the real moventa under openbox, as another X client does (`xdotool
windowmove`), while the About notice is open beside it, and checks that the notice moves with
the window and keeps its place beside it; then that it hides at a click and the game ends by its
menu.

Usage: moved_window.py PROGRAM OUTPUT_DIR
OUTPUT_DIR receives the session's folders, the program's standard error and pictures.
"""

import os
import shutil
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))

from harness import Failure, run_check  # noqa: E402
from harness.player import X11Player  # noqa: E402
from harness.session import X11Session  # noqa: E402

# How far the window is moved, each way once: right and down, then back left and up past where
# it opened.
MOVES = ((120, 70), (-160, -50))


def offset(player, notice):
    window, shown = player.placement(player.main_window), player.placement(notice)
    return shown.x - window.x, shown.y - window.y


def move_window(player, notice, by):
    before = player.placement(player.main_window)
    beside = offset(player, notice)
    target = (before.x + by[0], before.y + by[1])
    player.xdotool("windowmove", player.main_window, *(str(part) for part in target))
    player.wait_for(f"the main window to move by {by[0]},{by[1]}",
                    lambda: player.placement(player.main_window) != before)
    player.follow_main_window(before)
    try:
        player.wait_for(f"the About notice to stay {beside[0]},{beside[1]} from the window",
                        lambda: offset(player, notice) == beside, timeout=10)
    except Failure:
        now = offset(player, notice)
        raise Failure(f"the window moved by {by[0]},{by[1]}; the About notice, "
                      f"{beside[0]},{beside[1]} from it before, is {now[0]},{now[1]} from it "
                      f"now") from None
    print(f"moved by {by[0]},{by[1]}: the About notice stayed {beside[0]},{beside[1]} from the "
          f"window")


def main(program, output):
    shutil.rmtree(output, ignore_errors=True)
    output.mkdir(parents=True)
    with X11Session(output / "session") as session:
        session.start_window_manager()
        player = X11Player(session, picture_dir=output)
        with player.playing([program], output / "stderr"):
            player.focus(activate=True)
            notice = player.open_about_notice()
            for by in MOVES:
                move_window(player, notice, by)
            player.picture("notice-moved")
            player.click_row(notice, 1, 1)
            player.wait_for("the About notice to hide", player.no_popup)
            status = player.leave()
    if status != 0:
        raise Failure(f'moventa ended with status {status} after "Verloossen"')
    print("PASS: the About notice moved with the window")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    run_check(main, os.path.abspath(sys.argv[1]), Path(sys.argv[2]).absolute())
