# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""Plays the real moventa in a session of its own while another X client destroys one of its
windows (`xdotool windowclose`, that is XDestroyWindow), in one of the cases below, and checks that
the program neither lives on without a window nor freezes.

Usage: lost_window.py PROGRAM CASE OUTPUT_DIR
  main-window  the main window: the game ends with status 1 and one line on standard error
  message-box  a message box: it counts as answered, and the game goes on to "Verloossen"
  notice       the About notice: it hides, shows again when asked, and the game goes on
OUTPUT_DIR receives the session's folders, the program's standard error and pictures.
"""

import os
import shutil
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))

from harness import run_check  # noqa: E402
from harness.player import X11Player  # noqa: E402
from harness.session import X11Session  # noqa: E402


def main_window(player):
    player.destroy(player.main_window)
    return player.wait_for_end("its main window was destroyed")


def message_box(player):
    # A number where an operator is due brings the box "Fehler", which is destroyed; the next such
    # number brings it again, and the game ends by its menu.
    player.bring_refusal()
    box = player.wait_for('message box "Fehler"', lambda: player.windows_titled("Fehler"))
    player.destroy(box[0])
    player.wait_for('the destroyed message box "Fehler" to go', lambda: not player.shown("Fehler"))
    player.click("btNumber2")
    player.answer_box("Fehler", "Return", "refused-again")
    return player.leave()


def notice(player):
    player.destroy(player.open_about_notice())
    player.wait_for("the destroyed About notice to go", player.no_popup)
    shown_again = player.open_about_notice()
    player.picture("about-notice-again")
    player.click_row(shown_again, 1, 1)
    player.wait_for("the About notice to hide", player.no_popup)
    return player.leave()


# Each case: how it is played, and the status and standard error that the program ends with.
CASES = {
    "main-window": (main_window, 1, "moventa: the window was destroyed by another program\n"),
    "message-box": (message_box, 0, ""),
    "notice": (notice, 0, ""),
}


def main(program, case, output):
    play, expected_status, expected_stderr = CASES[case]
    shutil.rmtree(output, ignore_errors=True)
    output.mkdir(parents=True)
    with X11Session(output / "session") as session:
        player = X11Player(session, picture_dir=output)
        with player.playing([program], output / "stderr"):
            status = play(player)
    said = (output / "stderr").read_text(errors="replace")
    failures = []
    if status != expected_status:
        failures.append(f"moventa ended with status {status}, not {expected_status}")
    if said != expected_stderr:
        failures.append(f'standard error is not "{expected_stderr.strip()}" but:\n{said}')
    for failure in failures:
        print(f"FAIL: {failure}")
    if failures:
        return 1
    print(f"moventa ended with status {status}" + (f" and said: {said}" if said else ""))
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 4 or sys.argv[2] not in CASES:
        raise SystemExit(__doc__)
    run_check(main, os.path.abspath(sys.argv[1]), sys.argv[2], Path(sys.argv[3]).absolute())
