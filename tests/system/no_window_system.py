# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""Starts the real moventa where no window system can be opened, in one of the cases below, and
checks that it ends at once with status 1 and exactly one line on standard error that names the
reason: no abort, no core file, none of the toolkit's own lines, and nothing written in its
working directory, home, XDG folders or runtime folder.

Usage: no_window_system.py PROGRAM CASE PLATFORM_PLUGIN_DIR OUTPUT_DIR [FOREIGN_PLUGIN_PATH]
PLATFORM_PLUGIN_DIR is where the toolkit's platforms are installed; FOREIGN_PLUGIN_PATH holds, in
its platforms/ folder, a plugin that claims the name "xcb" but is no platform.
"""

import fnmatch
import os
import resource
import shutil
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))

from harness import Failure, report, run_check  # noqa: E402
from harness.session import (SCRATCH_FOLDERS, BareSession, X11Session,  # noqa: E402
                             in_font_cache)

# Each case: what the environment holds beyond the session's folders (DEAD_DISPLAY and
# OTHER_DEAD_DISPLAY stand for two displays that no X server runs, FOREIGN for
# FOREIGN_PLUGIN_PATH), whether it has a working X display, the one line expected on standard error
# (a pattern: * stands for any text), and the program's arguments, which the toolkit reads.
CASES = {
    # DISPLAY is not set.
    "no-display": ({}, False, "moventa: cannot open a display: DISPLAY is not set"),
    # DISPLAY names a display that no X server runs.
    "dead-display": ({"DISPLAY": "DEAD_DISPLAY"}, False,
                     'moventa: cannot open the display "DEAD_DISPLAY"'),
    # The toolkit is told another display, as dead, by its argument -display: that one was tried.
    "display-argument": ({"DISPLAY": "DEAD_DISPLAY"}, False,
                         'moventa: cannot open the display "OTHER_DEAD_DISPLAY"',
                         ["-display", "OTHER_DEAD_DISPLAY"]),
    # The Wayland platform, with no compositor in the runtime folder.
    "no-compositor": ({"QT_QPA_PLATFORM": "wayland"}, False,
                      'moventa: cannot connect to the Wayland compositor "wayland-0"'),
    # A platform that does not exist; the line goes on with the platforms that are installed,
    # which differ from machine to machine.
    "unknown-platform": ({"QT_QPA_PLATFORM": "wayfarer"}, False,
                         'moventa: there is no window system platform "wayfarer" '
                         "(there are: *xcb*)"),
    # The framebuffer platform, with no framebuffer device.
    "no-screen": ({"QT_QPA_PLATFORM": "linuxfb:fb=/nonexistent"}, False,
                  'moventa: the window system platform "linuxfb" has no screen'),
    # A display that works, and on QT_PLUGIN_PATH a plugin that claims the name "xcb" but is no
    # platform: the line must not blame the display.
    "foreign-platform": ({"QT_PLUGIN_PATH": "FOREIGN"}, True,
                         'moventa: cannot start the window system platform "xcb"'),
}


def dead_display(first=6999):
    """The first display from FIRST up that no X server runs: no lock, no socket in the file
    system and no abstract one."""
    sockets = Path("/proc/net/unix").read_text()
    number = first
    while (Path(f"/tmp/.X{number}-lock").exists() or Path(f"/tmp/.X11-unix/X{number}").exists()
           or f"@/tmp/.X11-unix/X{number}\n" in sockets):
        number += 1
    return f":{number}"


def main(program, case, plugins, output, foreign_plugins):
    settings, with_display, expected, *arguments = CASES[case]
    arguments = arguments[0] if arguments else []
    if case == "no-compositor" and not (plugins / "libqxcb.so").exists():
        raise Failure(f"{plugins} does not hold the X11 platform on which the game runs")
    if case == "foreign-platform" and not (foreign_plugins / "platforms").is_dir():
        raise Failure(f'no foreign platform plugin under "{foreign_plugins}"')
    display = dead_display()
    other_display = dead_display(int(display[1:]) + 1)
    stand_ins = {"DEAD_DISPLAY": display, "OTHER_DEAD_DISPLAY": other_display,
                 "FOREIGN": str(foreign_plugins)}
    settings = {name: stand_ins.get(value, value) for name, value in settings.items()}
    arguments = [stand_ins.get(word, word) for word in arguments]
    expected = expected.replace("OTHER_DEAD_DISPLAY", other_display).replace("DEAD_DISPLAY",
                                                                             display)

    # Core files are allowed, as on a developer's machine; where the kernel writes them into the
    # working directory, an abort would leave one there.
    _, most = resource.getrlimit(resource.RLIMIT_CORE)
    resource.setrlimit(resource.RLIMIT_CORE, (most, most))
    shutil.rmtree(output, ignore_errors=True)
    output.mkdir(parents=True)
    session_kind = (lambda scratch: X11Session(scratch, bus=False)) if with_display else BareSession
    with session_kind(output / "session") as session:
        try:
            run = session.run([program, *arguments], env=dict(session.env, **settings),
                              capture_output=True, text=True, timeout=30)
        except subprocess.TimeoutExpired:
            raise Failure("moventa still ran 30 s after its start") from None
        # fontconfig's cache, which it rewrites when the system's is out of date, is its own.
        left = sorted(str(path) for name in SCRATCH_FOLDERS
                      for path in (session.scratch / name).rglob("*")
                      if not in_font_cache(path, session.scratch))
        left += sorted(str(path) for path in session.runtime.rglob("*"))

    failures = []
    if run.returncode != 1:
        failures.append(f"moventa ended with status {run.returncode}, not 1")
    lines = run.stderr.splitlines()
    if len(lines) != 1 or not fnmatch.fnmatchcase(lines[0], expected):
        failures.append(f'standard error is not the one line "{expected}" but {len(lines)}:\n  '
                        + "\n  ".join(lines))
    if run.stdout:
        failures.append(f"moventa wrote on standard output:\n  {run.stdout}")
    if left:
        failures.append("moventa left files behind:\n  " + "\n  ".join(left))
    return report(failures, f"moventa ended with status 1 and said: {run.stderr.strip()}")


if __name__ == "__main__":
    run_check(main, os.path.abspath(sys.argv[1]), sys.argv[2], Path(sys.argv[3]),
              Path(sys.argv[4]).absolute(),
              Path(sys.argv[5]).absolute() if len(sys.argv) > 5 else Path("/nonexistent"))
