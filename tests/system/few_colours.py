# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""Starts the real moventa on an X display of too few colours for the toolkit to draw into (Xvfb
at 8 bits a pixel) and checks that it ends at once, as where no window system can be opened, with
status 1 and exactly one line on standard error that names the reason, instead of mapping a
window that it never paints.

Usage: few_colours.py PROGRAM OUTPUT_DIR
OUTPUT_DIR receives the session's folders.
"""

import os
import shutil
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))

from harness import Failure, report, run_check  # noqa: E402
from harness.session import X11Session  # noqa: E402

SCREEN = "1024x768x8"
EXPECTED = "moventa: the screen has a colour depth of 8 bits; the window needs at least 15"


def main(program, output):
    shutil.rmtree(output, ignore_errors=True)
    output.mkdir(parents=True)
    with X11Session(output / "session", bus=False, screen=SCREEN) as session:
        try:
            run = session.run([program], capture_output=True, text=True, timeout=30)
        except subprocess.TimeoutExpired:
            raise Failure(f"moventa still ran 30 s after its start on a {SCREEN} screen") from None
    failures = []
    if run.returncode != 1:
        failures.append(f"moventa ended with status {run.returncode}, not 1")
    lines = run.stderr.splitlines()
    if lines != [EXPECTED]:
        shown = "\n  ".join(lines[:5]) + (f"\n  ... ({len(lines)} lines)" if len(lines) > 5 else "")
        failures.append(f'standard error is not the one line "{EXPECTED}" but:\n  {shown}')
    if run.stdout:
        failures.append(f"moventa wrote on standard output:\n  {run.stdout}")
    return report(failures, f"moventa ended with status 1 and said: {run.stderr.strip()}")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    run_check(main, os.path.abspath(sys.argv[1]), Path(sys.argv[2]).absolute())
