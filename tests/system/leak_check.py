# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""Plays one scripted game of the real moventa under valgrind's memcheck in a fresh session and
fails on a memory error or a definite leak that the suppressions do not explain (they cover only
Qt's, libxcb's and fontconfig's own), or when the program does not end with status 0 after
"Verloossen". Definite leaks that our own code allocated are listed by name.

Usage: leak_check.py SOURCE_DIR PROGRAM SUPPRESSIONS OUTPUT_DIR
OUTPUT_DIR receives valgrind.log, the session's folders and the pictures of the game.
"""

import os
import shutil
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))

import play_game  # noqa: E402
from harness import run_check  # noqa: E402
from harness.parsers import memcheck  # noqa: E402
from harness.player import X11Player  # noqa: E402
from harness.session import X11Session  # noqa: E402

# valgrind's exit status for a report: a number that neither moventa nor the player ends with.
REPORT_STATUS = 99


def main(source_dir, program, suppressions, output):
    shutil.rmtree(output, ignore_errors=True)
    output.mkdir(parents=True)
    log_path = output / "valgrind.log"
    with X11Session(output / "session") as session:
        status = play_game.play(X11Player(session, picture_dir=output), [
            "valgrind", "--tool=memcheck", "--leak-check=full", "--show-leak-kinds=definite",
            "--errors-for-leak-kinds=definite", f"--error-exitcode={REPORT_STATUS}",
            "--num-callers=64", "--fullpath-after=", "--child-silent-after-fork=yes",
            f"--suppressions={suppressions}", f"--log-file={log_path}", program])
    log = log_path.read_text(errors="replace") if log_path.exists() else ""
    print("\n".join(memcheck.summaries(log)))
    if status not in (0, REPORT_STATUS):
        print(f"FAIL: moventa under valgrind ended with status {status}")
        return 1
    # Losses that our own code allocated are named apart from the libraries' ones.
    own = memcheck.own_losses(log, source_dir, program)
    if own:
        print("FAIL: definite leaks allocated by our own code:")
        print("\n\n".join(loss.text for loss in own))
        return 1
    if status == REPORT_STATUS:
        print("FAIL: memcheck reports errors or definite leaks that no suppression explains; "
              f"see {log_path}")
        return 1
    print('no memory error and no definite leak; moventa ended with status 0 after "Verloossen"')
    return 0


if __name__ == "__main__":
    run_check(main, sys.argv[1], os.path.abspath(sys.argv[2]), os.path.abspath(sys.argv[3]),
              Path(sys.argv[4]).absolute())
