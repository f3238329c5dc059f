# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""Starts the real moventa under X11 on desktops of several resolutions, set as a desktop sets it
for X11 programs (Xft.dpi in the X resources, through xrdb), and checks how large it is drawn: at
96 and at 120 pixels per inch exactly as laid out (the layout's client area below the menu bar, the
layout's faces 17 px), above 120 larger by the resolution over 120, and an explicit
QT_SCALE_FACTOR or QT_FONT_DPI on top of the desktop's resolution as the toolkit reads them. The
toolkit's standard face (the menu bar's) follows the desktop's resolution all the way: at 120
pixels per inch it is a quarter larger than at 96, as in every other program on that desktop. Each
case is measured twice: the real program's window on the X server, and the probe, which is the
program's own start-up and window, for the client area and the faces' pixel sizes. The real
window's icon (_NET_WM_ICON, read through xprop) holds the icon's pictures as drawn, each size once,
whatever the resolution.

Usage: screen_resolution.py PROGRAM PROBE OUTPUT_DIR
OUTPUT_DIR receives the session's folders and what each start wrote.
"""

import math
import os
import re
import shutil
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))

from harness import Failure, run_check  # noqa: E402
from harness.layout import Layout  # noqa: E402
from harness.player import X11Player  # noqa: E402
from harness.session import X11Session  # noqa: E402

# Each case: the desktop's resolution (Xft.dpi, or None for no X resources), the settings of the
# start, and the factor by which the window must be drawn.
CASES = [
    (None, {}, 1),
    (96, {}, 1),
    (108, {}, 1),
    (120, {}, 1),
    (144, {}, 1.2),
    (192, {}, 1.6),
    (120, {"QT_SCALE_FACTOR": "1.5"}, 1.5),
    (96, {"QT_FONT_DPI": "192"}, 1.6),
    # The resolution as some desktops write it, a decimal, read as the toolkit reads it.
    ("120.0", {}, 1),
    ("144.0", {}, 1.2),
    # Platform lists that end on X11: Wayland first without a compositor, and X11 in capitals.
    (120, {"QT_QPA_PLATFORM": "wayland;xcb"}, 1),
    (144, {"QT_QPA_PLATFORM": "XCB"}, 1.2),
]
# The pixel size of the faces that the layout sets (the label "Zuelen:").
LAYOUT_FACE = 17
# The sizes of the icon's pictures that the window gives the window manager.
ICON_SIZES = [16, 24, 32, 48, 64]
# A screen that holds the window at the largest factor tried, so that nothing of it is cut.
SCREEN = "1920x1200x24"


def scaled(length, factor):
    """A length of the layout at a factor, rounded half up as the toolkit rounds."""
    return math.floor(length * factor + 0.5)


def probe_measures(line):
    """The probe's line "factor F client WxH menu N face N standard N window WxH" as a dict."""
    words = line.split()
    if len(words) != 12 or words[0] != "factor":
        raise Failure(f'the probe wrote "{line}", not its measures')
    return dict(zip(words[::2], words[1::2]))


def set_resolution(session, dpi):
    if dpi is None:
        session.run(["xrdb", "-remove"], check=True)
    else:
        session.set_resolution(dpi)


def icon_sizes(session, window):
    """The sizes of the pictures in the window's _NET_WM_ICON, as xprop lists them, or None."""
    listed = session.run(["xprop", "-id", window, "_NET_WM_ICON"], capture_output=True,
                         text=True)
    sizes = re.findall(r"Icon \((\d+) x (\d+)\)", listed.stdout)
    return [int(width) if width == height else f"{width}x{height}"
            for width, height in sizes] or None


def window_and_icon(player, program, settings, stderr):
    """Starts the real program with its standard error to the file stderr and returns its main
    window's place and the sizes of its icon's pictures, once it has given the window manager
    one; the program is stopped then."""
    with open(stderr, "wb") as errors:
        player.start([program], settings, stderr=errors)
    try:
        player.wait_for('window "Moventa"', lambda: player.shown("Moventa"))
        window = player.windows_titled("Moventa")[0]
        icon = player.wait_for("the window's icon", lambda: icon_sizes(player.session, window))
        return player.placement(window), icon
    finally:
        player.stop()


