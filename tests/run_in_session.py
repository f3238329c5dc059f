#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""Runs one command in a session of the harness that starts empty, and ends with its status.

    run_in_session.py x11 [--no-bus] [--screen WxHxD] [--keep-environment] SCRATCH -- COMMAND...
    run_in_session.py wayland|mutter|kwin [--size WxH] [--x11-screen WxHxD] [--keep-environment]
                      SCRATCH -- COMMAND...

x11 is an Xvfb display without a window manager, with a private session bus unless --no-bus;
wayland is weston's headless compositor with its desktop shell; mutter and kwin are the desktops'
own compositors, headless mutter and kwin_wayland --virtual, each with a session bus. With
--x11-screen a Wayland session has an Xvfb display of that screen beside its compositor, for a
command that opens windows on both (a benchmark that names each program's platform). The command
gets the session's environment and runs in the session's empty working directory; with
--keep-environment it gets the caller's environment, with the session's variables put over it and
the caller's own window system and bus removed, and the caller's working directory (what a test's
environment properties set then reaches it). The session's servers end with the command.
"""

import argparse
import os
import signal
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from harness import Failure  # noqa: E402
from harness.compositors import KWinSession, MutterSession  # noqa: E402
from harness.session import WaylandSession, X11Session  # noqa: E402

# What tells a program where its window system and its bus are; a session sets its own.
WINDOW_SYSTEM_VARIABLES = ("DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_SESSION_TYPE",
                           "DBUS_SESSION_BUS_ADDRESS", "XAUTHORITY", "QT_QPA_PLATFORMTHEME")


def arguments(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    kinds = parser.add_subparsers(dest="kind", required=True)
    x11 = kinds.add_parser("x11")
    x11.add_argument("--no-bus", action="store_true")
    x11.add_argument("--screen", default="1280x1024x24")
    wayland_kinds = [kinds.add_parser(name) for name in ("wayland", "mutter", "kwin")]
    for kind in wayland_kinds:
        kind.add_argument("--size", default="1366x768")
        kind.add_argument("--x11-screen")
    for kind in (x11, *wayland_kinds):
        kind.add_argument("--keep-environment", action="store_true")
        kind.add_argument("scratch")
        kind.add_argument("command", nargs=argparse.REMAINDER)
    options = parser.parse_args(argv)
    if options.command[:1] == ["--"]:
        options.command = options.command[1:]
    if not options.command:
        parser.error("no command to run in the session")
    return options


def session_of(options):
    if options.kind == "x11":
        return X11Session(options.scratch, bus=not options.no_bus, screen=options.screen)
    wayland = {"wayland": WaylandSession, "mutter": MutterSession, "kwin": KWinSession}
    return wayland[options.kind](options.scratch, size=options.size)


def main(argv=None):
    options = arguments(sys.argv[1:] if argv is None else argv)
    try:
        with session_of(options) as session:
            if getattr(options, "x11_screen", None):
                session.start_xvfb(options.x11_screen)
            env, cwd = session.env, session.work
            if options.keep_environment:
                env = {name: value for name, value in os.environ.items()
                       if name not in WINDOW_SYSTEM_VARIABLES}
                env.update(session.env)
                cwd = os.getcwd()
            command = session.popen(options.command, env=env, cwd=cwd)
            try:
                status = command.wait()
            except BaseException:
                command.kill()
                command.wait()
                raise
    except Failure as failure:
        print(f"FAIL: the session did not start: {failure}", file=sys.stderr)
        return 1
    except FileNotFoundError as missing:
        print(f"FAIL: {missing}", file=sys.stderr)
        return 1
    if status < 0:
        print(f"{options.command[0]} ended by signal {signal.Signals(-status).name}",
              file=sys.stderr)
        return 128 - status
    return status


if __name__ == "__main__":
    sys.exit(main())
