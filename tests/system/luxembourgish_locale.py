"""Plays the real moventa in a fresh session under LC_ALL=lb_LU.UTF-8, with the C library's
Luxembourgish locale generated as on a player's machine, and checks through the accessibility
tree, as a screen reader reads the screen, that the score shows the decimal comma ("66,67 %").
The reading and the clicks are luxembourgish_score.py's, run in the session with Debian's Python,
whose GObject bindings reach the accessibility library.

Usage: luxembourgish_locale.py PROGRAM OUTPUT_DIR
OUTPUT_DIR receives the session's folders and a screenshot of the final score.
"""

import os
import shutil
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))

from harness import Failure, run_check  # noqa: E402
from harness.session import X11Session  # noqa: E402

PYTHON = "/usr/bin/python3"


def main(program, output):
    shutil.rmtree(output, ignore_errors=True)
    output.mkdir(parents=True)
    with X11Session(output / "session") as session:
        return session.run([PYTHON, str(Path(__file__).with_name("luxembourgish_score.py")),
                            program, str(output)]).returncode


if __name__ == "__main__":
    run_check(main, os.path.abspath(sys.argv[1]), Path(sys.argv[2]).absolute())
