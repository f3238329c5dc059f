# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""Starts the real moventa in a fresh session under scale settings that are no sensible value
(QT_SCALE_FACTOR and the screens' factors QT_SCREEN_SCALE_FACTORS, in both their forms, that are
no positive finite number of sensible size; font resolutions QT_FONT_DPI out of range), and checks
that each is ignored: one warning on standard error that names it, and the window opens as wide as
without a setting. A sensible setting still scales the window, without a warning. At the largest
factor, alone or from settings that together go beyond it, the window still fits the 1280x1024
screen, and under a window manager (openbox) at large factors its frame does too.

Usage: scale_factor.py PROGRAM OUTPUT_DIR
OUTPUT_DIR receives the session's folders and each start's standard error.
"""

import os
import re
import shutil
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))

from harness import Failure, run_check  # noqa: E402
from harness.player import X11Player  # noqa: E402
from harness.session import X11Session  # noqa: E402
from harness.wait import wait_until  # noqa: E402

SCREEN = (1280, 1024)

# Each case: what the window must do, and the settings. ignored: as wide as without a setting,
# with one warning naming the setting; wider: wider, without a warning; same: as wide, without a
# warning; fits: within the screen, without a warning; bounded: within the screen, with one
# warning that the settings together are bounded.
CASES = [
    ("none", ""),
    ("ignored", "QT_SCALE_FACTOR=0"),
    ("ignored", "QT_SCALE_FACTOR=nan"),
    ("ignored", "QT_SCALE_FACTOR=1e9"),
    ("ignored", "QT_SCALE_FACTOR=-1"),
    ("ignored", "QT_SCALE_FACTOR=junk"),
    ("wider", "QT_SCALE_FACTOR=1.25"),
    ("ignored", "QT_SCREEN_SCALE_FACTORS=1e9"),
    ("ignored", "QT_SCREEN_SCALE_FACTORS=inf"),
    ("ignored", "QT_SCREEN_SCALE_FACTORS=0.0001"),
    ("ignored", "QT_SCREEN_SCALE_FACTORS=100"),
    ("ignored", "QT_SCREEN_SCALE_FACTORS=1.25;junk"),
    ("ignored", "QT_SCREEN_SCALE_FACTORS=screen=100;"),
    ("wider", "QT_SCREEN_SCALE_FACTORS=1.25"),
    ("ignored", "QT_FONT_DPI=100000"),
    ("ignored", "QT_FONT_DPI=10"),
    ("ignored", "QT_FONT_DPI=junk"),
    ("same", "QT_FONT_DPI=120"),
    ("wider", "QT_FONT_DPI=144"),
    ("fits", "QT_SCALE_FACTOR=8"),
    ("bounded", "QT_SCALE_FACTOR=8 QT_SCREEN_SCALE_FACTORS=8"),
    ("bounded", "QT_SCALE_FACTOR=8 QT_FONT_DPI=480"),
]
BOUNDED = re.compile(r"moventa: the scale settings together would scale the window by .*; "
                     r"it is scaled by 8 instead")
# The factors at which the frame under openbox is measured.
FRAMED_FACTORS = (8, 4)


def settings_of(text):
    return dict(setting.split("=", 1) for setting in text.split())


def findings(expected, settings, size, unscaled, warnings):
    """What is wrong with the window of one start: its size and its standard error's lines."""
    found = []
    width, height = size
    if expected == "wider" and width <= unscaled:
        found.append(f"the window is {width} wide, no wider than {unscaled}")
    if expected in ("same", "ignored") and width != unscaled:
        found.append(f"the window is {width} wide, not {unscaled}")
    if expected in ("fits", "bounded") and (width > SCREEN[0] or height > SCREEN[1]):
        found.append(f"the window is {width}x{height}, larger than the "
                     f"{SCREEN[0]}x{SCREEN[1]} screen")
    if expected == "ignored":
        name, value = settings.split("=", 1)
        if len(warnings) != 1 or not warnings[0].startswith(f'moventa: {name}="{value}" is '
                                                            "ignored"):
            found.append(f"standard error is not one warning naming it: {warnings}")
    elif expected == "bounded":
        if len(warnings) != 1 or not BOUNDED.fullmatch(warnings[0]):
            found.append(f"standard error is not one warning that they are bounded: {warnings}")
    elif warnings:
        found.append(f"it brings a message: {warnings}")
    return found


def frame_on_screen(player, factor):
    """Under the window manager: the frame's edges on the screen once the window has settled
    within it, or as they are when it does not. The toolkit places the window and learns the
    frame in its own pixels, each factor screen pixels wide, so an edge may stand out by less than
    one of them."""
    window = player.wait_for('window "Moventa"', lambda: player.windows_titled("Moventa"))[0]
    extents = player.wait_for("the window manager's frame", lambda: player.frame_extents(window))
    slack = factor - 1

    def edges():
        place = player.placement(window)
        left, right, top, bottom = extents
        return (place.x - left, place.y - top, place.x + place.width + right,
                place.y + place.height + bottom)

    def within():
        left, top, right, bottom = edges()
        return (left >= -slack and top >= -slack and right <= SCREEN[0] + slack
                and bottom <= SCREEN[1] + slack)

    try:
        wait_until(within, 5, f"the frame within the screen at the factor {factor}")
    except Failure:
        pass
    return edges(), extents, within()


def main(program, output):
    shutil.rmtree(output, ignore_errors=True)
    output.mkdir(parents=True)
    sizes, frames, failures = [], [], []
    with X11Session(output / "session", screen=f"{SCREEN[0]}x{SCREEN[1]}x24") as session:
        player = X11Player(session, deadline=30)
        for number, (expected, settings) in enumerate(CASES):
            print(f"starting under {settings or 'no setting'}")
            stderr = output / f"stderr-{number}"
            place = player.main_window_under([program], settings_of(settings), stderr)
            sizes.append((expected, settings, (place.width, place.height),
                          stderr.read_text().splitlines()))

        session.start_window_manager()
        for factor in FRAMED_FACTORS:
            with open(output / f"stderr-framed-{factor}", "wb") as stderr:
                player.start([program], {"QT_SCALE_FACTOR": str(factor)}, stderr=stderr)
            try:
                frames.append((factor, *frame_on_screen(player, factor)))
            finally:
                player.stop()

    unscaled = sizes[0][2][0]
    for expected, settings, size, warnings in sizes:
        failures += [f"under {settings}: {finding}"
                     for finding in findings(expected, settings, size, unscaled, warnings)]
    for factor, edges, _, within in frames:
        if not within:
            failures.append(f"at the factor {factor} under openbox the frame spans "
                            f"{edges[0]},{edges[1]} to {edges[2]},{edges[3]}, beyond the "
                            f"{SCREEN[0]}x{SCREEN[1]} screen")

    print("the window under each setting, its width and height, and the warnings:")
    for expected, settings, (width, height), warnings in sizes:
        print(f"  {expected} {settings or '-'} {width} {height}")
        for warning in warnings:
            print(f"    {warning}")
    print("the frame under openbox, by factor: left, top, right, bottom and the frame's extents "
          "(left, right, top, bottom):")
    for factor, edges, extents, _ in frames:
        print(f"  {factor} {' '.join(map(str, edges))} {' '.join(map(str, extents))}")
    for failure in failures:
        print(f"FAIL: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    run_check(main, os.path.abspath(sys.argv[1]), Path(sys.argv[2]).absolute())
