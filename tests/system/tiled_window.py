# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""Starts the real moventa under the tiling window manager i3 on a 1366x768 screen, at 96 and at
144 pixels per inch (Xft.dpi), and checks that the window takes the tile that i3 gives it and
paints all of it: a window that asks for a size of its own after i3 has tiled it is refused, and
the toolkit would then paint only the size it asked for and leave the rest of the tile black.

Usage: tiled_window.py PROGRAM OUTPUT_DIR
OUTPUT_DIR receives the session's folders, i3's settings, the program's standard error and a
picture of each window.
"""

import os
import shutil
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))

from harness import report, run_check  # noqa: E402
from harness.player import X11Player  # noqa: E402
from harness.session import X11Session  # noqa: E402

SCREEN = (1366, 768)
RESOLUTIONS = (96, 144)
# i3's own settings without its bar, whose status line is a program of its own: the one window
# takes the whole screen but for i3's title bar and borders.
SETTINGS = "# i3 config file (v4)\nfont pango:monospace 8\n"
# The layout's client area is 824 px wide at 96 ppi, and the window scales it by ppi / 120 from
# 120 ppi up. A square of the window halfway down, a little to the right of the client area, is
# checked for paint: it lies in the tile, beyond the size that the window would ask for.
LAYOUT_WIDTH = 824
SQUARE = 16


def checked_square(resolution, place):
    """The square checked for paint, as ImageMagick's crop geometry within the window."""
    left = round(LAYOUT_WIDTH * max(1.0, resolution / 120)) + 8
    return f"{SQUARE}x{SQUARE}+{left}+{place.height // 2}"


def black_pixels(session, window, crop, picture):
    """How many pixels of the square crop of the window are black, in a picture of it."""
    session.run(["import", "-window", window, str(picture)], check=True)
    pixels = session.run(["import", "-window", window, "-crop", crop, "-depth", "8", "txt:-"],
                         capture_output=True, text=True, check=True).stdout
    return sum(1 for line in pixels.splitlines() if "#000000" in line)


def main(program, output):
    shutil.rmtree(output, ignore_errors=True)
    output.mkdir(parents=True)
    settings = output / "i3.config"
    settings.write_text(SETTINGS)
    failures = []
    for resolution in RESOLUTIONS:
        with X11Session(output / f"session-{resolution}",
                        screen=f"{SCREEN[0]}x{SCREEN[1]}x24") as session:
            session.set_resolution(resolution)
            session.start_window_manager(("i3", "-c", str(settings)))
            player = X11Player(session, deadline=30)
            with player.started([program], output / f"stderr-{resolution}") as window:
                picture = output / f"window-{resolution}.png"
                # The window is fitted once it is first exposed; a refused size shows as black
                # from then on.
                player.settle("the whole tile painted", lambda: black_pixels(
                    session, window, checked_square(resolution, player.placement(window)),
                    picture) == 0, timeout=5)
                place = player.placement(window)
                square = checked_square(resolution, place)
                black = black_pixels(session, window, square, picture)
        print(f"{resolution} ppi: the window {place.width}x{place.height} at {place.x},{place.y}, "
              f"{black} black pixels in its square {square}")
        if black:
            failures.append(f"at {resolution} ppi the window's tile is not painted beyond the "
                            f"layout ({black} black pixels in the square {square}), see "
                            f"{picture}")
    return report(failures, f"the window took its tile and painted all of it at {', '.join(map(str, RESOLUTIONS))} ppi")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    run_check(main, os.path.abspath(sys.argv[1]), Path(sys.argv[2]).absolute())