def font_resolution(case):
    """The resolution at which the standard face must reach the screen: the desktop's (or
    QT_FONT_DPI), times an explicit QT_SCALE_FACTOR."""
    dpi, settings, _ = case
    return (float(settings.get("QT_FONT_DPI", dpi or 96))
            * float(settings.get("QT_SCALE_FACTOR", 1)))


def findings(case, measured, window, warnings, icon, standard):
    """What is wrong with one case; standard is the standard face's pixel size at 96 ppi."""
    dpi, settings, factor = case
    layout = Layout()
    client = f"{scaled(layout.client_width, factor)}x{scaled(layout.client_height, factor)}"
    face = str(scaled(LAYOUT_FACE, factor))
    found = []
    if abs(float(measured["factor"]) - factor) >= 1e-4:
        found.append(f"the window is drawn at the factor {measured['factor']}, not {factor}")
    if measured["client"] != client or measured["face"] != face:
        found.append(f"the client area is {measured['client']} with {measured['face']} px faces, "
                     f"not {client} with {face} px")
    if window != measured["window"] or window.split("x")[0] != client.split("x")[0]:
        found.append(f"the real program's window is {window}, the probe's {measured['window']}, "
                     f"not {client.split('x')[0]} wide")
    # The toolkit rounds the face to whole pixels at 96 ppi and at its own resolution, and the
    # scaled size to whole pixels again: the sizes compared in the window's own pixels agree to
    # a pixel and a half.
    drawn = float(measured["factor"])
    wanted = standard * font_resolution(case) / 96
    if abs(int(measured["standard"]) / drawn - wanted / drawn) > 1.5:
        found.append(f"the standard face is {measured['standard']} px, not {wanted:g} "
                     f"({standard} px at 96 ppi)")
    if icon != ICON_SIZES:
        found.append(f"the window's icon holds pictures of {icon}, not {ICON_SIZES}")
    if any("moventa" in line for line in warnings):
        found.append("start-up warns:\n  " + "\n  ".join(warnings))
    what = f"at Xft.dpi {dpi or 'none'}" + "".join(f" with {name}={value}"
                                                    for name, value in settings.items())
    return [f"{what} {finding}" for finding in found]


def main(program, probe, output):
    shutil.rmtree(output, ignore_errors=True)
    output.mkdir(parents=True)
    measures = []
    with X11Session(output / "session", screen=SCREEN) as session:
        player = X11Player(session, deadline=30)
        for number, case in enumerate(CASES):
            dpi, settings, _ = case
            set_resolution(session, dpi)
            probed = session.run([probe], env=dict(session.env, **settings), capture_output=True,
                                 text=True, timeout=60)
            (output / f"probe-{number}").write_text(probed.stdout + probed.stderr)
            if probed.returncode != 0:
                raise Failure(f"the probe ended with status {probed.returncode}:\n"
                              f"{probed.stdout}{probed.stderr}")
            place, icon = window_and_icon(player, program, settings, output / f"stderr-{number}")
            warnings = (probed.stderr + (output / f"stderr-{number}").read_text()).splitlines()
            measures.append((case, probed.stdout.strip(), f"{place.width}x{place.height}",
                             warnings, icon))

    failures = []
    standard = int(next(probe_measures(line)["standard"] for (dpi, settings, _), line, *_
                        in measures if dpi == 96 and not settings))
    print("each case: Xft.dpi, settings, factor | the probe's measures | the real window's size "
          "| its icon's sizes")
    for case, line, window, warnings, icon in measures:
        print(f"  {case[0] or 'none'} {case[1] or '-'} {case[2]} | {line} | {window} | {icon}")
        failures += findings(case, probe_measures(line), window, warnings, icon, standard)
    for failure in failures:
        print(f"FAIL: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    run_check(main, os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]),
              Path(sys.argv[3]).absolute())
