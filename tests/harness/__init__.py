# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT

"""The harness of the checks that drive the real moventa: sessions that start empty (of Xvfb and
weston, and in compositors of the desktops' compositors), one wait with a deadline, a player that
clicks the stored layout's controls through the X server, and the parsers of the tools' output
(strace, valgrind's memcheck, weston, xwininfo, a Wayland client's protocol log, KWin's log).

Debian's python3 and its own packages only: the checks run on a bare machine with the packages
of scripts/install-deps.
"""


class Failure(Exception):
    """A check's finding: the program did not do what the check expects of it."""


def run_check(main, *arguments):
    """Runs a check's main(*arguments) and ends the process with the status it returns (0 when it
    returns nothing); a Failure ends it with status 1 after the line "FAIL: " and the finding."""
    import sys

    try:
        status = main(*arguments)
    except Failure as failure:
        print(f"FAIL: {failure}")
        status = 1
    sys.exit(0 if status is None else status)


def report(failures, passed):
    """A check's end: each finding after "FAIL: " and status 1, or the line passed and status 0."""
    for failure in failures:
        print(f"FAIL: {failure}")
    if failures:
        return 1
    print(passed)
    return 0
