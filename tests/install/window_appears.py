# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""Starts a program on an X display of its own (a session of the harness, without a bus or a window
manager) and waits until a top-level window with the given title and window class appears; then
ends the program. Fails when the program ends first or no such window appears within the deadline.

Usage: window_appears.py SCRATCH PROGRAM TITLE WM_CLASS [ARGUMENT...]
"""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))

from harness import Failure, run_check  # noqa: E402
from harness.parsers import xwininfo  # noqa: E402
from harness.session import X11Session  # noqa: E402
from harness.wait import wait_until, while_running  # noqa: E402

DEADLINE_SECONDS = 60


def main(scratch, program, title, wm_class, arguments):
    with X11Session(scratch, bus=False) as session:
        def windows():
            listed = session.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True)
            return xwininfo.tree(listed.stdout)

        def appeared():
            return [window for window in windows() if window.depth == 1
                    and (window.name, window.instance, window.wm_class) == (title, wm_class,
                                                                            wm_class)]

        started = session.popen([program, *arguments])

        alive = while_running(started, lambda status: f"{program} ended with status {status} "
                                                      f"before its window appeared")

        try:
            wait_until(appeared, DEADLINE_SECONDS,
                       f'a window "{title}" of the class ("{wm_class}" "{wm_class}")', alive=alive)
        except Failure:
            shown = [window for window in windows() if window.depth == 1]
            print("the top-level windows are:" if shown else "there is no top-level window")
            for window in shown:
                print(f'  "{window.name}" ("{window.instance}" "{window.wm_class}") '
                      f"{window.width}x{window.height}+{window.x}+{window.y}")
            raise
        finally:
            started.kill()
            started.wait()
    print(f'the window "{title}" ("{wm_class}" "{wm_class}") appeared')


if __name__ == "__main__":
    run_check(main, Path(sys.argv[1]).absolute(), sys.argv[2], sys.argv[3], sys.argv[4],
              sys.argv[5:])
