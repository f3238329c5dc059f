"""Starts the real moventa under the window manager fluxbox on a 1920x1080 screen at 96, 120 and 144
pixels per inch (Xft.dpi) and checks the window's size: as wide as the layout's client area at
the window's factor (1 up to 120 ppi, the resolution over 120 above), and within the screen.
Where the toolkit scales the window it used to tell the window manager a base size of -1, and
fluxbox then made the window 65535 pixels wide and high, showing nothing.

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
from harness.layout import Layout  # noqa: E402
from harness.player import X11Player  # noqa: E402
from harness.session import X11Session  # noqa: E402

SCREEN = (1920, 1080)
# Xft.dpi and the window's factor there.
CASES = [(96, 1.0), (120, 1.0), (144, 1.2)]


def main(program, output):
    shutil.rmtree(output, ignore_errors=True)
    output.mkdir(parents=True)
    layout = Layout()
    failures = []
    for dpi, factor in CASES:
        with X11Session(output / f"session-{dpi}",
                        screen=f"{SCREEN[0]}x{SCREEN[1]}x24") as session:
            session.run(["xrdb", "-merge"], input=f"Xft.dpi: {dpi}\n", text=True, check=True)
            session.start_window_manager(("fluxbox",))
            player = X11Player(session, deadline=30)
            place = player.main_window_under([program], None, output / f"stderr-{dpi}")
        width = math.floor(layout.client_width * factor + 0.5)
        print(f"{dpi} ppi: the window {place.width}x{place.height}, {width} wide expected")
        if place.width != width or place.height > SCREEN[1]:
            failures.append(f"at {dpi} ppi the window is {place.width}x{place.height}, not "
                            f"{width} wide within the {SCREEN[0]}x{SCREEN[1]} screen")
    return report(failures, "the window had its size at every resolution")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    run_check(main, os.path.abspath(sys.argv[1]), Path(sys.argv[2]).absolute())
